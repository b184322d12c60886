// POSIX side of the event log: a foreground service's failures stay on its standard output,
// which its service manager (systemd's journal) already keeps.
#include "platform/event_log.h"

namespace os {

void WriteErrorEvents(const Text&, const TextList&) {}

}  // namespace os
