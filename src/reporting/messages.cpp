// The string-table messages, the console's error frame, and the start's choice of sink.
#include "reporting/messages.h"

#include <atomic>

#include "platform/process.h"
#include "platform/resources.h"

// Each entry is one char16_t count followed by that many units, so the walk skips 1 + length per
// entry. For example, block {2,'h','i',0,1,'x'} at position 2 skips "hi" to offset 3, then the
// empty entry to offset 4, and returns "x". Since `at` stays below the size, the bound check
// cannot underflow.
Text StringFromTableBlock(std::u16string_view block, unsigned position) {
  size_t at = 0;
  for (unsigned index = 0; at < block.size(); ++index) {
    size_t length = block[at];
    if (length > block.size() - at - 1) return Text();
    if (index == position) return Text(block.substr(at + 1, length));
    at += 1 + length;
  }
  return Text();
}

Text LoadMessage(int id) {
  // A negative id would wrap to a huge unsigned number.
  if (id < 0) return Text();
  unsigned number = static_cast<unsigned>(id);
  // A block holds sixteen strings and is numbered from 1. For example, id 207 gives block 13 (207
  // / 16 + 1) and position 15 (207 % 16).
  return StringFromTableBlock(os::StringTableBlock(number / 16 + 1), number % 16);
}

Text FormatMessageId(int id, std::initializer_list<FormatArgument> arguments) {
  return FormatText(LoadMessage(id), arguments);
}

namespace {

class StandardOutput final : public MessageSink {
 public:
  void Error(const Text& text) override { os::WriteStandardOutput(u"Error: " + text + u" \n"); }
};

StandardOutput standardOutput;
// Stop threads and forwarding workers report too, so the choice is read atomically.
std::atomic<MessageSink*> currentSink{&standardOutput};
// Null means no copy is made.
std::atomic<MessageSink*> currentCopy{nullptr};

}  // namespace

MessageSink& StandardOutputSink() { return standardOutput; }

void UseMessageSink(MessageSink& sink) { currentSink.store(&sink); }

void UseMessageCopy(MessageSink* copy) { currentCopy.store(copy); }

void ReportError(const Text& text) {
  // The start's sink is always called before the copy.
  currentSink.load()->Error(text);
  if (MessageSink* copy = currentCopy.load()) copy->Error(text);
}

void ReportFormattedError(const Text& format, std::initializer_list<FormatArgument> arguments) {
  ReportError(FormatText(format, arguments));
}
