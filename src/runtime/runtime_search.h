// The runtime search: the remembered runtime folder, the private runtime beside the launcher
// and the registered runtimes, and what it chose.
#pragma once

#include "config/launcher_settings.h"
#include "core/text.h"
#include "platform/registry.h"
#include "runtime/search_policy.h"

class SearchObserver;

struct RuntimeChoice {
  Text runtimeLibraryPath;  // the chosen runtime library
  bool launchPaired = false;  // only the companion launcher can load it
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
  Text home;            // the chosen runtime's
  bool paired = false;  // only the companion launcher can load it
};
// One pass over the registered runtimes of one registry view (`Other` is the 64-bit view for
// the 32-bit launcher, the 32-bit view for its 64-bit companion).
bool SearchRegistry(const SearchPolicy& policy, RegistrySet set, os::RegistryView view,
                    const Text& pairProduct, RegistryHit& hit,
                    SearchObserver* observer = nullptr);
// The first existing runtime library below the home (which ends with a backslash), in the
// probe order of the type; empty when there is none. `server` tells whether it is the
// server VM.
Text FindRuntimeLibrary(const Text& home, JvmType type, bool& server);
// A runtime in the launcher's own folder or its "jre\" subfolder, marked by the runtime's
// core library; false when neither holds one. Nothing else counts: a runtime in the working
// folder is whoever started the launcher's, not the launcher's.
bool FindPrivateRuntime(const Text& executablePath, Text& home);
// Whether a runtime library the user named needs the companion launcher: with a companion
// configured, a library built for another machine than this launcher's.
bool InspectRuntimeLibrary(const Text& runtimeLibraryPath, const Text& pairProduct);
// A readable image built for another machine than this launcher's.
bool IsForeignLibrary(const Text& runtimeLibraryPath);
// A readable image this launcher can load, or, with a companion configured, one built for the
// companion's machine.
bool IsLoadableLibrary(const Text& runtimeLibraryPath, const Text& pairProduct);
