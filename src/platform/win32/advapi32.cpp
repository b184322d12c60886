// Binding the ADVAPI32 functions once, on first use.
#include "platform/win32/advapi32.h"

#include "platform/win32/bound_once.h"
#include "platform/win32/system_library.h"

namespace os {

namespace {

// Stores whatever the lookup finds into the table's field, null included, and reports whether it
// was found; Function is deduced from the field, so each name is looked up with that field's own
// pointer type.
template <typename Function>
bool Bind(SystemLibrary& library, const char* name, Function& function) {
  function = library.Find<Function>(name);
  return function != nullptr;
}

// The && chain stops at the first name not found, so later fields stay null and the whole table
// counts as unbound; callers never get a table that is only partly filled.
bool BindAll(Advapi32& api) {
  // A static, so the library object outlives this call and the pointers found through it stay
  // usable afterwards.
  static SystemLibrary advapi32(L"advapi32.dll");
  SystemLibrary& l = advapi32;
  return Bind(l, "RegOpenKeyExW", api.RegOpenKeyExW) &&
         Bind(l, "RegEnumKeyExW", api.RegEnumKeyExW) &&
         Bind(l, "RegQueryValueExW", api.RegQueryValueExW) &&
         Bind(l, "RegCloseKey", api.RegCloseKey) &&
         Bind(l, "CryptAcquireContextW", api.CryptAcquireContextW) &&
         Bind(l, "CryptCreateHash", api.CryptCreateHash) &&
         Bind(l, "CryptHashData", api.CryptHashData) &&
         Bind(l, "CryptDeriveKey", api.CryptDeriveKey) &&
         Bind(l, "CryptDecrypt", api.CryptDecrypt) &&
         Bind(l, "CryptDestroyKey", api.CryptDestroyKey) &&
         Bind(l, "CryptDestroyHash", api.CryptDestroyHash) &&
         Bind(l, "CryptReleaseContext", api.CryptReleaseContext) &&
         Bind(l, "StartServiceCtrlDispatcherW", api.StartServiceCtrlDispatcherW) &&
         Bind(l, "RegisterServiceCtrlHandlerW", api.RegisterServiceCtrlHandlerW) &&
         Bind(l, "SetServiceStatus", api.SetServiceStatus) &&
         Bind(l, "RegisterEventSourceW", api.RegisterEventSourceW) &&
         Bind(l, "ReportEventW", api.ReportEventW) &&
         Bind(l, "DeregisterEventSource", api.DeregisterEventSource);
}

}  // namespace

// The first caller binds the table; the later ones, on any thread, find it bound.
const Advapi32* Advapi() {
  // Constant-initialised, so no runtime guard; Get runs BindAll once and hands every later caller
  // the same table or nullptr.
  static BoundOnce<Advapi32> api;
  return api.Get(BindAll);
}

}  // namespace os
