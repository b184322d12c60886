// The one process-wide launcher: it owns the parts each subsystem works on (the settings as
// read, the search policy and the runtime chosen, the single-instance guard, the Java host)
// and runs the prepare and run phases with them.
#pragma once

#include <atomic>
#include <optional>

#include "config/launcher_settings.h"
#include "core/process_wide.h"
#include "core/text.h"
#include "instance/instance_guard.h"
#include "jvm/java_host.h"
#include "jvm/stop_request.h"
#include "runtime/runtime_search.h"
#include "runtime/search_policy.h"
#include "service/service_status.h"

class Launcher {
  // First, so that the hooks find the launcher until everything else of it is gone.
  ProcessWide<Launcher> registration_{this};

 public:
  Launcher();
  ~Launcher();
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  // Reached by the VM hooks, which carry no context of their own; null once the launcher is
  // gone.
  static Launcher* Instance() { return ProcessWide<Launcher>::Get(); }

  bool Prepare();
  int Run();
  // A windowed start without standard output shows its failures at its end, in one message
  // window; a service shows none (nobody could see it, and it must not wait).
  void ShowCollectedFailures();
  void SetWorkingFolder();

  bool ReadSettings();
  void PrepareRuntimeEnvironment();
  bool BindRuntimeLibrary(const Text& path);
  bool AssembleVmOptions();
  int RunVmThread();
  // The steps of the VM thread.
  bool CreateJavaVm();
  bool InvokeMainClass();
  void DestroyJavaVm();
  // On a stop thread: the Java program's static stop(), or System.exit(0) without one.
  bool RequestJavaStop();

  // Set in service mode only, while the service objects live; read by the VM hooks on any
  // thread.
  std::atomic<ServiceStatusReporter*> statusReporter{nullptr};
  Text executablePath;    // captured once, first thing in the prepare phase
  TextList arguments;     // for the Java program's main method
  LauncherSettings settings;
  SearchPolicy search;
  RuntimeChoice runtime;
  InstanceGuard instance;
  JavaHost host;
  StopGate stops;

 private:
  int RunPaired();
  // Standard output when the start has one; otherwise the failures are collected.
  void ChooseFailureOutput();

  // Started by another launcher as its companion: this start hands over to no one.
  bool handedOver_ = false;
  // The settings as ReadSettings read them, asked again for the VM options, so that a start
  // reads its settings file once.
  std::optional<LayeredSettings> layered_;
};
