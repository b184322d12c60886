// Registry roots, entry homes, and the ranking and choice of registered runtimes.
#include "runtime/registry_candidates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// The policy that a JVM Source and a VM Provider value make.
SearchPolicy PolicyFor(const char16_t* jvmSource, const char16_t* vmProvider) {
  SearchPolicy policy;
  // The source word is applied first and the provider word second, on one policy; the rows below
  // rely on their combined effect, as with only_JDK and favor_jrockit together.
  ApplyJvmSource(jvmSource, policy);
  ApplyVmProvider(vmProvider, policy);
  return policy;
}

struct RootCase {
  const char* name;
  const char16_t* jvmSource;
  const char16_t* vmProvider;
  // Each character is a 1-based position in kRegistryRoots, so "13" means the first and third
  // roots.
  const char* searched;   // root numbers, in table order
  const char* preferred;  // root numbers whose entries are preferred
};

class RootSelectionTest : public testing::TestWithParam<RootCase> {};

TEST_P(RootSelectionTest, SearchesAndPrefersRootsOfWantedKindsAndVendors) {
  SearchPolicy policy = PolicyFor(GetParam().jvmSource, GetParam().vmProvider);
  std::string searched, preferred;
  for (size_t i = 0; i < std::size(kRegistryRoots); ++i) {
    // Position 0 becomes '1'. This gives single digits for at most nine roots, and the rows here
    // reach seven.
    char number = static_cast<char>('1' + i);
    // IsRootSearched is given the whole root, while IsPreferred gets only its vendor and kind.
    if (IsRootSearched(kRegistryRoots[i], policy)) searched += number;
    if (IsPreferred(kRegistryRoots[i].vendor, kRegistryRoots[i].kind, policy)) preferred += number;
  }
  EXPECT_EQ(searched, GetParam().searched);
  EXPECT_EQ(preferred, GetParam().preferred);
}

// Empty words keep the defaults, which search roots 1 to 4 and prefer all of them. An unrecognised
// source word empties both lists even when a provider is given. The provider any widens the search
// to seven roots and prefers none. The mixed-case FAVOR_JRockit still prefers roots 5 and 6, and
// ibm alone leaves root 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, RootSelectionTest,
    testing::Values(RootCase{"defaults", u"", u"", "1234", "1234"},
                    RootCase{"only_JDK", u"only_JDK", u"", "13", "13"},
                    RootCase{"only_JDK_favor_jrockit", u"only_JDK", u"favor_jrockit", "136", "6"},
                    RootCase{"favor_JRE", u"favor_JRE", u"", "1234", "24"},
                    RootCase{"unrecognised_source", u"bogus", u"favor_sun", "", ""},
                    RootCase{"provider_any", u"", u"any", "1234567", ""},
                    RootCase{"favor_jrockit", u"", u"FAVOR_JRockit", "1234567", "56"},
                    RootCase{"jrockit_only_JRE", u"only_JRE", u"jrockit", "5", "5"},
                    RootCase{"ibm", u"", u"ibm", "7", "7"}),
    [](const testing::TestParamInfo<RootCase>& info) { return info.param.name; });

// A vendor row as "<vendor key>\<JDK, JRE or name> <VM>", e.g. "Semeru\JDK openj9".
std::string VendorRowName(const RegistryRoot& root) {
  // substr(9) relies on every vendor key starting with the nine characters of Software\, and
  // pop_back relies on it ending in a backslash.
  Text key = Text(root.key).substr(9);  // after "Software\"
  key.pop_back();
  Text entry = root.entryKey;
  // Only the entry key's first component is appended. When it has no backslash, find gives npos
  // and substr keeps the whole entry; an empty entry appends nothing, not even the space.
  Text name = key + (entry.empty() ? Text() : u" " + entry.substr(0, entry.find(u'\\')));
  // Each char16_t is converted to char one by one, so only plain ASCII names come through intact.
  return std::string(name.begin(), name.end());
}

struct VendorRootCase {
  const char* name;
  const char16_t* jvmSource;
  const char16_t* vmProvider;
  // Names from VendorRowName, in kVendorRoots order.
  std::vector<std::string> searched;
  std::vector<std::string> preferred;  // of a kit and of a runtime, for rows of either kind
};

