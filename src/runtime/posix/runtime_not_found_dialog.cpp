// The host build has no dialogs: when no runtime is found, its message is the report.
#include "reporting/messages.h"
#include "runtime/runtime_not_found.h"

bool AskForRuntime(const LauncherSettings&, const SearchPolicy& policy, const Text&,
                   RuntimeChoice&) {
  ReportError(RuntimeNotFoundMessage(policy));
  return false;
}
