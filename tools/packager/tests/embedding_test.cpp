// Embedding settings into an image and reading them back, as the launcher would find them.
#include "embedding.h"

#include <gtest/gtest.h>

#include "core/utf16le.h"
#include "pe_builder.h"
#include "pe_image.h"
#include "settings_cipher.h"

namespace {

using namespace test_pe;

// These three are handed to EmbedSettings in each test: the first test shows the upgrade code
// deciphering the key resource and the key deciphering the settings resource.
const Text kUpgradeCode = u"{11111111-2222-3333-4444-555555555555}";
const Text kKey = u"{AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE}";
const Text kSettings = u"[Java Runtime Environment]\r\nMain Class=com.example.App\r\n";

// Builds a small image with code, resource and relocation sections whose resources are a string
// table (type 6, number 14) and a manifest (type 24, number 1), both in language 0x421, which
// TreeText prints as 1057; tests check that embedding keeps both and edits the manifest in that
// language.
std::string Launcher(const std::string& manifest = "<assembly/>") {
  ResourceDirectory strings;
  SetResource(strings, 6, 14, 0x421, "string table");
  SetResource(strings, 24, 1, 0x421, manifest);
  ImageLayout layout;
  layout.sections = {{".text", std::string(0x400, '\x90'), nullptr, kCode},
                   {".rsrc", "", &strings, kResources},
                   {".reloc", std::string(12, '\x01'), nullptr, kRelocations}};
  layout.directories = {{2, 1, 0, 0}, {5, 2, 0, 12}};
  return BuildImage(layout);
}

// Reads the tree back through the same parsers a reader uses; the three steps short-circuit, so
// any failure is recorded as a test failure and the caller gets an empty tree instead of a crash.
ResourceDirectory ResourcesOf(const std::string& image) {
  PeImage pe;
  Text error;
  std::string_view section;
  uint32_t rva = 0;
  ResourceDirectory root;
  EXPECT_TRUE(pe.Parse(image, error) && pe.ResourceSection(section, rva) &&
              ParseResourceSection(section, rva, root, error));
  return root;
}

TEST(EmbeddingTest, WritesBothResourcesAsTheLauncherDeciphersThem) {
  ByteString result;
  Text error;
  ASSERT_TRUE(EmbedSettings(Launcher(), kSettings, kUpgradeCode, kKey, {}, result, error));
  ResourceDirectory root = ResourcesOf(result);
  // Both are type 10 resources: number 9000 holds the enciphered key and number 8000 the
  // enciphered settings.
  const ResourceData* key = FindResourceData(root, 10, 9000);
  const ResourceData* text = FindResourceData(root, 10, 8000);
  ASSERT_TRUE(key && text);
  // The key text is 38 UTF-16 characters of 2 bytes each, so the stored key must be exactly as
  // long as its UTF-16LE text, with nothing added.
  EXPECT_EQ(key->bytes.size(), 76u);
  // What the launcher does: the upgrade code opens the key, the key opens the settings.
  ByteString keyBytes = key->bytes;
  // The upgrade code is applied in its UTF-8 form, and the deciphered bytes are read as UTF-16LE
  // text.
  ApplySettingsCipher(ToUtf8(kUpgradeCode), keyBytes);
  EXPECT_EQ(TextFromUtf16Le(keyBytes), kKey);
  ByteString textBytes = text->bytes;
  ApplySettingsCipher(ToUtf8(kKey), textBytes);
  EXPECT_EQ(TextFromUtf16Le(textBytes), kSettings);
  // The launcher's own resources are still there, untouched.
  std::string tree = TreeText(root);
  // TreeText lines read type/number/language, byte count, code page and bytes: 1057 is 0x421, and
  // the two payloads are 12 and 11 bytes long.
  EXPECT_NE(tree.find("6/14/1057 12 cp0 string table"), std::string::npos);
  EXPECT_NE(tree.find("24/1/1057 11 cp0 <assembly/>"), std::string::npos);
}

TEST(EmbeddingTest, ReadsBackUnderTheRightCodeOnly) {
  ByteString result;
  Text error;
  ASSERT_TRUE(EmbedSettings(Launcher(), kSettings, kUpgradeCode, kKey, {}, result, error));
  Text text;
  ASSERT_TRUE(ReadEmbeddedSettings(result, kUpgradeCode, text, error)) << ToUtf8(error);
  EXPECT_EQ(text, kSettings);
  // A code that differs only in its last digit must not open the key.
  EXPECT_FALSE(
      ReadEmbeddedSettings(result, u"{11111111-2222-3333-4444-555555555556}", text, error));
  EXPECT_NE(ToUtf8(error).find("does not open"), std::string::npos);
  // The bare launcher has nothing embedded, which gives a different error from a wrong code.
  EXPECT_FALSE(ReadEmbeddedSettings(Launcher(), kUpgradeCode, text, error));
  EXPECT_NE(ToUtf8(error).find("no embedded settings"), std::string::npos);
}

TEST(EmbeddingTest, EmbeddingAgainReplacesTheEarlierSettings) {
  ByteString first;
  ByteString second;
  Text error;
  ASSERT_TRUE(EmbedSettings(Launcher(), kSettings, kUpgradeCode, kKey, {}, first, error));
  // The second embedding uses another upgrade code, so a successful read under "other" shows the
  // key resource was rewritten and not kept from the first embedding.
  ASSERT_TRUE(EmbedSettings(first, u"[Application]\r\n", u"other", kKey, {}, second, error));
  Text text;
  ASSERT_TRUE(ReadEmbeddedSettings(second, u"other", text, error));
  EXPECT_EQ(text, u"[Application]\r\n");
  // The first 10/8000 entry in language 0 must also be the last 10/8000 entry, so only the
  // neutral-language copy of the settings remains after the second embedding.
  EXPECT_EQ(TreeText(ResourcesOf(second)).find("10/8000/0"),
            TreeText(ResourcesOf(second)).rfind("10/8000/"));
}

TEST(EmbeddingTest, RefusesAnEmptyUpgradeCodeAndANonImage) {
  ByteString result;
  Text error;
  EXPECT_FALSE(EmbedSettings(Launcher(), kSettings, u"", kKey, {}, result, error));
  EXPECT_NE(ToUtf8(error).find("empty"), std::string::npos);
  EXPECT_FALSE(EmbedSettings("#!/bin/sh\n", kSettings, kUpgradeCode, kKey, {}, result, error));
  EXPECT_NE(ToUtf8(error).find("not a PE"), std::string::npos);
  // A refused embedding leaves result empty.
  EXPECT_TRUE(result.empty());
}

TEST(EmbeddingTest, WritesTheManifestChoicesIntoTheManifestInItsLanguage) {
  const std::string manifest =
      "<assembly><application><windowsSettings></windowsSettings></application></assembly>";
  ByteString result;
  Text error;
  ManifestChoices choices;
  choices.utf8CodePage = true;
  ASSERT_TRUE(EmbedSettings(Launcher(manifest), kSettings, kUpgradeCode, kKey, choices, result,
                            error))
      << ToUtf8(error);
  ResourceDirectory root = ResourcesOf(result);
  // The rewritten manifest is still found under language 1057, that is 0x421.
  EXPECT_NE(TreeText(root).find("24/1/1057 "), std::string::npos);
  ASSERT_TRUE(FindResourceData(root, 24, 1));
  // The UTF-8 choice adds an activeCodePage element just before the windowsSettings end tag.
  EXPECT_NE(FindResourceData(root, 24, 1)->bytes.find(">UTF-8</activeCodePage></windowsSettings>"),
            std::string::npos);
  // Without a choice the manifest is left exactly as it was.
  ASSERT_TRUE(EmbedSettings(Launcher(manifest), kSettings, kUpgradeCode, kKey, {}, result, error));
  root = ResourcesOf(result);
  ASSERT_TRUE(FindResourceData(root, 24, 1));
  EXPECT_EQ(FindResourceData(root, 24, 1)->bytes, manifest);
}

TEST(EmbeddingTest, RefusesManifestChoicesWithoutAManifestToTakeThem) {
  ManifestChoices choices;
  choices.perMonitorDpi = true;
  ResourceDirectory noManifest;
  SetResource(noManifest, 6, 14, 0x421, "string table");
  ImageLayout layout;
  layout.sections = {{".text", std::string(0x400, '\x90'), nullptr, kCode},
                     {".rsrc", "", &noManifest, kResources}};
  layout.directories = {{2, 1, 0, 0}};
  const struct {
    const char* name;
    std::string image;
    const char* reason;
  } cases[] = {{"no manifest", BuildImage(layout), "no manifest"},
               {"no windowsSettings", Launcher(), "windowsSettings"}};
  for (const auto& c : cases) {
    ByteString result;
    Text error;
    EXPECT_FALSE(EmbedSettings(c.image, kSettings, kUpgradeCode, kKey, choices, result, error))
        << c.name;
    EXPECT_NE(ToUtf8(error).find(c.reason), std::string::npos) << c.name << ": " << ToUtf8(error);
    EXPECT_TRUE(result.empty()) << c.name;
  }
}

}  // namespace
