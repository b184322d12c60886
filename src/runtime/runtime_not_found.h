// The last step of the runtime search: asking the user for an installed runtime's folder, and
// remembering the folder picked.
#pragma once

#include "config/launcher_settings.h"
#include "core/text.h"
#include "runtime/runtime_search.h"
#include "runtime/search_policy.h"

// Shows the runtime-not-found dialog. True after OK, with the picked runtime in `choice` and
// its folder remembered as JRE Path; false after Cancel. Where the dialog cannot be shown its
// message is printed as an error and the answer is false. `executablePath` is the launcher's
// own path, which names its settings files.
bool AskForRuntime(const LauncherSettings& settings, const SearchPolicy& policy,
                   const Text& executablePath, RuntimeChoice& choice);

// Message 206 (a server VM is required) or 207, naming the versions that fit.
Text RuntimeNotFoundMessage(const SearchPolicy& policy);

// The runtime library of a picked folder (ending with a backslash) when this launcher, or a
// companion configured, can load it; empty otherwise. Remembering a library that cannot be
// loaded would fail every later start the same way without asking again.
Text UsableRuntimeLibrary(const Text& folder, JvmType type, const LauncherSettings& settings);

// Takes the runtime library the user's folder holds, and writes the folder (ending with a
// backslash) as JRE Path where the next start reads it: the per-user settings files, or in
// service mode the settings files beside the executables; the companion's too when there is
// one. A write that fails is reported, and this start still runs with the runtime.
void AcceptRuntimeFolder(const LauncherSettings& settings, const Text& executablePath,
                         const Text& folder, const Text& library, RuntimeChoice& choice);
