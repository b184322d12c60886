// The host build has no windows; its starts always have standard output for their failures.
#include "ui/message_window.h"

void ShowErrorMessage(const Text&, const Text&) {}