class VendorRootSelectionTest : public testing::TestWithParam<VendorRootCase> {};

// HotSpot builds are JavaSoft-kind runtimes and OpenJ9 builds IBM-kind; JDK and JRE keys are
// the two kinds, and a Zulu or Liberica entry is whichever its home shows.
TEST_P(VendorRootSelectionTest, SearchesVendorRowsAsTheirVmAndKind) {
  SearchPolicy policy = PolicyFor(GetParam().jvmSource, GetParam().vmProvider);
  std::vector<std::string> searched, preferred;
  for (const RegistryRoot& root : kVendorRoots) {
    if (IsRootSearched(root, policy)) searched.push_back(VendorRowName(root));
    // A row of either kind is judged once per kind and named with a kit or jre suffix. It counts
    // only when that kind is both searched and preferred, so a row can be searched yet add just
    // one of the two names.
    if (root.kind == RuntimeKind::Either) {
      for (RuntimeKind kind : {RuntimeKind::Jdk, RuntimeKind::Jre}) {
        if (IsSearched(root.vendor, kind, policy) && IsPreferred(root.vendor, kind, policy)) {
          preferred.push_back(VendorRowName(root) + (kind == RuntimeKind::Jdk ? " kit" : " jre"));
        }
      }
    } else if (IsPreferred(root.vendor, root.kind, policy)) {
      preferred.push_back(VendorRowName(root));
    }
  }
  EXPECT_EQ(searched, GetParam().searched);
  EXPECT_EQ(preferred, GetParam().preferred);
}

// Every HotSpot row in table order, which is what the defaults search.
const std::vector<std::string> kHotSpotRows = {
    "Eclipse Adoptium\\JDK hotspot",   "Eclipse Adoptium\\JRE hotspot",
    "Eclipse Foundation\\JDK hotspot", "Eclipse Foundation\\JRE hotspot",
    "AdoptOpenJDK\\JDK hotspot",       "AdoptOpenJDK\\JRE hotspot",
    "Microsoft\\JDK hotspot",          "Azul Systems\\Zulu",
    "BellSoft\\Liberica"};
// The OpenJ9 rows in table order, which are searched and preferred only under the ibm provider.
const std::vector<std::string> kOpenJ9Rows = {
    "Eclipse Adoptium\\JDK openj9", "Eclipse Adoptium\\JRE openj9", "AdoptOpenJDK\\JDK openj9",
    "AdoptOpenJDK\\JRE openj9",     "Semeru\\JDK openj9",           "Semeru\\JRE openj9"};

// By default all HotSpot rows are searched and preferred, with Zulu and Liberica preferred as both
// kinds. only_JRE keeps the JRE keys and the either-kind rows but prefers only their jre side.
// jrockit reads no vendor row. JDK is not a recognised source word, so the last row reads none
// even with provider any.
INSTANTIATE_TEST_SUITE_P(
    Cases, VendorRootSelectionTest,
    testing::Values(
        VendorRootCase{"defaults_hotspot_only", u"", u"", kHotSpotRows,
                       {"Eclipse Adoptium\\JDK hotspot", "Eclipse Adoptium\\JRE hotspot",
                        "Eclipse Foundation\\JDK hotspot", "Eclipse Foundation\\JRE hotspot",
                        "AdoptOpenJDK\\JDK hotspot", "AdoptOpenJDK\\JRE hotspot",
                        "Microsoft\\JDK hotspot", "Azul Systems\\Zulu kit",
                        "Azul Systems\\Zulu jre", "BellSoft\\Liberica kit",
                        "BellSoft\\Liberica jre"}},
        VendorRootCase{"only_JRE_reads_runtime_keys_and_either_kind",
                       u"only_JRE",
                       u"",
                       {"Eclipse Adoptium\\JRE hotspot", "Eclipse Foundation\\JRE hotspot",
                        "AdoptOpenJDK\\JRE hotspot", "Azul Systems\\Zulu",
                        "BellSoft\\Liberica"},
                       {"Eclipse Adoptium\\JRE hotspot", "Eclipse Foundation\\JRE hotspot",
                        "AdoptOpenJDK\\JRE hotspot", "Azul Systems\\Zulu jre",
                        "BellSoft\\Liberica jre"}},
        VendorRootCase{"ibm_reads_openj9_builds_only", u"", u"ibm", kOpenJ9Rows, kOpenJ9Rows},
        VendorRootCase{"jrockit_reads_none", u"", u"jrockit", {}, {}},
        VendorRootCase{"unrecognised_source_reads_none", u"JDK", u"any", {}, {}}),
    [](const testing::TestParamInfo<VendorRootCase>& info) { return info.param.name; });

