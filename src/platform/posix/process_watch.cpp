// POSIX side of watching another process: the Linux host launcher watches none.
#include "platform/process_watch.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

namespace os {

uint32_t CurrentProcessId() { return static_cast<uint32_t>(getpid()); }

// Signal 0 only asks; a process of another user answers EPERM, and still runs.
bool ProcessMayRun(uint32_t processId) {
  pid_t id = static_cast<pid_t>(processId);
  return id <= 0 || kill(id, 0) == 0 || errno != ESRCH;
}

struct WatchedProcess::State {};

WatchedProcess::WatchedProcess() = default;
WatchedProcess::~WatchedProcess() = default;

uint32_t WatchedProcess::Open(uint32_t) { return ENOSYS; }

bool WatchedProcess::HasEnded() const { return false; }

bool WatchedProcess::ExitCode(int&) const { return false; }

WaitResult WatchedProcess::WaitForEnd(uint32_t, bool) const { return WaitResult::Failed; }

}  // namespace os
