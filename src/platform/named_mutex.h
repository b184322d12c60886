// A mutex that processes of the same logon share by name, and the ownership of it for a span.
// Win32 only; POSIX refuses with ENOSYS.
#pragma once

#include <cstdint>
#include <memory>

#include "core/text.h"
#include "platform/threads.h"

namespace os {

class NamedMutex {
 public:
  NamedMutex();
  ~NamedMutex();
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  // Creates the mutex, not owned, or opens the one of that name; 0 when the object now holds
  // it, otherwise why not.
  uint32_t CreateOrOpen(const Text& name);

 private:
  friend class MutexOwnership;
  struct State;
  std::unique_ptr<State> state_;
};

// The calling thread's ownership of a named mutex: given back when the object goes, unless
// it is kept for the rest of the thread's life.
class MutexOwnership {
 public:
  explicit MutexOwnership(NamedMutex& mutex) : mutex_(mutex) {}
  ~MutexOwnership();
  MutexOwnership(const MutexOwnership&) = delete;
  MutexOwnership& operator=(const MutexOwnership&) = delete;

  // Waits up to `milliseconds` for the mutex. An owner that ended without giving it back
  // counts as having given it back (the system hands it on). Failed when the mutex was never
  // made or the system refused the wait.
  WaitResult Acquire(uint32_t milliseconds);

  // Leaves the mutex owned until the calling thread ends: others get it only once this
  // thread is gone. The mutex stays open for the process's life, so that it cannot vanish
  // with its name while owned and be made afresh by another process.
  void KeepUntilThreadEnds();

 private:
  NamedMutex& mutex_;
  bool owned_ = false;
};

}  // namespace os
