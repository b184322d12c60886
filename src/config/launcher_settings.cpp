// Reading the launcher's settings: the product identity from the file, the rest layered.
#include "config/launcher_settings.h"

#include "config/embedded_settings.h"
#include "config/settings_paths.h"
#include "platform/files.h"
#include "reporting/messages.h"

namespace {

const Text kProductSection = u"Product Information";
const Text kRuntimeSection = u"Java Runtime Environment";
const Text kApplicationSection = u"Application";

// Matches "Yes" in any case ("yes", "YES"), unlike Single Instance below, which compares exactly.
bool IsYes(const Text& value) { return EqualsIgnoreCase(value, u"Yes"); }

Text ReadJrePath(const LauncherSettings& read, const SettingsSource& layered,
                 const Text& executablePath) {
  // A service never consults the per-user file, so a runtime picked by some user cannot change
  // what the service starts with.
  if (!read.serviceMode) {
    // Once the user has picked a runtime, the per-user file alone decides.
    Text userFile = UserSettingsFilePath(read, executablePath, false);
    // Once the per-user file exists, its value is returned even when empty, with no fallback to
    // the layered settings; a fresh ProfileFile reads it here.
    if (os::FindsEntry(userFile)) return ProfileFile(userFile).Get(kRuntimeSection, u"JRE Path");
  }
  return layered.Get(kRuntimeSection, u"JRE Path");
}

}  // namespace

LayeredSettings ReadProductAndLayers(const Text& path, LauncherSettings& settings) {
  // The product identity must come from this file, because the upgrade code is what unlocks the
  // embedded text; the file is then moved into the layers so it is not read again.
  ProfileFile file(path);
  settings.productCode = file.Get(kProductSection, u"Product Code");
  settings.upgradeCode = file.Get(kProductSection, u"Upgrade Code");
  settings.productName = file.Get(kProductSection, u"Product Name");
  return LayeredSettings(std::move(file), GetEmbeddedSettingsText(settings.upgradeCode));
}

bool ReadLauncherSettings(const SettingsSource& layered, const Text& executablePath,
                          LauncherSettings& settings) {
  // Exactly "service"; "Service" leaves ordinary mode.
  settings.serviceMode = layered.Get(kApplicationSection, u"Application Type") == u"service";
  if (settings.serviceMode) {
    // Any non-empty value, even "No", turns this on.
    settings.omitServiceName = !layered.Get(kApplicationSection, u"Omit Service Name").empty();
  }
  // Must follow the mode and product identity being set, since ReadJrePath uses serviceMode,
  // productName and productCode.
  settings.jrePath = ReadJrePath(settings, layered, executablePath);

  settings.mainClassName = layered.Get(kRuntimeSection, u"Main Class");
  if (settings.mainClassName.empty()) {
    ReportError(LoadMessage(kMsgNoMainClass));
    return false;
  }
  // "com.example.Main" becomes "com/example/Main".
  ReplaceAll(settings.mainClassName, u'.', u'/');

  settings.failureCheck = IsYes(layered.Get(kApplicationSection, u"Failure Check"));
  settings.overrideWorkingDir = IsYes(layered.Get(kApplicationSection, u"Override WorkingDir"));
  settings.systemPath = layered.Get(kRuntimeSection, u"System Path");
  settings.libraryPath = layered.Get(kRuntimeSection, u"Library Path");
  settings.pairProduct = layered.Get(kApplicationSection, u"Pair Product");
  settings.pairProductArm64 = layered.Get(kApplicationSection, u"Pair Product ARM64");
  settings.pairReturnCode = IsYes(layered.Get(kApplicationSection, u"Pair Return Code"));
  // Only the exact lowercase "yes" enables the guard; "Yes" leaves it off.
  settings.singleInstance = layered.Get(kApplicationSection, u"Single Instance") == u"yes";
  settings.classDataCache = IsYes(layered.Get(kRuntimeSection, u"Class Data Cache"));
  return true;
}
