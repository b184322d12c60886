// Service mode at the entry point: the launcher as the service host's application, and the
// runner and host it is run by, made just after the launcher and gone before it.
#pragma once

#include "launcher/launcher.h"
#include "reporting/event_log_sink.h"
#include "service/service_application.h"
#include "service/service_host.h"
#include "service/service_runner.h"

// A service's failure lines, besides going wherever the start's lines go, reach the event
// log under the service's name, which only the manager's start tells. From the start on,
// the lines of a start whose settings say service mode are kept for it (the prepare phase's
// among them); an ordinary start's lines are not even kept.
class ServiceFailureLog final : public MessageSink {
 public:
  explicit ServiceFailureLog(const Launcher& launcher);
  ~ServiceFailureLog();
  ServiceFailureLog(const ServiceFailureLog&) = delete;
  ServiceFailureLog& operator=(const ServiceFailureLog&) = delete;

  void Error(const Text& text) override;
  void NameSource(const Text& serviceName) { log_.NameSource(serviceName); }

 private:
  const Launcher& launcher_;
  EventLogSink log_;
};

// The launcher's run phase and stop request, as the service host calls them.
class LauncherServiceApplication final : public ServiceApplication {
 public:
  LauncherServiceApplication(Launcher& launcher, ServiceFailureLog& failureLog)
      : launcher_(launcher), failureLog_(failureLog) {}
  // -1, the prepare phase's result, when preparing failed: the run phase then never starts.
  int Run(const TextList& startWords) override;
  bool RequestStop() override;
  void OnServiceNamed(const Text& serviceName) override { failureLog_.NameSource(serviceName); }

  bool prepared = false;

 private:
  Launcher& launcher_;
  ServiceFailureLog& failureLog_;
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
  // launcher's status reporter are connected, and the dispatcher runs until the service has
  // stopped. A failed prepare phase is thus reported to the service manager as a failed run
  // phase would be. The process exit code.
  int RunDispatcher(bool prepared);

 private:
  Launcher& launcher_;
  // Before the others, so that it takes lines until everything that reports has gone.
  ServiceFailureLog failureLog_;
  LauncherServiceApplication application_;
  ServiceRunner runner_;
  ServiceHost host_;
};
