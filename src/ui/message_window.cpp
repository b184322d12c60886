// Collecting a windowless start's failures into the text of its one message window.
#include "ui/message_window.h"

void MessageWindowSink::Error(const Text& text) {
  size_t end = text.find_last_not_of(u"\r\n");
  Text line = end == Text::npos ? Text() : text.substr(0, end + 1);
  os::LockHolder hold(lock_);
  if (!collected_.empty()) collected_ += u'\n';
  // A failure whose text is empty still shows as a line of its own.
  collected_ += line.empty() ? Text(u" ") : line;
}

Text MessageWindowSink::TakeCollected() {
  os::LockHolder hold(lock_);
  Text taken;
  taken.swap(collected_);
  return taken;
}

void MessageWindowSink::ShowCollected(const Text& title) {
  Text text = TakeCollected();
  if (!text.empty()) ShowErrorMessage(title, text);
}
