// The class-data cache's rules: options per runtime version, the user's own class-data
// options, the archive key, and the checks of an archive's head and trailer.
#include "jvm/class_data_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each parameterized suite here feeds a table of cases to one pure function and names every case
// through its name field, so a failure points at the case. Head and ArchiveTrailer build the
// inputs for the head and trailer checks, so those checks are exercised only on layouts these
// helpers produce.
struct UseCase {
  const char* name;
  VersionNumber version;
  bool usable;
  ArchiveUse expected;
};

class ChooseArchiveUseTest : public testing::TestWithParam<UseCase> {};

// The version goes through FeatureRelease before the choice. The cases pin the choice per release.
// 11 and 12 give None whether or not an archive is usable. 13 and 17 without a usable archive
// write one at exit. 17 and 18 with a usable one map it. 19 and 21 auto-create in both states.
TEST_P(ChooseArchiveUseTest, FollowsTheRuntimesFeatureRelease) {
  EXPECT_EQ(ChooseArchiveUse(FeatureRelease(GetParam().version), GetParam().usable),
            GetParam().expected);
}

// The all-zero version is the unknown case, and it must give None even though usable is true.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseArchiveUseTest,
    testing::Values(
        UseCase{"unknown", {0, 0, 0, 0}, true, ArchiveUse::None},
        UseCase{"legacy_8", {1, 8, 0, 392}, false, ArchiveUse::None},
        UseCase{"11", {11, 0, 2, 0}, false, ArchiveUse::None},
        UseCase{"12_with_archive", {12, 0, 2, 0}, true, ArchiveUse::None},
        UseCase{"13_without_archive", {13, 0, 0, 0}, false, ArchiveUse::WriteAtExit},
        UseCase{"17_without_archive", {17, 0, 9, 0}, false, ArchiveUse::WriteAtExit},
        UseCase{"17_with_archive", {17, 0, 9, 0}, true, ArchiveUse::Map},
        UseCase{"18_with_archive", {18, 0, 2, 0}, true, ArchiveUse::Map},
        UseCase{"19_without_archive", {19, 0, 0, 0}, false, ArchiveUse::AutoCreate},
        UseCase{"21_with_archive", {21, 0, 1, 0}, true, ArchiveUse::AutoCreate}),
    [](const testing::TestParamInfo<UseCase>& info) { return info.param.name; });

struct OptionsCase {
  const char* name;
  ArchiveUse use;
  TextList expected;
};

class ArchiveOptionsTest : public testing::TestWithParam<OptionsCase> {};