struct ProbeCase {
  const char* name;
  // Subtract one to index kRegistryRoots.
  int root;  // 1-based, as in the table
  JvmType configured;
  JvmType probed;
};

class EntryProbeTypeTest : public testing::TestWithParam<ProbeCase> {};

// Only root 4 turns FavorServer into Any. A strict Server passes through there, and roots 2 and 5
// keep FavorServer.
TEST_P(EntryProbeTypeTest, DropsServerPreferenceOnlyForTheJavaSoftRuntimeRoot) {
  EXPECT_EQ(EntryProbeType(kRegistryRoots[GetParam().root - 1], GetParam().configured),
            GetParam().probed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EntryProbeTypeTest,
    testing::Values(ProbeCase{"root4_favor_server", 4, JvmType::FavorServer, JvmType::Any},
                    ProbeCase{"root4_server", 4, JvmType::Server, JvmType::Server},
                    ProbeCase{"root2_favor_server", 2, JvmType::FavorServer,
                              JvmType::FavorServer},
                    ProbeCase{"root5_favor_server", 5, JvmType::FavorServer,
                              JvmType::FavorServer}),
    [](const testing::TestParamInfo<ProbeCase>& info) { return info.param.name; });

// Builds little-endian UTF-16 with the low byte first, so u'C' becomes 0x43 then 0x00. No
// terminator is added, which is why rows append u'\0' themselves.
std::vector<uint8_t> Utf16Bytes(const Text& text) {
  std::vector<uint8_t> bytes;
  for (char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

struct HomeCase {
  const char* name;
  // Raw bytes of a registry value, decoded by HomeFromValue for the root at 1-based position root.
  std::vector<uint8_t> bytes;
  int root;
  Text home;
};

class HomeFromValueTest : public testing::TestWithParam<HomeCase> {};

TEST_P(HomeFromValueTest, TakesTextToFirstNulWithTrailingBackslash) {
  EXPECT_EQ(HomeFromValue(GetParam().bytes, kRegistryRoots[GetParam().root - 1]),
            GetParam().home);
}

// Text is read up to the first NUL and one backslash is ensured at the end. Roots 3 and 6 also add
// jre\, while root 1 leaves a JDK folder alone. An odd last byte is dropped, a bare NUL gives just
// a backslash, and a control character or non-ASCII letter is kept as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, HomeFromValueTest,
    testing::Values(
        HomeCase{"terminated_string", Utf16Bytes(Text(u"C:\\Java\\jre8") + u'\0'), 4,
                 u"C:\\Java\\jre8\\"},
        HomeCase{"trailing_backslash_kept_once", Utf16Bytes(Text(u"C:\\Java\\") + u'\0'), 2,
                 u"C:\\Java\\"},
        HomeCase{"without_nul", Utf16Bytes(u"C:\\Java"), 1, u"C:\\Java\\"},
        HomeCase{"cut_at_inner_nul", Utf16Bytes(Text(u"C:\\A") + u'\0' + u"B"), 1, u"C:\\A\\"},
        HomeCase{"development_kit", Utf16Bytes(Text(u"C:\\JDK") + u'\0'), 3, u"C:\\JDK\\jre\\"},
        HomeCase{"jrockit_kit_with_backslash", Utf16Bytes(Text(u"C:\\JRockit\\") + u'\0'), 6,
                 u"C:\\JRockit\\jre\\"},
        HomeCase{"javasoft_jdk_unchanged", Utf16Bytes(Text(u"C:\\JDK") + u'\0'), 1,
                 u"C:\\JDK\\"},
        HomeCase{"odd_last_byte_dropped", {'C', 0, ':', 0, 'X'}, 1, u"C:\\"},
        HomeCase{"empty_string", {0, 0}, 7, u"\\"},
        HomeCase{"not_text", {1, 0, 0, 0}, 4, u"\x01\\"},
        HomeCase{"non_ascii", Utf16Bytes(u"C:\\J\u00e4v\u0101"), 4, u"C:\\J\u00e4v\u0101\\"}),
    [](const testing::TestParamInfo<HomeCase>& info) { return info.param.name; });

// Today's kits hold their runtime themselves: no "jre\\" below them; and the home value sits
// in the layout's own key below the version sub-key.
TEST(VendorEntryTest, KitHomeIsTheKitAndItsKeyIsTheLayouts) {
  for (const RegistryRoot& root : kVendorRoots) {
    EXPECT_EQ(HomeFromValue(Utf16Bytes(Text(u"C:\\jdk-17") + u'\0'), root), u"C:\\jdk-17\\");
  }
  RuntimeCandidate temurin{VersionNumber{}, Text(), false, false, &kVendorRoots[0], u"17.0.9.9"};
  EXPECT_EQ(EntryKeyBelowRoot(temurin), u"17.0.9.9\\hotspot\\MSI");
  RuntimeCandidate zulu{VersionNumber{}, Text(), false, false, &kVendorRoots[13], u"zulu-17"};
  EXPECT_EQ(EntryKeyBelowRoot(zulu), u"zulu-17");
  RuntimeCandidate classic{VersionNumber{}, Text(), false, false, &kRegistryRoots[3], u"1.8"};
  EXPECT_EQ(EntryKeyBelowRoot(classic), u"1.8");
}

struct AdmissionCase {
  const char* name;
  Text version, minimum, maximum;
  bool admitted;
};

class VersionAdmissionTest : public testing::TestWithParam<AdmissionCase> {};

TEST_P(VersionAdmissionTest, AdmitsBetweenInclusiveBounds) {
  const AdmissionCase& c = GetParam();
  // ParseVersion's second argument fills the components the text leaves open. As a maximum, 1.8
  // becomes 1.8 with both later parts unbounded, so 1.8.0_201 is inside it. Yet an empty maximum
  // rejects 1.8, while the non-version text latest is admitted against it.
  EXPECT_EQ(IsVersionAdmitted(ParseVersion(c.version, 0), ParseVersion(c.minimum, 0),
                              ParseVersion(c.maximum, kVersionUnbounded)),
            c.admitted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VersionAdmissionTest,
    testing::Values(AdmissionCase{"lower_bound", u"1.6", u"1.6", u"1.8", true},
                    AdmissionCase{"update_inside_upper_bound", u"1.8.0_201", u"1.6", u"1.8",
                                  true},
                    AdmissionCase{"below", u"1.5.0_22", u"1.6", u"1.8", false},
                    AdmissionCase{"above", u"9.0.4", u"1.6", u"1.8", false},
                    AdmissionCase{"maximum_absent", u"1.8", u"", u"", false},
                    AdmissionCase{"not_a_version_with_maximum_absent", u"latest", u"", u"",
                                  true}),
    [](const testing::TestParamInfo<AdmissionCase>& info) { return info.param.name; });

RuntimeCandidate Candidate(const Text& version, const Text& home, bool server = false,
                           bool preferred = false) {
  // Fields after preferred keep their defaults, so there is no root and machine is whatever
  // RuntimeCandidate initialises it to.
  return RuntimeCandidate{ParseVersion(version, 0), home, server, preferred};
}

RuntimeCandidate OfMachine(const Text& version, const Text& home, uint16_t machine) {
  RuntimeCandidate candidate = Candidate(version, home);
  // Only machine differs from a plain candidate, so ties on version can test the machine rule.
  candidate.machine = machine;
  return candidate;
}

// Orders are compared through the home texts, which the rows use as labels.
TextList Homes(const std::vector<RuntimeCandidate>& list) {
  TextList homes;
  for (const RuntimeCandidate& c : list) homes.push_back(c.home);
  return homes;
}

struct RankCase {
  const char* name;
  bool favorSource;
  JvmType type;
  std::vector<RuntimeCandidate> collected;
  TextList ranked;  // homes, best first
  // 0 means no machine preference, as the last rank row shows.
  uint16_t preferredMachine = 0;
};

class RankCandidatesTest : public testing::TestWithParam<RankCase> {};

TEST_P(RankCandidatesTest, OrdersByPreferenceServerAndVersion) {
  std::vector<RuntimeCandidate> list = GetParam().collected;
  // The list is reordered in place.
  RankCandidates(list, GetParam().favorSource, GetParam().type, GetParam().preferredMachine);
  EXPECT_EQ(Homes(list), GetParam().ranked);
}

// The keys in order are: preferred (only with favorSource), then server (only under FavorServer,
// not Server), then newest version. A machine equal to preferredMachine only breaks ties on those,
// and remaining ties keep collection order. So 1.8 and 1.8.0 tie and stay in place, while
// 1.8.0_201 outranks 1.8.
INSTANTIATE_TEST_SUITE_P(
    Cases, RankCandidatesTest,
    testing::Values(
        RankCase{"newest_first",
                 true,
                 JvmType::Any,
                 {Candidate(u"1.7.0_80", u"a"), Candidate(u"11.0.2", u"b"),
                  Candidate(u"1.8.0_201", u"c")},
                 {u"b", u"c", u"a"}},
        RankCase{"preferred_above_newer",
                 true,
                 JvmType::Any,
                 {Candidate(u"17", u"jdk"), Candidate(u"1.8", u"jre", false, true)},
                 {u"jre", u"jdk"}},
        RankCase{"preference_ignored_without_favor_source",
                 false,
                 JvmType::Any,
                 {Candidate(u"1.8", u"jre", false, true), Candidate(u"17", u"jdk")},
                 {u"jdk", u"jre"}},
        RankCase{"server_above_newer_under_favor_server",
                 true,
                 JvmType::FavorServer,
                 {Candidate(u"17", u"client"), Candidate(u"1.8", u"server", true)},
                 {u"server", u"client"}},
        RankCase{"server_ignored_otherwise",
                 true,
                 JvmType::Server,
                 {Candidate(u"1.8", u"server", true), Candidate(u"17", u"client")},
                 {u"client", u"server"}},
        RankCase{"preference_before_server",
                 true,
                 JvmType::FavorServer,
                 {Candidate(u"17", u"server", true), Candidate(u"1.8", u"preferred", false, true)},
                 {u"preferred", u"server"}},
        RankCase{"equal_keys_keep_collection_order",
                 true,
                 JvmType::Any,
                 {Candidate(u"1.8", u"first"), Candidate(u"11", u"newest"),
                  Candidate(u"1.8.0", u"second"), Candidate(u"1.8", u"third")},
                 {u"newest", u"first", u"second", u"third"}},
        RankCase{"two_sub_keys_for_one_folder",
                 true,
                 JvmType::Any,
                 {Candidate(u"1.8", u"same"), Candidate(u"1.8.0_201", u"same201")},
                 {u"same201", u"same"}},
        RankCase{"empty", true, JvmType::Any, {}, {}},
        RankCase{"native_machine_wins_a_tie",
                 true,
                 JvmType::Any,
                 {OfMachine(u"17", u"x64", 0x8664), OfMachine(u"17", u"arm64", 0xAA64),
                  OfMachine(u"17", u"unread", 0)},
                 {u"arm64", u"x64", u"unread"},
                 0xAA64},
        RankCase{"native_machine_below_a_newer_version",
                 true,
                 JvmType::Any,
                 {OfMachine(u"17", u"arm64", 0xAA64), OfMachine(u"21", u"x64", 0x8664)},
                 {u"x64", u"arm64"},
                 0xAA64},
        RankCase{"machine_ignored_without_a_preference",
                 true,
                 JvmType::Any,
                 {OfMachine(u"17", u"x64", 0x8664), OfMachine(u"17", u"arm64", 0xAA64)},
                 {u"x64", u"arm64"}}),
    [](const testing::TestParamInfo<RankCase>& info) { return info.param.name; });

// The order is defined by an adjacent-exchange sort of n passes that swaps neighbours only
// when the later one ranks strictly higher; the ranking must give exactly that order.
void AdjacentExchangeRank(std::vector<RuntimeCandidate>& list, bool favorSource, JvmType type) {
  // Tuples compare left to right with false below true, so a set flag outranks any version, and
  // the version parts decide only between equal flags.
  auto key = [&](const RuntimeCandidate& c) {
    return std::make_tuple(favorSource && c.preferred, type == JvmType::FavorServer && c.server,
                           c.version.first, c.version.second, c.version.third, c.version.fourth);
  };
  // Each pass moves a higher key ahead of a lower neighbour and never swaps equal keys. After as
  // many passes as there are entries, the list is sorted best first, with ties in their original
  // order.
  for (size_t pass = 0; pass < list.size(); ++pass) {
    for (size_t i = 0; i + 1 < list.size(); ++i) {
      if (key(list[i + 1]) > key(list[i])) std::swap(list[i], list[i + 1]);
    }
  }
}

TEST(RankCandidatesTest, EqualsAdjacentExchangeOrder) {
  // The fixed seed makes each round repeatable, and a count of 0 to 39 includes empty and
  // one-entry lists.
  std::mt19937 random(20240611);
  for (int round = 0; round < 300; ++round) {
    std::vector<RuntimeCandidate> list;
    size_t count = random() % 40;
    for (size_t i = 0; i < count; ++i) {
      // Few distinct versions and flags, so that many keys tie.
      VersionNumber version{1, static_cast<int32_t>(random() % 3 + 6), 0,
                            static_cast<int32_t>(random() % 3)};
      // Each home is the entry's index as decimal text, so a mismatch shows which positions moved.
      list.push_back(RuntimeCandidate{version, DecimalText(static_cast<long long>(i)),
                                      random() % 2 == 0, random() % 2 == 0});
    }
    // Across every six rounds, favorSource and FavorServer occur in all four combinations.
    bool favorSource = round % 2 == 0;
    JvmType type = round % 3 == 0 ? JvmType::FavorServer : JvmType::Any;
    std::vector<RuntimeCandidate> expected = list;
    AdjacentExchangeRank(expected, favorSource, type);
    RankCandidates(list, favorSource, type);
    // ASSERT stops the test at the first differing round and reports its number.
    ASSERT_EQ(Homes(list), Homes(expected)) << "round " << round;
  }
}

std::vector<RuntimeCandidate> RankedList() {
  // Already in rank order, newest first, with labels short enough to read in the expected asked
  // lists.
  return {Candidate(u"11.0.2", u"11"), Candidate(u"1.8.0_201", u"8u201"),
          Candidate(u"1.8.0_192", u"8u192"), Candidate(u"1.7.0_80", u"7")};
}

// Passes every candidate except those named, and notes which it was asked about.
struct CheckLog {
  // Homes whose check fails.
  TextList failing;
  // Each home checked, in call order, repeats included.
  TextList asked;
  CandidateCheck Check() {
    // The closure captures this, so the log must outlive every call of the returned check.
    return [this](RuntimeCandidate& candidate) {
      asked.push_back(candidate.home);
      return std::find(failing.begin(), failing.end(), candidate.home) == failing.end();
    };
  }
};

struct ChoiceCase {
  const char* name;
  TextList preferredVersions;
  TextList failing;       // candidates whose entries hold no runtime library
  const char16_t* chosen;  // home of the chosen candidate, null for none
  TextList asked;         // candidates checked, in order
};

class ChooseCandidateTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseCandidateTest, TakesEarliestMatchingPreferenceElseTopCheckingOnlyWhatItNeeds) {
  std::vector<RuntimeCandidate> ranked = RankedList();
  // asked starts empty, so afterwards it holds only what this choice checked.
  CheckLog log{GetParam().failing, {}};
  const RuntimeCandidate* chosen = ChooseCandidate(ranked, GetParam().preferredVersions,
                                                   log.Check());
  if (GetParam().chosen == nullptr) {
    EXPECT_EQ(chosen, nullptr);
  } else {
    // ASSERT stops before chosen is dereferenced when it is null.
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->home, GetParam().chosen);
  }
  EXPECT_EQ(log.asked, GetParam().asked);
}

// Preferences are tried in list order, and each takes the best-ranked passing candidate it
// matches: 1.8 matches both updates, and 1.8.0_192 only one. An empty entry or no match at all
// falls to the top. A failed check moves to the next match, then the next preference, then the
// rest by rank, and no candidate is checked twice, as each_checked_once and none_passes show.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseCandidateTest,
    testing::Values(
        ChoiceCase{"no_preference", {}, {}, u"11", {u"11"}},
        ChoiceCase{"earliest_entry_wins", {u"1.7", u"1.8"}, {}, u"7", {u"7"}},
        ChoiceCase{"best_ranked_match_of_a_family", {u"1.8"}, {}, u"8u201", {u"8u201"}},
        ChoiceCase{"exact_update", {u"1.8.0_192"}, {}, u"8u192", {u"8u192"}},
        ChoiceCase{"unmatched_falls_back_to_top", {u"1.6"}, {}, u"11", {u"11"}},
        ChoiceCase{"unmatched_then_matched", {u"1.6", u"1.7"}, {}, u"7", {u"7"}},
        ChoiceCase{"empty_entry_matches_top", {u"", u"1.7"}, {}, u"11", {u"11"}},
        ChoiceCase{"failing_top_gives_the_next", {}, {u"11"}, u"8u201", {u"11", u"8u201"}},
        ChoiceCase{"failing_member_of_a_family", {u"1.8"}, {u"8u201"}, u"8u192",
                   {u"8u201", u"8u192"}},
        ChoiceCase{"preference_without_a_passing_match_moves_on", {u"1.7", u"1.8"}, {u"7"},
                   u"8u201", {u"7", u"8u201"}},
        ChoiceCase{"each_checked_once", {u"1.8", u"1.8.0_201"}, {u"8u201", u"8u192"}, u"11",
                   {u"8u201", u"8u192", u"11"}},
        ChoiceCase{"none_passes", {u"1.8"}, {u"11", u"8u201", u"8u192", u"7"}, nullptr,
                   {u"8u201", u"8u192", u"11", u"7"}}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

TEST(ChooseCandidateTest, EmptyListChoosesNothing) {
  std::vector<RuntimeCandidate> none;
  CheckLog log;
  // With nothing ranked, no preference can match and nothing is chosen.
  EXPECT_EQ(ChooseCandidate(none, {u"1.8"}, log.Check()), nullptr);
}

// Checking lazily must choose what checking every candidate first, then choosing among those
// that pass, chooses.
TEST(ChooseCandidateTest, EqualsChoosingAmongCandidatesCheckedFirst) {
  std::mt19937 random(7321);
  // Patterns include a partial update 1.8.0_2 and an empty entry, which matches the top.
  const Text patterns[] = {u"1.6", u"1.7", u"1.8", u"1.8.0_2", u"", u"9"};
  for (int round = 0; round < 300; ++round) {
    std::vector<RuntimeCandidate> ranked;
    TextList failing;
    // Up to eleven candidates in generation order, unranked, with majors 1.6 to 1.9 and about a
    // third of them failing.
    for (size_t i = 0, count = random() % 12; i < count; ++i) {
      VersionNumber version{1, static_cast<int32_t>(random() % 4 + 6), 0,
                            static_cast<int32_t>(random() % 3)};
      Text home = DecimalText(static_cast<long long>(i));
      ranked.push_back(RuntimeCandidate{version, home});
      if (random() % 3 == 0) failing.push_back(home);
    }
    TextList preferences;
    for (size_t i = 0, count = random() % 3; i < count; ++i) {
      preferences.push_back(patterns[random() % std::size(patterns)]);
    }
    CheckLog log{failing, {}};
    std::vector<RuntimeCandidate> passing;
    // The eager way checks every candidate first and keeps only those that pass.
    for (RuntimeCandidate& candidate : ranked) {
      if (log.Check()(candidate)) passing.push_back(candidate);
    }
    // This log names no failures, so every candidate in passing is accepted again.
    CheckLog all;
    const RuntimeCandidate* eager = ChooseCandidate(passing, preferences, all.Check());
    CheckLog lazyLog{failing, {}};
    const RuntimeCandidate* lazy = ChooseCandidate(ranked, preferences, lazyLog.Check());
    // Either both choices are null or both name the same home.
    ASSERT_EQ(lazy == nullptr, eager == nullptr) << "round " << round;
    if (lazy) ASSERT_EQ(lazy->home, eager->home) << "round " << round;
  }
}

}  // namespace
