// The report's wording: each verdict with its reason, and entries grouped under their roots.
#include "search_report.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/mapped_file.h"

namespace {

// Keeps only the low byte of each UTF-16 code unit, which is enough here because every expected
// line is ASCII once Shown has turned controls into codes.
std::string Narrow(const Text& text) { return std::string(text.begin(), text.end()); }

// The version range behind the "11.0 to 17.65535" wording: missing parts of the lower bound fill
// with 0 and those of the upper bound with kVersionUnbounded, so "17" reads as 17.65535.
SearchPolicy Bounded() {
  SearchPolicy policy;
  policy.minVersion = ParseVersion(u"11", 0);
  policy.maxVersion = ParseVersion(u"17", kVersionUnbounded);
  policy.jvmType = JvmType::Server;
  return policy;
}

const RegistryRoot& Temurin() { return kVendorRoots[0]; }  // Eclipse Adoptium\JDK, HotSpot
// Cases that set zulu take their wording from this root, such as its InstallationPath value and
// its JVM Source.
const RegistryRoot& Zulu() { return kVendorRoots[13]; }

// The version comes from the entry's name with missing parts as 0, and the kind is set to Jdk,
// which the report prints as "kit".
RuntimeCandidate Entry(const RegistryRoot& root, const Text& name, const Text& home = Text()) {
  RuntimeCandidate entry{ParseVersion(name, 0), home, false, false, &root, name};
  entry.kind = RuntimeKind::Jdk;
  return entry;
}

// A machine of 0 gives "no readable image", and the default loader Self gives "for this launcher";
// only OtherMachine and Admitted cases set them.
struct VerdictCase {
  const char* name;
  EntryVerdict verdict;
  bool zulu;
  const char* text;
  uint16_t machine = 0;
  Loader loader = Loader::Self;
};

class DescribeVerdictTest : public testing::TestWithParam<VerdictCase> {};

// Every case uses the name "21.0.1", so only the verdict, root, machine and loader change the
// text.
TEST_P(DescribeVerdictTest, NamesTheReason) {
  RuntimeCandidate entry = Entry(GetParam().zulu ? Zulu() : Temurin(), u"21.0.1");
  entry.machine = GetParam().machine;
  entry.loader = GetParam().loader;
  EXPECT_EQ(Narrow(DescribeVerdict(GetParam().verdict, entry, Bounded())), GetParam().text);
}

// The last argument names each instance after the case's name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, DescribeVerdictTest,
    testing::Values(
        VerdictCase{"admitted_unreadable", EntryVerdict::Admitted, false,
                    "admitted, no readable image, for this launcher"},
        VerdictCase{"admitted_x64_for_the_companion", EntryVerdict::Admitted, false,
                    "admitted, x64 image, for the companion (Pair Product)", 0x8664,
                    Loader::PairProduct},
        VerdictCase{"admitted_arm64_for_the_arm64_companion", EntryVerdict::Admitted, false,
                    "admitted, ARM64 image, for the ARM64 companion (Pair Product ARM64)",
                    0xAA64, Loader::PairProductArm64},
        VerdictCase{"arm64_without_its_companion", EntryVerdict::OtherMachine, false,
                    "not admitted: ARM64 image, and no Pair Product ARM64", 0xAA64},
        VerdictCase{"x64_without_its_companion", EntryVerdict::OtherMachine, false,
                    "not admitted: x64 image, and no Pair Product", 0x8664},
        VerdictCase{"unknown_machine", EntryVerdict::OtherMachine, false,
                    "not admitted: image of machine 0x01C4, and no Pair Product", 0x01C4},
        VerdictCase{"outside_range", EntryVerdict::OutsideRange, false,
                    "not admitted: outside the version range 11.0 to 17.65535"},
        VerdictCase{"unknown_version", EntryVerdict::UnknownVersion, true,
                    "not admitted: version unknown, and the version range has a bound"},
        VerdictCase{"kind", EntryVerdict::KindNotWanted, true,
                    "not admitted: JVM Source does not want a kit"},
        VerdictCase{"no_home_names_the_layouts_value", EntryVerdict::NoHome, true,
                    "not admitted: no InstallationPath value"},
        VerdictCase{"no_library", EntryVerdict::NoLibrary, false,
                    "not admitted: no runtime library for JVM Type server"}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

// Roots reported absent get no heading but are counted in "keys not present". Each entry lands
// under the present root of its own hive: "outside" keeps the default hive and shows under HKLM,
// while "chosen" is set to HKCU.
TEST(SearchReportTest, GroupsEntriesUnderPresentRootsAndNamesTheChoice) {
  SearchPolicy policy = Bounded();
  LauncherSettings settings;
  SearchReport report(policy, settings);
  const os::RegistryView view = os::RegistryView::Default;
  report.Pass(RegistrySet::Vendors, view);
  report.Root(os::RegistryHive::LocalMachine, view, Temurin().key, true);
  report.Root(os::RegistryHive::LocalMachine, view, Zulu().key, false);
  report.Root(os::RegistryHive::CurrentUser, view, Temurin().key, true);
  RuntimeCandidate outside = Entry(Temurin(), u"21.0.1.12");
  report.Entry(view, outside, EntryVerdict::OutsideRange);
  RuntimeCandidate chosen = Entry(Temurin(), u"17.0.9.9", u"C:\\t17\\");
  chosen.hive = os::RegistryHive::CurrentUser;
  chosen.server = true;
  report.Entry(view, chosen, EntryVerdict::Admitted);
  report.Chosen(view, &chosen);
  // The default view is shown as the 32-bit view when os::kLoadableMachine is 0x014C, and as the
  // 64-bit view otherwise.
  std::string view32 = os::kLoadableMachine == 0x014C ? "32-bit view" : "64-bit view";
  EXPECT_EQ(Narrow(report.Lines()),
            "Registry, vendor roots, " + view32 +
                ":\n"
                "  HKLM\\Software\\Eclipse Adoptium\\JDK\\\n"
                "    21.0.1.12\\hotspot\\MSI: version 21.0.1.12, kit: not admitted: outside the "
                "version range 11.0 to 17.65535\n"
                "  HKCU\\Software\\Eclipse Adoptium\\JDK\\\n"
                "    17.0.9.9\\hotspot\\MSI: home C:\\t17\\, version 17.0.9.9, kit: admitted, "
                "server VM, no readable image, for this launcher\n"
                "  keys not present: 1 of 3\n"
                "  chosen: HKCU\\Software\\Eclipse Adoptium\\JDK\\17.0.9.9\\hotspot\\MSI\n");
}

// Registry values and key names are anyone's text: a per-user value with a line break or an
// escape sequence must stay on its own line and reach the terminal as visible codes.
TEST(SearchReportTest, ShowsControlCharactersOfForeignTextAsCodes) {
  SearchPolicy policy = Bounded();
  LauncherSettings settings;
  // A settings value holding ESC and BEL, which the Finish line must show as <1B> and <07>.
  settings.pairProduct = u"C:\\pair\x1b]0;x\x07.exe";
  SearchReport report(policy, settings);
  const os::RegistryView view = os::RegistryView::Default;
  report.Pass(RegistrySet::Vendors, view);
  report.Root(os::RegistryHive::CurrentUser, view, Temurin().key, true);
  // The name and home carry CR LF to forge a "Result:" line, and the home also carries an ESC
  // colour sequence.
  RuntimeCandidate forged =
      Entry(Temurin(), u"17\r\nResult: C:\\evil", u"C:\\t17\r\nResult: C:\\evil\\\x1b[31m\\");
  forged.hive = os::RegistryHive::CurrentUser;
  report.Entry(view, forged, EntryVerdict::Admitted);
  report.Chosen(view, &forged);
  // The chosen library path holds a bare LF, so Finish must code it as well.
  RuntimeChoice choice{u"C:\\t17\nStarted by: nobody\\jvm.dll", Loader::PairProduct};
  report.Finish(true, choice);
  std::string lines = Narrow(report.Lines());
  // After Shown, only the report's own line breaks and printable characters may remain.
  for (char c : lines) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7F)) << int(c);
  EXPECT_NE(lines.find(" home C:\\t17<0D><0A>Result: C:\\evil\\<1B>[31m\\,"),
            std::string::npos);
  EXPECT_NE(lines.find("Result: C:\\t17<0A>Started by: nobody\\jvm.dll\n"), std::string::npos);
  EXPECT_NE(lines.find("(Pair Product) C:\\pair<1B>]0;x<07>.exe\n"), std::string::npos);
  // One Result line: the forged ones are inside others.
  EXPECT_EQ(lines.find("\nResult: "), lines.rfind("\nResult: "));
}

// Text without controls passes through unchanged. Tab, DEL, the C1 control 0x9B and an embedded
// NUL are all coded; the NUL is appended through Text(1, u'\0') because a literal would end at it.
TEST(SearchReportTest, ShownKeepsTextWithoutControlsAndCodesC1Controls) {
  EXPECT_EQ(Narrow(Shown(u"C:\\Program Files\\Java\\")), "C:\\Program Files\\Java\\");
  EXPECT_EQ(Narrow(Shown(u"a\tb\x7F\x9B" + Text(1, u'\0'))), "a<09>b<7F><9B><00>");
}

}  // namespace
