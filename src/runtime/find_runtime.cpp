// The runtime search: the remembered runtime folder, the private runtime, the registry, and
// the user's pick when none of them yields a runtime library.
#include "runtime/runtime_search.h"

#include "core/paths.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/process.h"
#include "runtime/runtime_not_found.h"
#include "runtime/search_observer.h"
#include "runtime/vendor_versions.h"

namespace {

// A release file holds a few lines; a larger one is read only this far.
constexpr size_t kReleaseFileReadLimit = 64 * 1024;

struct VmKind {
  const char16_t* folder;
  bool server;
};

// The order of the VMs of a runtime; the server types try the server VM before these, and a
// server-only search stops there.
const VmKind kProbeOrder[] = {{u"client", false}, {u"classic", false}, {u"hotspot", false},
                              {u"server", true},  {u"jrockit", false}};
const VmKind kServerVm = {u"server", true};

bool ProbeVm(const Text& home, const VmKind& kind, Text& path, bool& server) {
  const HostRules& host = os::Host();
  Text candidate = home + host.libraryFolder + kind.folder + u'\\' + host.libraryName;
  if (!os::FindsEntry(candidate)) return false;
  path = candidate;
  server = kind.server;
  return true;
}

}  // namespace

Text FindRuntimeLibrary(const Text& home, JvmType type, bool& server) {
  Text path;
  server = false;
  if (type != JvmType::Any) {
    if (ProbeVm(home, kServerVm, path, server)) return path;
    if (type == JvmType::Server) return Text();
  }
  for (const VmKind& kind : kProbeOrder) {
    if (ProbeVm(home, kind, path, server)) return path;
  }
  return Text();
}

bool ReleaseFileVersion(const Text& home, VersionNumber& version) {
  ByteString text;
  return os::ReadFileBytes(home + u"release", 0, kReleaseFileReadLimit, text) &&
         VersionFromReleaseText(text, version);
}

bool FindPrivateRuntime(const Text& executablePath, Text& home) {
  Text folder = FolderOf(executablePath);
  // A path without a folder would make the probes relative to the working folder.
  if (folder.empty()) return false;
  const Text marker = os::Host().privateRuntimeMarker;
  for (const Text& candidate : {folder, folder + u"jre\\"}) {
    if (os::FindsEntry(candidate + marker)) {
      home = candidate;
      return true;
    }
  }
  return false;
}

namespace {

// The default view, then, only with a companion configured, the other view, which holds
// runtimes only a companion can load.
bool FindRegisteredRuntime(const LauncherSettings& settings, const SearchPolicy& policy,
                           RegistrySet set, RuntimeChoice& choice, SearchObserver* observer) {
  const Companions companions = ConfiguredCompanions(settings);
  const uint16_t native = os::NativeMachine();
  RegistryHit hit;
  bool registered = SearchRegistry(policy, set, os::RegistryView::Default, companions, native,
                                   hit, observer);
  if (!registered && (companions.pairProduct || companions.pairProductArm64)) {
    registered = SearchRegistry(policy, set, os::RegistryView::Other, companions, native, hit,
                                observer);
  }
  if (!registered) return false;
  choice.loader = hit.loader;
  bool server = false;
  choice.runtimeLibraryPath = FindRuntimeLibrary(hit.home, policy.jvmType, server);
  if (choice.runtimeLibraryPath.empty()) return false;
  // Only the runtime chosen: a later source's runtime must not pass for this one's version.
  choice.version = hit.version;
  return true;
}

}  // namespace

bool SearchRuntimeSources(const LauncherSettings& settings, const SearchPolicy& policy,
                          const Text& executablePath, RuntimeChoice& choice,
                          SearchObserver* observer) {
  Text& library = choice.runtimeLibraryPath;
  bool server = false;
  if (!settings.jrePath.empty()) {
    Text home = WithTrailingBackslash(ToLauncherPath(settings.jrePath, os::Host()));
    library = FindRuntimeLibrary(home, policy.jvmType, server);
    if (observer) observer->Folder(FolderSource::JrePath, home, library);
    if (!library.empty()) {
      choice.loader = InspectRuntimeLibrary(library, ConfiguredCompanions(settings));
      return true;
    }
  }
  Text home;
  if (FindPrivateRuntime(executablePath, home)) {
    library = FindRuntimeLibrary(home, policy.jvmType, server);
    if (observer) observer->Folder(FolderSource::PrivateRuntime, home, library);
    if (!library.empty()) return true;
  } else if (observer) {
    observer->Folder(FolderSource::PrivateRuntime, Text(), Text());
  }
  if (FindRegisteredRuntime(settings, policy, RegistrySet::Classic, choice, observer)) {
    return true;
  }
  // Today's vendors' registrations only when the classic sources give nothing.
  return policy.vendorRuntimes &&
         FindRegisteredRuntime(settings, policy, RegistrySet::Vendors, choice, observer);
}

// A runtime named by a folder (JRE Path, the private runtime, the user's pick) tells its
// version in its home's release file; only a start that keeps class data asks.
bool FindRuntime(const LauncherSettings& settings, const SearchPolicy& policy,
                 const Text& executablePath, RuntimeChoice& choice) {
  if (!SearchRuntimeSources(settings, policy, executablePath, choice, nullptr) &&
      !AskForRuntime(settings, policy, executablePath, choice)) {
    return false;
  }
  if (settings.classDataCache && IsUnsetVersion(choice.version)) {
    ReleaseFileVersion(ParentPath(choice.runtimeLibraryPath, 3) + u'\\', choice.version);
  }
  return true;
}
