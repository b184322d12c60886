// The embedded settings text: two enciphered resources, the second keyed by the first.
#include "config/embedded_settings.h"

#include "core/utf16le.h"
#include "platform/embedded_resource.h"
#include "platform/process.h"

namespace {

constexpr unsigned kSettingsTextResource = 8000;
constexpr unsigned kSettingsKeyResource = 9000;

}  // namespace

Text GetEmbeddedSettingsText(const Text& upgradeCode) {
  Text settingsKey = TextFromUtf16Le(
      os::ReadEncipheredResource(kSettingsKeyResource, os::ToThreadCodePage(upgradeCode)));
  return TextFromUtf16Le(
      os::ReadEncipheredResource(kSettingsTextResource, os::ToThreadCodePage(settingsKey)));
}
