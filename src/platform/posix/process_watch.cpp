// POSIX side of watching another process: the Linux host launcher watches none.
#include "platform/process_watch.h"

#include <errno.h>
#include <unistd.h>

namespace os {

uint32_t CurrentProcessId() { return static_cast<uint32_t>(getpid()); }

struct WatchedProcess::State {};

WatchedProcess::WatchedProcess() = default;
WatchedProcess::~WatchedProcess() = default;

uint32_t WatchedProcess::Open(uint32_t) { return ENOSYS; }

bool WatchedProcess::HasEnded() const { return false; }

bool WatchedProcess::ExitCode(int&) const { return false; }

WaitResult WatchedProcess::WaitForEnd(uint32_t, bool) const { return WaitResult::Failed; }

}  // namespace os
