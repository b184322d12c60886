// Failure lines for the system's event log, under a source name that is learned late: a
// service learns its name only when the manager starts it, and preparing may have failed
// before that.
#pragma once

#include "core/text.h"
#include "platform/lock.h"
#include "reporting/messages.h"

class EventLogSink final : public MessageSink {
 public:
  // Each line as the string table words it, without the console's "Error: " frame: kept
  // until the source is named, written at once afterwards.
  void Error(const Text& text) override;
  // Writes the kept lines under `source`, and every later line too.
  void NameSource(const Text& source);

 private:
  // Lines from several threads reach the log whole and in the order they were reported.
  os::Lock lock_;
  bool named_ = false;
  Text source_;
  TextList kept_;
};
