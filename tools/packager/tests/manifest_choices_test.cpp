// Writing the runtime-dependent settings into a launcher's manifest text.
#include "manifest_choices.h"

#include <gtest/gtest.h>

namespace {

// This is the dpiAware namespace. The empty-element case expects a per-monitor choice to rewrite
// dpiAware's xmlns to it, replacing the y it had.
const char kSettings2005[] = "http://schemas.microsoft.com/SMI/2005/WindowsSettings";

// The launcher's own layout: the settings block on lines of its own, indented.
const std::string kLauncherManifest =
    "<assembly>\n"
    "  <application xmlns=\"urn:schemas-microsoft-com:asm.v3\">\n"
    "    <windowsSettings>\n"
    "      <dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">"
    "true</dpiAware>\n"
    "    </windowsSettings>\n"
    "  </application>\n"
    "</assembly>\n";

// One call of WriteManifestChoices: written is whether it must succeed, and expected is compared
// only then. On failure the manifest must come back unchanged.
struct ManifestCase {
  const char* name;
  std::string manifest;
  ManifestChoices choices;
  bool written;
  std::string expected;  // when written
};

// Makes gtest failures show the case name.
void PrintTo(const ManifestCase& c, std::ostream* os) { *os << c.name; }

ManifestChoices Choices(bool utf8, bool perMonitorDpi) {
  ManifestChoices choices;
  choices.utf8CodePage = utf8;
  choices.perMonitorDpi = perMonitorDpi;
  return choices;
}

// Replaces the first occurrence of from. from must occur, because find's npos passed to replace
// throws std::out_of_range.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// Inserted lines take the end tag's indentation plus two spaces: with the end tag at four spaces
// they sit at six. Their line end follows the block's own, as the CRLF case shows.
const std::string kCodePageLine =
    "      <activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">"
    "UTF-8</activeCodePage>\n";
const std::string kAwarenessLine =
    "      <dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
    "PerMonitorV2</dpiAwareness>\n";
const std::string kEndTag = "    </windowsSettings>";

class ManifestChoicesTest : public testing::TestWithParam<ManifestCase> {};

TEST_P(ManifestChoicesTest, WritesTheChosenSettings) {
  const ManifestCase& c = GetParam();
  std::string manifest = c.manifest;
  Text error;
  ASSERT_EQ(WriteManifestChoices(manifest, c.choices, error), c.written) << ToUtf8(error);
  if (!c.written) {
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(manifest, c.manifest);  // untouched
    return;
  }
  EXPECT_EQ(manifest, c.expected);
  // Writing the same choices again changes nothing.
  ASSERT_TRUE(WriteManifestChoices(manifest, c.choices, error));
  EXPECT_EQ(manifest, c.expected);
}

// When both choices apply, the code page line comes before the awareness line. An existing
// activeCodePage keeps its xmlns x and only its value changes from Legacy to UTF-8. A self-closed
// dpiAware is opened up with the 2005 namespace and the value true/pm. A block written without
// line breaks gets none added. Two inputs are refused: no windowsSettings block at all, or a
// setting whose end tag never comes before the block closes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManifestChoicesTest,
    testing::Values(
        ManifestCase{"none", kLauncherManifest, Choices(false, false), true, kLauncherManifest},
        ManifestCase{"utf_8_added_on_its_own_line", kLauncherManifest, Choices(true, false), true,
                     Replaced(kLauncherManifest, kEndTag, kCodePageLine + kEndTag)},
        ManifestCase{"per_monitor_dpi_changes_dpi_aware_and_adds_awareness", kLauncherManifest,
                     Choices(false, true), true,
                     Replaced(Replaced(kLauncherManifest, ">true<", ">true/pm<"), kEndTag,
                              kAwarenessLine + kEndTag)},
        ManifestCase{"both", kLauncherManifest, Choices(true, true), true,
                     Replaced(Replaced(kLauncherManifest, ">true<", ">true/pm<"), kEndTag,
                              kCodePageLine + kAwarenessLine + kEndTag)},
        ManifestCase{"existing_value_replaced",
                     "<windowsSettings><activeCodePage xmlns=\"x\">Legacy</activeCodePage>"
                     "</windowsSettings>",
                     Choices(true, false), true,
                     "<windowsSettings><activeCodePage xmlns=\"x\">UTF-8</activeCodePage>"
                     "</windowsSettings>"},
        ManifestCase{"empty_element_filled",
                     "<windowsSettings><dpiAware xmlns=\"y\"/></windowsSettings>",
                     Choices(false, true), true,
                     std::string("<windowsSettings><dpiAware xmlns=\"") + kSettings2005 +
                         "\">true/pm</dpiAware><dpiAwareness xmlns=\"http://schemas.microsoft."
                         "com/SMI/2016/WindowsSettings\">PerMonitorV2</dpiAwareness>"
                         "</windowsSettings>"},
        ManifestCase{"crlf_line_ends_kept",
                     "<a>\r\n  <windowsSettings>\r\n  </windowsSettings>\r\n</a>",
                     Choices(true, false), true,
                     "<a>\r\n  <windowsSettings>\r\n    <activeCodePage xmlns=\"http://schemas."
                     "microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>\r\n"
                     "  </windowsSettings>\r\n</a>"},
        ManifestCase{"no_settings_block", "<assembly/>", Choices(true, false), false, ""},
        ManifestCase{"unclosed_setting",
                     "<windowsSettings><dpiAware>true</windowsSettings>", Choices(false, true),
                     false, ""}),
    [](const testing::TestParamInfo<ManifestCase>& info) { return info.param.name; });

}  // namespace
