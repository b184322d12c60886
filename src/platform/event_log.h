// The system's event log, where a program without a visible output (a service) leaves its
// failures for an administrator. Windows writes to the Application log; POSIX has none.
#pragma once

#include "core/text.h"

namespace os {

// Writes each line as one error event under the event source `source`, in order. Nothing is
// reported when the log cannot be opened: the lines have gone to the start's output already.
void WriteErrorEvents(const Text& source, const TextList& lines);

}  // namespace os
