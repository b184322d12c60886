// The launcher's settings as the prepare phase reads them: the product identity, the Java
// program, the runtime folders and the launcher's modes.
#pragma once

#include "config/settings_sources.h"
#include "core/text.h"

struct LauncherSettings {
  Text productName;
  Text productCode;
  Text upgradeCode;
  Text mainClassName;  // in slash form
  bool serviceMode = false;
  bool omitServiceName = false;
  Text jrePath;
  Text libraryPath;
  Text systemPath;
  Text pairProduct;
  Text pairProductArm64;  // the ARM64 companion
  bool pairReturnCode = false;
  bool failureCheck = false;
  bool overrideWorkingDir = false;
  bool singleInstance = false;  // exactly "yes"
  bool classDataCache = false;  // "yes" in any case
};

// The settings file at `path` layered over the embedded text that its upgrade code unlocks;
// the product identity, which the embedded text is keyed by, comes from the file alone.
LayeredSettings ReadProductAndLayers(const Text& path, LauncherSettings& settings);
// Every other setting of the prepare phase; false, with message 210 printed, when the main
// class is missing. JRE Path comes, in ordinary mode, from the per-user settings file of the
// launcher at `executablePath` once that file exists, otherwise from the layered settings.
bool ReadLauncherSettings(const SettingsSource& layered, const Text& executablePath,
                          LauncherSettings& settings);
