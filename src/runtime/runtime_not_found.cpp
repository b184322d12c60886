// What the runtime-not-found dialog says, what it accepts, and what its OK does.
#include "runtime/runtime_not_found.h"

#include "config/settings_paths.h"
#include "platform/host.h"
#include "platform/profile.h"
#include "reporting/messages.h"

namespace {

const char16_t kRuntimeSection[] = u"Java Runtime Environment";
const char16_t kJrePathKey[] = u"JRE Path";

// The user picked the folder to be asked no more: a pick that cannot be kept is said, so
// that the next start's question does not come without a word of why.
void Remember(const Text& folder, const Text& settingsPath) {
  if (uint32_t error = os::WriteProfileString(kRuntimeSection, kJrePathKey, folder,
                                              settingsPath)) {
    ReportFormattedError(LoadMessage(kMsgWindowsException), {settingsPath, error});
  }
}

// The companions search with their own settings: the ARM64 one, which takes an ARM64 pick,
// has to find it there as the other does.
void RememberRuntimeFolder(const LauncherSettings& settings, const Text& executablePath,
                           const Text& folder) {
  Text path;
  if (!SettingsPathFor(executablePath, os::Host().executablesHaveExtensions, path)) return;
  const Text& arm64 = settings.pairProductArm64;
  if (settings.serviceMode) {
    // A service has no user profile of its own to remember it in.
    Remember(folder, path);
    Text pairPath;
    if (PairSettingsFilePath(settings, pairPath)) Remember(folder, pairPath);
    if (!arm64.empty() && SettingsPathFor(arm64, true, pairPath)) Remember(folder, pairPath);
    return;
  }
  Remember(folder, UserSettingsFilePath(settings, executablePath, true));
  if (!settings.pairProduct.empty()) Remember(folder, PairUserSettingsFilePath(settings));
  if (!arm64.empty()) Remember(folder, UserSettingsFilePath(settings, arm64, true));
}

}  // namespace

Text RuntimeNotFoundMessage(const SearchPolicy& policy) {
  int message =
      policy.jvmType == JvmType::Server ? kMsgServerRuntimeNotFound : kMsgRuntimeNotFound;
  return FormatMessageId(message,
                         {DescribeRequiredVersion(policy.minVersion, policy.maxVersion)});
}

Text UsableRuntimeLibrary(const Text& folder, JvmType type, const LauncherSettings& settings) {
  if (folder.empty()) return Text();
  bool server = false;
  Text library = FindRuntimeLibrary(folder, type, server);
  return !library.empty() && IsLoadableLibrary(library, settings) ? library : Text();
}

void AcceptRuntimeFolder(const LauncherSettings& settings, const Text& executablePath,
                         const Text& folder, const Text& library, RuntimeChoice& choice) {
  choice.runtimeLibraryPath = library;
  choice.loader = InspectRuntimeLibrary(library, ConfiguredCompanions(settings));
  RememberRuntimeFolder(settings, executablePath, folder);
}
