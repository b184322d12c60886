// Entry point: one Launcher, its prepare phase, then its run phase or the service dispatcher.
#include "launcher/launcher.h"
#include "launcher/service_launch.h"
#include "platform/library.h"
#include "platform/process.h"

int main() {
  os::RestrictLibrarySearch();
  Launcher launcher;
  ServiceLaunch service(launcher);
  os::UseSystemDefaultLocale();
  bool prepared = launcher.Prepare();
  // Service mode is known once the settings have been read. A service whose preparing failed
  // still connects to the manager, so that the manager learns why it stopped.
  if (launcher.settings.serviceMode) return service.RunDispatcher(prepared);
  int exitCode = prepared ? launcher.Run() : -1;
  launcher.ShowCollectedFailures();
  return exitCode;
}

