// The failures of a start that has nowhere to print them, shown together in one message window.
#pragma once

#include "core/text.h"
#include "platform/lock.h"
#include "reporting/messages.h"

// A windowed start from Explorer or a shortcut has neither console nor standard output: its
// failures are collected as they come, from any thread, and shown once, when the start ends,
// so that one failed start opens one window however many lines it reported.
class MessageWindowSink final : public MessageSink {
 public:
  void Error(const Text& text) override;
  // The window's text: the failures so far, one per line, without the console's frame and
  // without the line breaks a text brings at its end. They are forgotten, so a later call
  // has only newer ones.
  Text TakeCollected();
  // Shows the collected failures in one modal message window titled `title`; nothing when
  // there are none.
  void ShowCollected(const Text& title);

 private:
  os::Lock lock_;
  Text collected_;
};

// A modal message window with the error icon and OK, whose text Ctrl+C copies. Where nobody
// could see it (a service, a window station that is not visible, no window functions) nothing
// is shown and nothing waits.
void ShowErrorMessage(const Text& title, const Text& text);
