// Win32 side of the runtime library loading and of the process's DLL search order.
#include "platform/library.h"

#include "platform/win32/win32_api.h"

namespace os {

namespace {

bool Failed(LibraryFailure& failure) {
  failure.code = FailureError();
  return false;
}

}  // namespace

void RestrictLibrarySearch() { SetDllDirectoryW(L""); }

// The runtime's folder takes the working folder's old place for good: the libraries the VM
// loads later by full path find their imports there too. PATH stays searched, as a Java
// program's native libraries are promised (System Path and the runtime's bin folder lie on it).
bool LoadLibraryForGood(const Text& path, const Text& dependencyFolder, void*& library,
                        LibraryFailure& failure) {
  SetDllDirectoryW(Wide(dependencyFolder));
  // The library's own folder stands in for the launcher's at the head of the search for the
  // library's imports.
  library = reinterpret_cast<void*>(LoadLibraryExW(Wide(path), nullptr,
                                                   LOAD_WITH_ALTERED_SEARCH_PATH));
  return library ? true : Failed(failure);
}

bool LibrarySymbol(void* library, const char* name, void*& symbol, LibraryFailure& failure) {
  symbol = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
  return symbol ? true : Failed(failure);
}

}  // namespace os
