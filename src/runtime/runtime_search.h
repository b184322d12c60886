// The runtime search: the remembered runtime folder, the private runtime beside the launcher
// and the registered runtimes, and what it chose.
#pragma once

#include "config/launcher_settings.h"
#include "core/text.h"
#include "platform/registry.h"
#include "runtime/loader_choice.h"
#include "runtime/search_policy.h"
#include "runtime/version.h"

class SearchObserver;

struct RuntimeChoice {
  Text runtimeLibraryPath;  // the chosen runtime library
  Loader loader = Loader::Self;  // a companion starts instead when only it can load the library
  VersionNumber version;         // the registry entry's or the release file's; unset if unknown
};

// Tries the settings' JRE Path, the private runtime and the registry in both views, then asks
// the user for a runtime folder; false when none of them yields a runtime library.
// `executablePath` is the launcher's own path: its folder holds the private runtime.
bool FindRuntime(const LauncherSettings& settings, const SearchPolicy& policy,
                 const Text& executablePath, RuntimeChoice& choice);
// The sources of FindRuntime, in its order, without its last resort. They report nothing
// themselves (a source that finds nothing is passed over); the observer, when given, hears
// what each source looked at.
bool SearchRuntimeSources(const LauncherSettings& settings, const SearchPolicy& policy,
                          const Text& executablePath, RuntimeChoice& choice,
                          SearchObserver* observer);

// Which registrations a registry pass reads: the classic installers' roots, or today's
// vendors' (machine-wide, then per user).
enum class RegistrySet { Classic, Vendors };
struct RegistryHit {
  Text home;                     // the chosen runtime's
  Loader loader = Loader::Self;  // who loads its runtime library
  VersionNumber version;         // as the entry gave it
};
// One pass over the registered runtimes of one registry view (`Other` is the 64-bit view for
// the 32-bit launcher, the 32-bit view for the 64-bit builds). Each entry's library goes to
// the launcher for its machine; one that no configured launcher can load is passed over.
// `nativeMachine` is the machine the system runs natively (0 when unknown): on ARM64, of two
// runtimes of equal rank the ARM64 one wins.
bool SearchRegistry(const SearchPolicy& policy, RegistrySet set, os::RegistryView view,
                    const Companions& companions, uint16_t nativeMachine, RegistryHit& hit,
                    SearchObserver* observer = nullptr);
// The first existing runtime library below the home (which ends with a backslash), in the
// probe order of the type; empty when there is none. `server` tells whether it is the
// server VM.
Text FindRuntimeLibrary(const Text& home, JvmType type, bool& server);
// A runtime in the launcher's own folder or its "jre\" subfolder, marked by the runtime's
// core library; false when neither holds one. Nothing else counts: a runtime in the working
// folder is whoever started the launcher's, not the launcher's.
bool FindPrivateRuntime(const Text& executablePath, Text& home);
// The JAVA_VERSION of the release file in a runtime home (which ends with a backslash);
// false when the file is missing or holds none.
bool ReleaseFileVersion(const Text& home, VersionNumber& version);
// The machine type in a runtime library's header; 0 when it is no readable image.
uint16_t ReadLibraryMachine(const Text& runtimeLibraryPath);
// Who loads a runtime library the user named. Without a companion configured no file is
// opened; a file that is no readable image is loaded in-process, where a failure is reported.
Loader InspectRuntimeLibrary(const Text& runtimeLibraryPath, const Companions& companions);
// A readable image that this launcher or a configured companion loads. Pair Product's own
// image must be of the library's machine; Pair Product ARM64 names the ARM64 build.
bool IsLoadableLibrary(const Text& runtimeLibraryPath, const LauncherSettings& settings);
