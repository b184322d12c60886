// Loading and formatting of the string-table messages, and where a start's failure lines go.
#pragma once

#include "core/format.h"
#include "core/text.h"
#include "reporting/message_ids.h"

// Where failures are shown. A start picks one before it reports anything (a console start
// keeps standard output; a windowless or service start would collect the lines or log them),
// and every layer reports through it without knowing which.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // One failure, as the string table words it, without the "Error: " frame, which is the
  // console's. May be called from any thread.
  virtual void Error(const Text& text) = 0;
};

// "Error: <text> \n" on standard output in one write: the sink of every start that picks none.
MessageSink& StandardOutputSink();
// Makes `sink` the destination of every later report; it must outlive them.
void UseMessageSink(MessageSink& sink);
// Makes `copy` receive every later report as well, after the start's sink, whichever sink
// that is (null: none, as at the start). It must outlive the reports it receives.
void UseMessageCopy(MessageSink* copy);

// The string-table entry, or the empty text when the table has none.
Text LoadMessage(int id);
Text FormatMessageId(int id, std::initializer_list<FormatArgument> arguments);
// Hands one failure to the start's sink.
void ReportError(const Text& text);
void ReportFormattedError(const Text& format, std::initializer_list<FormatArgument> arguments);

// The text at a position of a string-table block: each position holds a length-prefixed
// UTF-16 text. A block cut short yields the empty text rather than a read past its end.
Text StringFromTableBlock(std::u16string_view block, unsigned position);
