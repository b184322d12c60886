// The service's side of the launch: it runs the application with the service's start words,
// starts a stop thread for every accepted stop, and tells the host when the VM exits.
#pragma once

#include <atomic>
#include <vector>

#include "core/text.h"
#include "platform/lock.h"
#include "platform/threads.h"
#include "service/service_application.h"
#include "service/service_status.h"

class ServiceHost;

// How long teardown waits for stop threads still asking the program to stop.
constexpr uint32_t kStopThreadPatienceMilliseconds = 5000;

class ServiceRunner : public ServiceStatusReporter {
 public:
  ServiceRunner() = default;
  // Waits a bounded time for the stop threads, which use the runner.
  ~ServiceRunner();
  ServiceRunner(const ServiceRunner&) = delete;
  ServiceRunner& operator=(const ServiceRunner&) = delete;

  // Runs the application on the calling thread with the words the manager started the service
  // with (its name, then the start parameters), having told it the name; the run phase's
  // result.
  int Run(const TextList& serviceArguments);
  // Starts a stop thread, which asks the application to stop; the runner keeps it.
  void RequestStop();
  // Waits up to `milliseconds` in all for every stop thread started so far; false when one
  // still runs then.
  bool WaitForStopThreads(uint32_t milliseconds);

  // Code 0 reports the service stopped before the VM ends the process; any other code
  // reports nothing.
  void OnExit(int code) override;
  void OnAbort() override;
  void OnVmCreated() override;

  // The VM's exit hook has run: the VM is ending the process on another thread, with the code
  // the program passed to System.exit.
  bool VmIsEnding() const { return vmEnding_; }

  // Set by the entry point just before the dispatcher starts, and unchanged while it runs.
  ServiceHost* host = nullptr;
  ServiceApplication* application = nullptr;
  bool omitServiceName = false;

 private:
  std::atomic<bool> vmEnding_{false};
  // Stops come from the manager's thread and are waited for at teardown.
  os::Lock stopThreadsLock_;
  std::vector<os::Thread> stopThreads_;
};
