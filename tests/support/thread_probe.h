// A routine for the thread tests, natively and under Wine: what it saw of itself on its own
// thread, held at a gate until the test lets it go, and the result it hands back.
#pragma once

#include <cstdint>

#include "platform/threads.h"

struct ThreadProbe {
  os::Event gate;  // when made, holds the routine until set
  const volatile uint32_t* publishedId = nullptr;
  uint32_t idSeenAtStart = 0;
  uint32_t ownId = 0;
  int result = 0;
  os::Event done;  // when made, set as the routine ends
  // Called first on the new thread, for what only some systems can tell of it.
  void (*look)(ThreadProbe&) = nullptr;
  size_t stackSize = 0;
};

inline int ThreadProbeRoutine(void* argument) {
  ThreadProbe& probe = *static_cast<ThreadProbe*>(argument);
  if (probe.look) probe.look(probe);
  probe.ownId = os::CurrentThreadId();
  if (probe.publishedId) probe.idSeenAtStart = *probe.publishedId;
  if (probe.gate.IsValid()) probe.gate.Wait(os::kWaitForever);
  // The probe may be gone once `done` is set.
  int result = probe.result;
  if (probe.done.IsValid()) probe.done.Set();
  return result;
}
