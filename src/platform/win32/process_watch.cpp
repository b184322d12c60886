// Win32 side of watching another process.
#include "platform/process_watch.h"

#include "platform/win32/unique_handle.h"
#include "platform/win32/user32.h"

namespace os {

uint32_t CurrentProcessId() { return GetCurrentProcessId(); }

// An ID that names no process is refused as an invalid parameter; a process that has ended
// but whose object another handle keeps is signalled.
bool ProcessMayRun(uint32_t processId) {
  KernelHandle process(OpenProcess(SYNCHRONIZE, FALSE, processId));
  if (!process) return GetLastError() != ERROR_INVALID_PARAMETER;
  return WaitForSingleObject(process.Get(), 0) != WAIT_OBJECT_0;
}

struct WatchedProcess::State {
  KernelHandle handle;
};

WatchedProcess::WatchedProcess() = default;
WatchedProcess::~WatchedProcess() = default;

uint32_t WatchedProcess::Open(uint32_t processId) {
  state_.reset();
  // Limited information is granted for processes of any integrity level of the logon.
  KernelHandle handle(
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, processId));
  if (!handle) return FailureError();
  state_.reset(new State{std::move(handle)});
  return 0;
}

bool WatchedProcess::HasEnded() const {
  return state_ && WaitForSingleObject(state_->handle.Get(), 0) == WAIT_OBJECT_0;
}

bool WatchedProcess::ExitCode(int& exitCode) const {
  DWORD code = 0;
  if (!HasEnded() || !GetExitCodeProcess(state_->handle.Get(), &code)) return false;
  exitCode = static_cast<int>(code);
  return true;
}

WaitResult WatchedProcess::WaitForEnd(uint32_t milliseconds, bool orThreadMessage) const {
  HANDLE process = state_ ? state_->handle.Get() : nullptr;
  DWORD count = process ? 1 : 0;
  DWORD woke = WAIT_FAILED;
  if (!orThreadMessage) {
    if (!process) return WaitResult::Failed;
    woke = WaitForSingleObject(process, milliseconds);
  } else if (const User32* user = UserApi()) {
    // A message already in the queue, seen or not, ends the wait at once.
    woke = user->MsgWaitForMultipleObjectsEx(count, &process, milliseconds, QS_ALLINPUT,
                                             MWMO_INPUTAVAILABLE);
  }
  if (woke == WAIT_OBJECT_0 && process) return WaitResult::Signalled;
  if (woke == WAIT_FAILED) return WaitResult::Failed;
  return WaitResult::TimedOut;
}

}  // namespace os
