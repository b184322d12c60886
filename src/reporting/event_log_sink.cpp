// Failure lines kept until the event log's source is known, then written there.
#include "reporting/event_log_sink.h"

#include "platform/event_log.h"

void EventLogSink::Error(const Text& text) {
  os::LockHolder hold(lock_);
  if (named_) {
    os::WriteErrorEvents(source_, {text});
  } else {
    kept_.push_back(text);
  }
}

void EventLogSink::NameSource(const Text& source) {
  os::LockHolder hold(lock_);
  if (named_) return;
  named_ = true;
  source_ = source;
  os::WriteErrorEvents(source_, kept_);
  kept_.clear();
}
