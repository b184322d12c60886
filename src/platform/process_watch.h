// Another process watched from outside by its ID: whether it still runs, how it ended, and a
// wait for its end that a message to the calling thread can cut short. Win32 only; POSIX
// refuses with ENOSYS.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/threads.h"

namespace os {

// The calling process's ID, as others see it.
uint32_t CurrentProcessId();

// False only when no process of the ID exists (any more); one that cannot be asked counts as
// running. Both systems.
bool ProcessMayRun(uint32_t processId);

class WatchedProcess {
 public:
  WatchedProcess();
  ~WatchedProcess();
  WatchedProcess(const WatchedProcess&) = delete;
  WatchedProcess& operator=(const WatchedProcess&) = delete;

  // Opens the process to watch; 0 when opened, otherwise why not.
  uint32_t Open(uint32_t processId);
  bool IsOpen() const { return state_ != nullptr; }

  // Whether the process has ended; false while it runs or when none is open. Told from the
  // process object, not from the exit code, which a process may set to STILL_ACTIVE itself.
  bool HasEnded() const;
  // Its exit code once it has ended; false otherwise.
  bool ExitCode(int& exitCode) const;

  // Waits up to `milliseconds` for the process to end (Signalled). With `orThreadMessage`, a
  // message that is, or comes, in the calling thread's queue ends the wait as well
  // (TimedOut), and a wait without an open process waits for a message alone.
  WaitResult WaitForEnd(uint32_t milliseconds, bool orThreadMessage) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace os
