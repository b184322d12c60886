// The application-manifest settings that suit some runtimes and not others, written into a
// launcher's manifest when the product's runtime calls for them.
#pragma once

#include "core/text.h"

struct ManifestChoices {
  // activeCodePage UTF-8: the process's ANSI code page becomes UTF-8 (Windows 10 1903 and
  // later), for the VM options, the class path and the runtime's own conversions alike.
  bool utf8CodePage = false;
  // dpiAwareness PerMonitorV2 with dpiAware true/pm: the toolkits scale per monitor.
  bool perMonitorDpi = false;
};

bool AnyManifestChoice(const ManifestChoices& choices);

// Writes the chosen settings into the windowsSettings element of the manifest's XML text,
// each replacing its earlier value where the manifest has one, so that writing them twice
// changes nothing. False, with the reason, for a manifest without that element.
bool WriteManifestChoices(ByteString& manifest, const ManifestChoices& choices, Text& error);
