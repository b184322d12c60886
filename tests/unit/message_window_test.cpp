// The text of a windowless start's message window, collected from its failures.
#include "ui/message_window.h"

#include <gtest/gtest.h>

namespace {

struct CollectCase {
  const char* name;
  TextList failures;
  Text expected;
};

class MessageWindowTextTest : public testing::TestWithParam<CollectCase> {};

TEST_P(MessageWindowTextTest, OneLinePerFailureWithoutTheFrame) {
  MessageWindowSink sink;
  for (const Text& failure : GetParam().failures) sink.Error(failure);
  EXPECT_EQ(sink.TakeCollected(), GetParam().expected);
  // Taken once: a later show has only newer failures.
  EXPECT_EQ(sink.TakeCollected(), u"");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageWindowTextTest,
    testing::Values(
        CollectCase{"none", {}, u""},
        CollectCase{"one", {u"Main class tidak ditetapkan di file INI."},
                    u"Main class tidak ditetapkan di file INI."},
        CollectCase{"own_line_feed_dropped_inner_kept",
                    {u"Pengecualian JNI: gagal membuat VM Java\nAlasan: memori tidak cukup.\n",
                     u"Tidak dapat menemukan main class demo.Main.\r\n"},
                    u"Pengecualian JNI: gagal membuat VM Java\nAlasan: memori tidak cukup.\n"
                    u"Tidak dapat menemukan main class demo.Main."},
        // A message missing from the table still tells that something failed.
        CollectCase{"empty_text", {u""}, u" "},
        CollectCase{"empty_then_text", {u"\n", u"b"}, u" \nb"}),
    [](const testing::TestParamInfo<CollectCase>& info) { return info.param.name; });

TEST(MessageWindowSinkTest, ReportsReachTheSinkInUse) {
  MessageWindowSink sink;
  UseMessageSink(sink);
  ReportError(u"first");
  ReportFormattedError(u"second %d", {7});
  UseMessageSink(StandardOutputSink());
  EXPECT_EQ(sink.TakeCollected(), u"first\nsecond 7");
}

}  // namespace
