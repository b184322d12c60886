// Service mode at the entry point: the launcher as the service host's application, and the
// runner and host it is run by, made just after the launcher and gone before it.
#pragma once

#include "launcher/launcher.h"
#include "service/service_application.h"
#include "service/service_host.h"
#include "service/service_runner.h"

// The launcher's run phase and stop request, as the service host calls them.
class LauncherServiceApplication final : public ServiceApplication {
 public:
  explicit LauncherServiceApplication(Launcher& launcher) : launcher_(launcher) {}
  // -1, the prepare phase's result, when preparing failed: the run phase then never starts.
  int Run(const TextList& startWords) override;
  bool RequestStop() override;

  bool prepared = false;

 private:
  Launcher& launcher_;
};

class ServiceLaunch {
 public:
  explicit ServiceLaunch(Launcher& launcher);
  // The launcher outlives the runner: its VM hooks must not reach a runner that is gone. The
  // stop threads, which use the launcher and (through the VM's exit hook) the host, end first.
  ~ServiceLaunch();
  ServiceLaunch(const ServiceLaunch&) = delete;
  ServiceLaunch& operator=(const ServiceLaunch&) = delete;

  // After the prepare phase in service mode, whether it succeeded or not: the runner and the
  // launcher's status reporter are connected, and the dispatcher runs until the service has stopped. A failed prepare phase
  // is thus reported to the service manager as a failed run phase would be. The process exit
  // code.
  int RunDispatcher(bool prepared);

 private:
  Launcher& launcher_;
  LauncherServiceApplication application_;
  ServiceRunner runner_;
  ServiceHost host_;
};