// Every use but None ends with -Xlog:cds*=off after the file option, and AutoCreate puts
// +AutoCreateSharedArchive before SharedArchiveFile. The list comparison checks this order as well
// as the contents.
TEST_P(ArchiveOptionsTest, NameTheFileAndSilenceTheArchiveLog) {
  EXPECT_EQ(ArchiveOptions(GetParam().use, u"/c/a.jsa"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveOptionsTest,
    testing::Values(
        OptionsCase{"none", ArchiveUse::None, {}},
        OptionsCase{"write_at_exit", ArchiveUse::WriteAtExit,
                    {u"-XX:ArchiveClassesAtExit=/c/a.jsa", u"-Xlog:cds*=off"}},
        OptionsCase{"map", ArchiveUse::Map,
                    {u"-XX:SharedArchiveFile=/c/a.jsa", u"-Xlog:cds*=off"}},
        OptionsCase{"auto_create", ArchiveUse::AutoCreate,
                    {u"-XX:+AutoCreateSharedArchive", u"-XX:SharedArchiveFile=/c/a.jsa",
                     u"-Xlog:cds*=off"}}),
    [](const testing::TestParamInfo<OptionsCase>& info) { return info.param.name; });

struct ParameterCase {
  const char* name;
  Text parameter;
  bool takes;
};

class TakesClassDataInHandTest : public testing::TestWithParam<ParameterCase> {};

// The option itself decides. -Xshare, the archive, dump, auto-create (both + and -), AOT cache and
// class list options count, while logging (even cds logging) and stack size do not. The last case
// shows that a -D property whose value merely contains -Xshare:off is not enough.
TEST_P(TakesClassDataInHandTest, OnlyClassDataOptionsCount) {
  EXPECT_EQ(TakesClassDataInHand(GetParam().parameter), GetParam().takes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TakesClassDataInHandTest,
    testing::Values(ParameterCase{"share_off", u"-Xshare:off", true},
                    ParameterCase{"own_archive", u"-XX:SharedArchiveFile=C:\\my.jsa", true},
                    ParameterCase{"own_dump", u"-XX:ArchiveClassesAtExit=x.jsa", true},
                    ParameterCase{"auto_create", u"-XX:+AutoCreateSharedArchive", true},
                    ParameterCase{"no_auto_create", u"-XX:-AutoCreateSharedArchive", true},
                    ParameterCase{"aot_cache", u"-XX:AOTCache=app.aot", true},
                    ParameterCase{"class_list", u"-XX:SharedClassListFile=c.lst", true},
                    ParameterCase{"user_log", u"-Xlog:class+load", false},
                    ParameterCase{"user_cds_log", u"-Xlog:cds", false},
                    ParameterCase{"stack", u"-Xss4m", false},
                    ParameterCase{"property_naming_it", u"-Dx=-Xshare:off", false}),
    [](const testing::TestParamInfo<ParameterCase>& info) { return info.param.name; });

// On a Windows host the .exe is dropped, and the space in "My Tool" is kept. On a POSIX host
// "tool.run" keeps its suffix. In these inputs the backslash separates the name from the folder
// for both hosts.
TEST(CacheFolderNameTest, IsTheExecutablesNameWithoutAWindowsExtension) {
  EXPECT_EQ(CacheFolderName(u"C:\\Apps\\My Tool.exe", kWindowsHost), u"My Tool");
  EXPECT_EQ(CacheFolderName(u"C:\\Apps\\tool64.exe", kWindowsHost), u"tool64");
  EXPECT_EQ(CacheFolderName(u"\\opt\\app\\tool", kPosixHost), u"tool");
  EXPECT_EQ(CacheFolderName(u"\\opt\\app\\tool.run", kPosixHost), u"tool.run");
}

// Adds all texts, then all numbers, to one ArchiveKey in the order given and returns its name, so
// two calls with equal lists must agree.
Text KeyName(std::initializer_list<Text> texts, std::initializer_list<uint64_t> numbers) {
  ArchiveKey key;
  for (const Text& text : texts) key.Add(text);
  for (uint64_t number : numbers) key.Add(number);
  return key.Name();
}

TEST(ArchiveKeyTest, EveryInputChangesTheName) {
  const Text base = KeyName({u"C:\\jre\\bin\\server\\jvm.dll", u"17.0.9.0", u"C:\\a.jar;"},
                            {4096, 77, 100, 88});
  // The name is always 16 lowercase hex digits, and the same inputs give the same name.
  EXPECT_EQ(base.size(), 16u);
  EXPECT_EQ(base.find_first_not_of(u"0123456789abcdef"), Text::npos);
  EXPECT_EQ(base, KeyName({u"C:\\jre\\bin\\server\\jvm.dll", u"17.0.9.0", u"C:\\a.jar;"},
                          {4096, 77, 100, 88}));
  // Each entry changes exactly one input of the base by a small step: the runtime folder, the
  // version, the class path, the first number or the last number. Each change must move the name.
  const Text changed[] = {
      KeyName({u"C:\\jre2\\bin\\server\\jvm.dll", u"17.0.9.0", u"C:\\a.jar;"}, {4096, 77, 100, 88}),
      KeyName({u"C:\\jre\\bin\\server\\jvm.dll", u"17.0.10.0", u"C:\\a.jar;"}, {4096, 77, 100, 88}),
      KeyName({u"C:\\jre\\bin\\server\\jvm.dll", u"17.0.9.0", u"C:\\b.jar;"}, {4096, 77, 100, 88}),
      KeyName({u"C:\\jre\\bin\\server\\jvm.dll", u"17.0.9.0", u"C:\\a.jar;"}, {4097, 77, 100, 88}),
      KeyName({u"C:\\jre\\bin\\server\\jvm.dll", u"17.0.9.0", u"C:\\a.jar;"}, {4096, 77, 100, 89}),
  };
  for (const Text& name : changed) EXPECT_NE(name, base);
}

TEST(ArchiveKeyTest, TextsKeepTheirBoundaries) {
  // "ab" then "c" and "a" then "bc" join to the same characters, so the key must record where each
  // text ends for these two names to differ.
  EXPECT_NE(KeyName({u"ab", u"c"}, {}), KeyName({u"a", u"bc"}, {}));
}

TEST(WritingFileTest, NamesItsProcessAndNothingElseDoes) {
  // The name is the key, a dot, the process ID in decimal and ".tmp". 4294967295 is the largest
  // uint32_t, so the ID must round-trip at the top of its range.
  const Text name = WritingFileName(u"0123456789abcdef", 4294967295u);
  EXPECT_EQ(name, u"0123456789abcdef.4294967295.tmp");
  uint32_t owner = 0;
  ASSERT_TRUE(WritingFileOwner(name, owner));
  EXPECT_EQ(owner, 4294967295u);
  // Another start's archive, a stranger's file, a cut or overlong ID: never taken for one.
  for (const Text& other : {Text(u"0123456789abcdef.jsa"), Text(u"0123456789abcdef..tmp"),
                            Text(u"0123456789abcdef.4294967296.tmp"),
                            Text(u"0123456789abcdeg.12.tmp"), Text(u"0123456789abcde.12.tmp"),
                            Text(u"0123456789abcdef.12a.tmp"), Text(u"0123456789abcdef.12.tm"),
                            Text(u"notes.12.tmp")}) {
    // 4294967296 is one past the uint32_t maximum, and the "deg" and 15-character keys fail the
    // 16-hex-digit form. The name is streamed so a failing case shows which input it was.
    EXPECT_FALSE(WritingFileOwner(other, owner)) << ToUtf8(other);
  }
}

// Builds kArchiveHeadSize zero bytes with magic little-endian in bytes 0 to 3 and format in bytes
// 8 to 11. For example, format 11 puts 0x0B at byte 8 and zeros at 9 to 11.
std::string Head(uint32_t magic, uint32_t format) {
  std::string head(kArchiveHeadSize, '\0');
  for (int i = 0; i < 4; ++i) {
    head[i] = static_cast<char>((magic >> (8 * i)) & 0xFF);
    head[8 + i] = static_cast<char>((format >> (8 * i)) & 0xFF);
  }
  return head;
}

TEST(ArchiveHeadTest, BaseArchiveGivesTheFormat) {
  uint32_t format = 0;
  // Only the first magic yields a format. A head cut to 11 bytes ends inside the format field, so
  // it is refused too.
  EXPECT_TRUE(BaseArchiveFormat(Head(0xf00baba2, 11), format));
  EXPECT_EQ(format, 11u);
  EXPECT_FALSE(BaseArchiveFormat(Head(0xf00baba8, 11), format));
  EXPECT_FALSE(BaseArchiveFormat(Head(0xf00baba2, 11).substr(0, 11), format));
}

struct HeadCase {
  const char* name;
  std::string head;
  bool dynamic;
};

class DynamicArchiveHeadTest : public testing::TestWithParam<HeadCase> {};

TEST_P(DynamicArchiveHeadTest, MatchesTheBaseArchivesFormat) {
  // The base format is given as 11, so a head counts as dynamic only with the other magic and
  // format 11. Format 19, the base magic, a head cut to 8 bytes (ending before the format field),
  // plain text and the empty string are all refused.
  EXPECT_EQ(IsDynamicArchiveHead(GetParam().head, 11), GetParam().dynamic);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DynamicArchiveHeadTest,
    testing::Values(HeadCase{"same_format", Head(0xf00baba8, 11), true},
                    HeadCase{"other_runtimes_format", Head(0xf00baba8, 19), false},
                    HeadCase{"base_archive", Head(0xf00baba2, 11), false},
                    HeadCase{"short", Head(0xf00baba8, 11).substr(0, 8), false},
                    HeadCase{"text", "hello, world", false},
                    HeadCase{"empty", "", false}),
    [](const testing::TestParamInfo<HeadCase>& info) { return info.param.name; });

struct TrailerCase {
  const char* name;
  std::string trailer;
  uint64_t fileSize;
  bool fits;
};

class ArchiveTrailerTest : public testing::TestWithParam<TrailerCase> {};

TEST_P(ArchiveTrailerTest, FitsOnlyItsOwnKeyAndWholeFile) {
  EXPECT_EQ(IsArchiveTrailer(GetParam().trailer, 0x1122334455667788ull, GetParam().fileSize),
            GetParam().fits);
}

// Built for a 4096-byte body, so it fits only a file of 4096 + kArchiveTrailerSize bytes with the
// same key.
const std::string kTrailer = ArchiveTrailer(0x1122334455667788ull, 4096);

// cut_short gives a file size smaller than the one the trailer records. no_mark replaces the first
// 8 bytes, short_read drops the first byte, and a trailer recorded for an empty body is refused
// even though the file size matches it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveTrailerTest,
    testing::Values(
        TrailerCase{"whole_file", kTrailer, 4096 + kArchiveTrailerSize, true},
        TrailerCase{"cut_short", kTrailer, 4000 + kArchiveTrailerSize, false},
        TrailerCase{"other_key", ArchiveTrailer(0x1122334455667789ull, 4096),
                    4096 + kArchiveTrailerSize, false},
        TrailerCase{"no_mark", "XORNCDS1" + kTrailer.substr(8), 4096 + kArchiveTrailerSize,
                    false},
        TrailerCase{"short_read", kTrailer.substr(1), 4096 + kArchiveTrailerSize, false},
        TrailerCase{"file_no_larger_than_a_trailer", ArchiveTrailer(0x1122334455667788ull, 0),
                    kArchiveTrailerSize, false}),
    [](const testing::TestParamInfo<TrailerCase>& info) { return info.param.name; });

}  // namespace
