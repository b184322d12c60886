// Binding the window DLL's functions from the system folder.
#include "platform/win32/user32.h"

#include "platform/win32/bound_once.h"
#include "platform/win32/system_library.h"

namespace os {

namespace {

#ifdef _WIN64
const char kSetWindowLongPtr[] = "SetWindowLongPtrW";
const char kGetWindowLongPtr[] = "GetWindowLongPtrW";
#else
const char kSetWindowLongPtr[] = "SetWindowLongW";
const char kGetWindowLongPtr[] = "GetWindowLongW";
#endif

// The window code loads these by bare name as it makes its first windows, and a bare name is
// looked for beside the launcher first: a copy planted there would run. Loaded from the system
// folder beforehand, they are found already in the process.
void LoadWindowCodeDependencies() {
  static SystemLibrary imm32(L"imm32.dll");
  static SystemLibrary uxtheme(L"uxtheme.dll");
  imm32.Module();
  uxtheme.Module();
}

bool Bind(User32& table) {
  LoadWindowCodeDependencies();
  static SystemLibrary user32(L"user32.dll");
  table.SetWindowPointer = user32.Find<decltype(table.SetWindowPointer)>(kSetWindowLongPtr);
  table.GetWindowPointer = user32.Find<decltype(table.GetWindowPointer)>(kGetWindowLongPtr);
  bool bound = table.SetWindowPointer && table.GetWindowPointer;
#define OS_BIND_USER32_FUNCTION(name) \
  table.name = user32.Find<decltype(table.name)>(#name);  \
  bound = table.name && bound;
  OS_USER32_FUNCTIONS(OS_BIND_USER32_FUNCTION)
#undef OS_BIND_USER32_FUNCTION
  return bound;
}

}  // namespace

// Bound on the first call of any thread.
const User32* UserApi() {
  static BoundOnce<User32> table;
  return table.Get(Bind);
}

}  // namespace os
