// Error events in the Windows Application log.
#include "platform/event_log.h"

#include "platform/win32/advapi32.h"
#include "platform/win32/unique_handle.h"

namespace os {

// The source needs no registration: without a message file of its own the event viewer shows
// the event's text after a note that the description of event 0 is missing.
void WriteErrorEvents(const Text& source, const TextList& lines) {
  if (lines.empty()) return;
  const Advapi32* api = Advapi();
  if (!api) return;
  EventSource log(api->RegisterEventSourceW(nullptr, Wide(source)));
  if (!log) return;
  for (const Text& line : lines) {
    const wchar_t* strings[] = {Wide(line)};
    api->ReportEventW(log.Get(), EVENTLOG_ERROR_TYPE, 0, 0, nullptr, 1, 0, strings, nullptr);
  }
}

}  // namespace os
