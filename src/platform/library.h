// Loading the Java runtime library and finding its entry points, and the order in which the
// process looks for the libraries it loads.
#pragma once

#include <cstdint>

#include "core/text.h"

namespace os {

// Why a load or a lookup failed: the system's error code, never 0, and, where the loader
// explains itself in words (the POSIX loader, whose text names the file), those words.
struct LibraryFailure {
  uint32_t code = 0;
  Text reason;
};

// From here on, libraries loaded by bare name are never looked for in the working folder,
// which whoever starts the launcher may control. The launcher's folder (the vendor's), the
// system folders and PATH keep their places. Called at the start, before anything is loaded by
// name. Nothing to do on POSIX.
void RestrictLibrarySearch();

// Loads the library for the rest of the process's life: a Java VM cannot be unloaded, so no
// owner ever releases it. Its own imports are looked for in its folder, then the
// `dependencyFolder`, the system folders and PATH, never beside the launcher or in the working
// folder; the `dependencyFolder` stays searched afterwards, since the VM loads its own
// libraries by full path later and their imports lie there too.
bool LoadLibraryForGood(const Text& path, const Text& dependencyFolder, void*& library,
                        LibraryFailure& failure);
// The address of an exported symbol.
bool LibrarySymbol(void* library, const char* name, void*& symbol, LibraryFailure& failure);

}  // namespace os
