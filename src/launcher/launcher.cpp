// The launcher's life: construction, the prepare and run phases, the paired relaunch, the
// working folder, and the VM thread with the hooks through which the VM reports its end.
#include "launcher/launcher.h"

#include "config/settings_paths.h"
#include "core/paths.h"
#include "jvm/stop_request.h"
#include "launcher/command_line.h"
#include "launcher/module_path.h"
#include "platform/host.h"
#include "platform/process.h"
#include "platform/threads.h"
#include "reporting/messages.h"
#include "ui/message_window.h"

namespace {

// Outlives every report of the process, those of the launcher's destruction included.
MessageWindowSink collectedFailures;

// Set by a launcher, to its own path, for the companion it starts.
const char16_t kHandOverVariable[] = u"VORN_HANDED_OVER";

// Taken away at once: the Java program's own children are not companions.
bool TakeHandOverMark() {
  Text handingLauncher;
  if (!os::FindEnvironmentValue(kHandOverVariable, handingLauncher)) return false;
  os::RemoveEnvironmentValue(kHandOverVariable);
  return true;
}

// The runtime calls these on whichever thread ends or aborts the VM, with no context of their
// own. A program that calls System.exit never returns to the entry point: the archive its VM
// has just written is settled here, and its start's failures are shown here. A service host
// learns of the end, so that a service reports itself stopped.
void JNICALL VmExitHook(jint code) {
  Launcher* launcher = Launcher::Instance();
  if (!launcher) return;
  launcher->host.classData.Settle();
  if (ServiceStatusReporter* reporter = launcher->statusReporter.load()) reporter->OnExit(code);
  launcher->ShowCollectedFailures();
}

void JNICALL VmAbortHook() {
  Launcher* launcher = Launcher::Instance();
  ServiceStatusReporter* reporter = launcher ? launcher->statusReporter.load() : nullptr;
  if (reporter) reporter->OnAbort();
}

// A stop that came before main could start ends the run as main's return would.
int VmThreadMain(void* argument) {
  Launcher& launcher = *static_cast<Launcher*>(argument);
  if (!launcher.CreateJavaVm()) return 1;
  if (launcher.stops.Open(launcher.host.javaVm) && !launcher.InvokeMainClass()) return 1;
  if (launcher.settings.serviceMode) launcher.DestroyJavaVm();
  return 0;
}

}  // namespace

Launcher::Launcher() = default;

// The VM goes first (it waits for the Java program's last non-daemon thread); the parts,
// strings and lists after it, among them the instance guard, which stops its listener before
// it lets go of the shared objects and the main-ready event.
Launcher::~Launcher() { DestroyJavaVm(); }

bool Launcher::Prepare() {
  handedOver_ = TakeHandOverMark();
  ChooseFailureOutput();
  if (!GetModulePath(executablePath)) return false;
  BuildArgumentList(arguments);
  if (!ReadSettings()) return false;
  if (!CheckSingleInstance(settings, executablePath, arguments, instance)) return false;
  // A secondary start only forwards its arguments to the running instance.
  if (instance.IsSecondary()) return true;
  if (settings.overrideWorkingDir) SetWorkingFolder();
  return FindRuntime(settings, search, executablePath, runtime);
}

int Launcher::Run() {
  // A companion loads the library it was started for, or fails to: whatever its settings
  // say, a start is handed over once at most, so no pair of settings can bounce it.
  if (IsCompanion(runtime.loader) && !handedOver_) return RunPaired();
  if (instance.IsSecondary()) return instance.WaitForPrimaryReply();
  PrepareRuntimeEnvironment();
  if (!BindRuntimeLibrary(runtime.runtimeLibraryPath)) return -1;
  // A missing class path has been reported; the VM is still tried with what was assembled.
  AssembleVmOptions();
  return RunVmThread() == 0 ? 0 : -1;
}

void Launcher::ChooseFailureOutput() {
  if (!os::PrepareStandardOutput()) UseMessageSink(collectedFailures);
}

