// The embedded settings layer: two resources, the settings keyed by a key the upgrade code
// opens.
#include "embedding.h"

#include "core/utf16le.h"
#include "pe_image.h"
#include "settings_cipher.h"
#include "settings_text.h"

namespace {

// The resource type under which both settings resources are stored.
constexpr uint16_t kRcData = 10;
constexpr uint16_t kSettingsTextResource = 8000;
constexpr uint16_t kSettingsKeyResource = 9000;
constexpr uint16_t kNeutralLanguage = 0;
constexpr uint16_t kManifest = 24;
constexpr uint16_t kProcessManifest = 1;

// The launcher keys the cipher with the code-page bytes of a text; the texts this tool uses
// are ASCII, whose bytes are the same in every code page.
ByteString KeyBytes(const Text& text) { return ToUtf8(text); }

// The text becomes UTF-16LE bytes, which the cipher then changes in place under the key's bytes.
ByteString Enciphered(const Text& text, const Text& key) {
  ByteString bytes = Utf16LeBytes(text);
  ApplySettingsCipher(KeyBytes(key), bytes);
  return bytes;
}

// Takes the bytes by value because the cipher works in place; it relies on the cipher restoring
// the bytes when applied again under the same key.
Text Deciphered(ByteString bytes, const Text& key) {
  ApplySettingsCipher(KeyBytes(key), bytes);
  return TextFromUtf16Le(bytes);
}

// An executable without a resource section is not an error: root stays empty and the caller fills
// a new tree.
bool ReadResources(const PeImage& image, ResourceDirectory& root, Text& error) {
  std::string_view section;
  uint32_t rva = 0;
  if (!image.ResourceSection(section, rva)) return true;
  return ParseResourceSection(section, rva, root, error);
}

}  // namespace

bool EmbedSettings(const ByteString& executable, const Text& settingsText, const Text& upgradeCode,
                   const Text& keyText, const ManifestChoices& choices, ByteString& result,
                   Text& error) {
  // The upgrade code is checked before the executable is parsed, so a bad code fails without any
  // further work.
  if (!CheckUpgradeCode(upgradeCode, error)) return false;
  PeImage image;
  ResourceDirectory root;
  if (!image.Parse(executable, error) || !ReadResources(image, root, error)) return false;
  // The manifest is edited only when a choice is set, and then an executable without one refuses
  // the whole embed.
  if (AnyManifestChoice(choices)) {
    ResourceData* manifest = FindResourceData(root, kManifest, kProcessManifest);
    if (!manifest) {
      error = u"it carries no manifest to take the manifest options";
      return false;
    }
    if (!WriteManifestChoices(manifest->bytes, choices, error)) return false;
  }
  // Two layers: the settings are ciphered under the key text, and the key text under the upgrade
  // code.
  SetResource(root, kRcData, kSettingsTextResource, kNeutralLanguage,
              Enciphered(settingsText, keyText));
  SetResource(root, kRcData, kSettingsKeyResource, kNeutralLanguage,
              Enciphered(keyText, upgradeCode));
  return image.WithResources(root, result, error);
}

bool ReadEmbeddedSettings(const ByteString& executable, const Text& upgradeCode, Text& settingsText,
                          Text& error) {
  PeImage image;
  ResourceDirectory root;
  if (!image.Parse(executable, error) || !ReadResources(image, root, error)) return false;
  const ResourceData* text = FindResourceData(root, kRcData, kSettingsTextResource);
  const ResourceData* key = FindResourceData(root, kRcData, kSettingsKeyResource);
  if (!text || !key) {
    error = u"the executable carries no embedded settings";
    return false;
  }
  // A key deciphered under another upgrade code is refused by IsKeyText here instead of being used
  // to decipher the settings.
  Text keyText = Deciphered(key->bytes, upgradeCode);
  if (!IsKeyText(keyText)) {
    error = u"the upgrade code does not open the embedded settings";
    return false;
  }
  settingsText = Deciphered(text->bytes, keyText);
  return true;
}
