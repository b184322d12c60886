// The service host's course, the same on every build: the service main, the control handler
// and the stopped report. The connection to the manager itself lives in win32/ and posix/.
#include "service/service_host.h"

void ServiceHost::ServiceMain(const TextList& serviceArguments) {
  if (!RegisterControlHandler()) return;
  {
    os::LockHolder hold(lock_);
    MarkRunning(status_);
    if (ReportStatus() != 0) return;
  }
  int result = runner_.Run(serviceArguments);
  ServiceStatusRecord stopped;
  void* statusHandle = nullptr;
  {
    os::LockHolder hold(lock_);
    MarkStopped(status_, result);
    stopped = status_;
    statusHandle = statusHandle_;
  }
  // Outside the lock, which may be gone once the report is in. A control handled meanwhile
  // found the service stopped and could only report the same record.
  Report(statusHandle, stopped);
}

void ServiceHost::ControlHandler(uint32_t control) {
  bool requestStop = false;
  {
    os::LockHolder hold(lock_);
    ControlAction action = ApplyControl(control, status_);
    uint32_t error = ReportStatus();
    requestStop = action == ControlAction::ReportThenRequestStop && error == 0;
  }
  // Outside the lock: the stop may end the VM, whose exit hook reports under it.
  if (requestStop) runner_.RequestStop();
}

int ServiceHost::ReportStopped() {
  os::LockHolder hold(lock_);
  status_.currentState = kServiceStopped;
  return static_cast<int>(ReportStatus());
}

ServiceStatusRecord ServiceHost::Status() const {
  os::LockHolder hold(lock_);
  return status_;
}
