// The service's side of the launch: the run with the start words, stop threads, and the VM's
// exit told to the host.
#include "service/service_runner.h"

#include <algorithm>

#include "service/service_host.h"
#include "service/service_state.h"

namespace {

// Its result is the thread's exit code, read by nobody.
int StopThreadMain(void* argument) {
  ServiceRunner& runner = *static_cast<ServiceRunner*>(argument);
  return runner.application && runner.application->RequestStop() ? 1 : 0;
}

}  // namespace

// A stop thread that is still asking then (a stop() that does not return) is left to end with
// the process, which is ending.
ServiceRunner::~ServiceRunner() { WaitForStopThreads(kStopThreadPatienceMilliseconds); }

int ServiceRunner::Run(const TextList& serviceArguments) {
  if (!application) return -1;
  if (!serviceArguments.empty()) application->OnServiceNamed(serviceArguments.front());
  return application->Run(ServiceStartWords(serviceArguments, omitServiceName));
}

// A thread that cannot be started leaves the service stop pending until the program ends by
// itself, as a stop the program does not answer would.
// Threads that have ended are let go here, so that a storm of stops keeps no more threads than
// are still asking.
void ServiceRunner::RequestStop() {
  os::Thread thread;
  if (thread.Start(StopThreadMain, this, nullptr) != 0) return;
  os::LockHolder hold(stopThreadsLock_);
  stopThreads_.erase(std::remove_if(stopThreads_.begin(), stopThreads_.end(),
                                    [](const os::Thread& t) { return !t.IsRunning(); }),
                     stopThreads_.end());
  stopThreads_.push_back(std::move(thread));
}

bool ServiceRunner::WaitForStopThreads(uint32_t milliseconds) {
  os::LockHolder hold(stopThreadsLock_);
  os::Deadline deadline(milliseconds);
  for (os::Thread& thread : stopThreads_) {
    if (thread.Wait(deadline.Left()) != os::WaitResult::Signalled) return false;
  }
  return true;
}

void ServiceRunner::OnExit(int code) {
  vmEnding_ = true;
  if (code == 0 && host) host->ReportStopped();
}

void ServiceRunner::OnAbort() {}

void ServiceRunner::OnVmCreated() {
  if (host) host->OnVmCreated();
}
