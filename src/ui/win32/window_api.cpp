// Binding the dialogs' functions from the system folder's DLLs.
#include "ui/win32/window_api.h"

#include "platform/win32/bound_once.h"
#include "platform/win32/system_library.h"

namespace ui {

namespace {

os::SystemLibrary gdi32(L"gdi32.dll");
os::SystemLibrary comctl32(L"comctl32.dll");
os::SystemLibrary shell32(L"shell32.dll");
os::SystemLibrary ole32(L"ole32.dll");

template <typename Function>
bool BindOne(os::SystemLibrary& library, const char* name, Function& function) {
  function = library.Find<Function>(name);
  return function != nullptr;
}

#define UI_BIND_FUNCTION(name) bound = BindOne(library, #name, table.name) && bound;

bool Bind(Gdi32& table) {
  os::SystemLibrary& library = gdi32;
  bool bound = true;
  UI_GDI32_FUNCTIONS(UI_BIND_FUNCTION)
  return bound;
}

bool Bind(Comctl32& table) {
  os::SystemLibrary& library = comctl32;
  bool bound = true;
  UI_COMCTL32_FUNCTIONS(UI_BIND_FUNCTION)
  if (!bound) return false;
  // The tooltip class is registered here, whichever version of the DLL was loaded.
  INITCOMMONCONTROLSEX classes = {sizeof(classes), ICC_WIN95_CLASSES};
  table.InitCommonControlsEx(&classes);
  return true;
}

bool Bind(Shell32& table) {
  os::SystemLibrary& library = shell32;
  bool bound = true;
  UI_SHELL32_FUNCTIONS(UI_BIND_FUNCTION)
  return bound;
}

bool Bind(Ole32& table) {
  os::SystemLibrary& library = ole32;
  bool bound = true;
  UI_OLE32_FUNCTIONS(UI_BIND_FUNCTION)
  return bound;
}

#undef UI_BIND_FUNCTION

// The table, bound on the first call of any thread. The window DLL is bound first: its binding
// loads the window code's own dependencies from the system folder before any of these DLLs
// could load them by bare name.
template <typename Table>
const Table* BoundTable() {
  static os::BoundOnce<Table> table;
  return table.Get([](Table& unbound) { return os::UserApi() && Bind(unbound); });
}

}  // namespace

const Gdi32* GdiApi() { return BoundTable<Gdi32>(); }
const Comctl32* CommonControlsApi() { return BoundTable<Comctl32>(); }
const Shell32* ShellApi() { return BoundTable<Shell32>(); }
const Ole32* OleApi() { return BoundTable<Ole32>(); }

}  // namespace ui