// Titled with the executable's name, which is what the user started.
void Launcher::ShowCollectedFailures() {
  if (settings.serviceMode) return;
  collectedFailures.ShowCollected(FileNameWithoutExtension(executablePath));
}

// The companion for the library's machine sees this executable's own command line, path
// first, and the mark of a start handed over. A companion that cannot be started is reported
// instead of passing for a successful start.
int Launcher::RunPaired() {
  uint32_t exitCode = 0;
  os::SetEnvironmentValue(kHandOverVariable, executablePath);
  uint32_t error = os::StartProcess(CompanionPath(settings, runtime.loader), os::CommandLine(),
                                    settings.pairReturnCode, exitCode);
  if (error != 0) {
    ReportFormattedError(LoadMessage(kMsgWindowsException),
                         {LoadMessage(kMsgModuleNotStarted), error});
    return -1;
  }
  return settings.pairReturnCode ? static_cast<int>(exitCode) : 0;
}

void Launcher::SetWorkingFolder() {
  size_t slash = executablePath.rfind(u'\\');
  if (slash == Text::npos || slash == 0) return;
  // A folder that cannot be entered leaves the working folder as it was.
  os::SetWorkingDirectory(executablePath.substr(0, slash));
}

// The product identity comes from the file alone, since it keys the embedded layer; the
// search policy and the other settings are read through both layers.
bool Launcher::ReadSettings() {
  Text path;
  // Without a dot in the executable's path there is no settings file, and nothing to say.
  if (!SettingsPathFor(executablePath, os::Host().executablesHaveExtensions, path)) return false;
  layered_.emplace(ReadProductAndLayers(path, settings));
  search = ReadSearchPolicy(*layered_);
  return ReadLauncherSettings(*layered_, executablePath, settings);
}

void Launcher::PrepareRuntimeEnvironment() {
  host.PrepareRuntimeEnvironment(runtime.runtimeLibraryPath, settings.libraryPath,
                                 settings.systemPath, executablePath);
}

bool Launcher::BindRuntimeLibrary(const Text& path) { return host.BindRuntimeLibrary(path); }

// The options come from the settings ReadSettings read; without them there are none.
bool Launcher::AssembleVmOptions() {
  ClassDataRuntime cacheRuntime{settings.classDataCache, runtime.runtimeLibraryPath,
                                runtime.version};
  return layered_ && host.AssembleVmOptions(*layered_, executablePath, cacheRuntime, arguments);
}

// A thread that cannot be started leaves the VM to the calling thread.
int Launcher::RunVmThread() {
  if (host.vmThreadStackSize == 0) host.vmThreadStackSize = host.DefaultJavaStackSize();
  int exitCode = 1;
  uint32_t stackSize = static_cast<uint32_t>(host.vmThreadStackSize);
  if (os::RunThreadAndWait(VmThreadMain, this, stackSize, exitCode) != 0) {
    return VmThreadMain(this);
  }
  return exitCode;
}

// A service host learns that the VM exists before the Java program starts (the Linux host build
// starts answering its stop signals then).
bool Launcher::CreateJavaVm() {
  if (!host.CreateJavaVm(VmExitHook, VmAbortHook)) return false;
  if (ServiceStatusReporter* reporter = statusReporter.load()) reporter->OnVmCreated();
  return true;
}

// Forwarded starts are served in the VM this thread has made, from when main is about to run.
bool Launcher::InvokeMainClass() {
  instance.ServeWith(host.javaVm, !search.AdmitsIbm());
  return host.InvokeMainClass(settings.mainClassName, arguments, settings.failureCheck,
                              search.AdmitsIbm(), instance.MainReadyEvent());
}

// Stops reach the VM until it is gone: its destruction waits for the program's last threads,
// and a stop may be what ends them.
void Launcher::DestroyJavaVm() {
  host.DestroyJavaVm();
  stops.Close();
}

// A stop kept for later counts as asked: the run ends without starting main.
bool Launcher::RequestJavaStop() {
  StopGate::Outcome outcome = stops.Request(settings.mainClassName, search.AdmitsIbm());
  return outcome == StopGate::Outcome::Asked || outcome == StopGate::Outcome::Kept;
}
