// The four settings-file paths of a launcher.
#include "config/settings_paths.h"

#include "core/paths.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/process.h"

bool SettingsPathFor(const Text& executablePath, bool executablesHaveExtensions, Text& path) {
  // "C:\Apps\tool.exe" gives "C:\Apps\tool.ini"; without extensions, "C:\my.dir\tool" has its only
  // dot before the last backslash and gives "C:\my.dir\tool.ini".
  size_t dot = executablePath.rfind(u'.');
  if (!executablesHaveExtensions) {
    size_t slash = executablePath.rfind(u'\\');
    if (dot == Text::npos || (slash != Text::npos && dot < slash)) {
      path = executablePath + u".ini";
      return true;
    }
  }
  if (dot == Text::npos) return false;
  path = executablePath.substr(0, dot + 1) + u"ini";
  return true;
}

Text CleanProductName(const Text& productName) {
  // "A/B: Tool" becomes "AB Tool".
  const Text kForbidden = u"\\?\"|><:/*";
  Text cleaned;
  for (char16_t c : productName) {
    if (kForbidden.find(c) == Text::npos) cleaned.push_back(c);
  }
  return cleaned;
}

// The folders are made one level at a time, and only on the way to a write.
Text UserSettingsFilePath(const LauncherSettings& settings, const Text& executablePath,
                          bool createFolders) {
  Text folder = os::EnvironmentValue(u"APPDATA") + u'\\' + CleanProductName(settings.productName);
  // Without createFolders the path is returned whether or not the folders exist, and CreateFolder
  // results are ignored either way.
  if (createFolders) os::CreateFolder(folder);
  folder += u'\\' + settings.productCode;
  if (createFolders) os::CreateFolder(folder);
  return folder + u'\\' + FileNameWithoutExtension(executablePath) + u".ini";
}

bool PairSettingsFilePath(const LauncherSettings& settings, Text& path) {
  // The companion is treated as having an extension, so a companion path without a dot yields
  // false.
  return !settings.pairProduct.empty() && SettingsPathFor(settings.pairProduct, true, path);
}

Text PairUserSettingsFilePath(const LauncherSettings& settings) {
  if (settings.pairProduct.empty()) return Text();
  // This launcher's product name and code are combined with the companion's file name, and the
  // folders are created.
  return UserSettingsFilePath(settings, settings.pairProduct, true);
}
