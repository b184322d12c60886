// POSIX side of the runtime library loading.
#include "platform/library.h"

#include <dlfcn.h>
#include <errno.h>

#include "platform/posix/posix_paths.h"

namespace os {

namespace {

// dlopen and dlsym set no errno: their reason is dlerror's text alone, and the code only
// tells the kind of failure.
bool Failed(uint32_t code, LibraryFailure& failure) {
  const char* reason = dlerror();
  failure.code = code;
  failure.reason = reason ? FromUtf8(reason) : Text();
  return false;
}

}  // namespace

void RestrictLibrarySearch() {}

// Global symbols, as a runtime expects of the host that loads it. The runtime finds its own
// libraries through its run path.
bool LoadLibraryForGood(const Text& path, const Text&, void*& library,
                        LibraryFailure& failure) {
  dlerror();
  library = dlopen(ToPosixPath(path).c_str(), RTLD_NOW | RTLD_GLOBAL);
  return library ? true : Failed(ENOEXEC, failure);
}

// A symbol whose value is null counts as missing: the caller would call it.
bool LibrarySymbol(void* library, const char* name, void*& symbol, LibraryFailure& failure) {
  dlerror();
  symbol = dlsym(library, name);
  return symbol ? true : Failed(ENOENT, failure);
}

}  // namespace os
