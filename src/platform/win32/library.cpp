// Win32 side of the runtime library loading and of the process's DLL search order.
#include "platform/library.h"

#include "platform/win32/win32_api.h"

namespace os {

namespace {

// Windows 8, and Vista and 7 with their loader update, have these; older ones do not.
using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
using AddDllDirectoryFunction = DLL_DIRECTORY_COOKIE(WINAPI*)(PCWSTR);

template <typename Function>
Function Kernel32Function(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

bool Failed(LibraryFailure& failure) {
  failure.code = FailureError();
  return false;
}

}  // namespace

void RestrictLibrarySearch() {
  auto setDefault =
      Kernel32Function<SetDefaultDllDirectoriesFunction>("SetDefaultDllDirectories");
  if (setDefault && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_USER_DIRS)) {
    return;
  }
  // Without it, the working folder at least leaves the search order.
  SetDllDirectoryW(L"");
}

bool LoadLibraryForGood(const Text& path, const TextList& dependencyFolders, void*& library,
                        LibraryFailure& failure) {
  DWORD flags = LOAD_WITH_ALTERED_SEARCH_PATH;
  if (auto addFolder = Kernel32Function<AddDllDirectoryFunction>("AddDllDirectory")) {
    for (const Text& folder : dependencyFolders) addFolder(Wide(folder));
    flags = LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_USER_DIRS |
            LOAD_LIBRARY_SEARCH_SYSTEM32;
  } else if (!dependencyFolders.empty()) {
    // The older loader takes one folder, searched after the library's own and before the
    // system folder, in place of the working folder.
    SetDllDirectoryW(Wide(dependencyFolders.front()));
  }
  library = reinterpret_cast<void*>(LoadLibraryExW(Wide(path), nullptr, flags));
  return library ? true : Failed(failure);
}

bool LibrarySymbol(void* library, const char* name, void*& symbol, LibraryFailure& failure) {
  symbol = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
  return symbol ? true : Failed(failure);
}

}  // namespace os
