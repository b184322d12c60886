// The window, drawing, common-control, shell and COM functions of the dialogs, bound from the
// system folder's DLLs when a dialog first needs them: an ordinary start imports none of these
// DLLs. Each table is bound once, whole, or not at all; the window table is the platform's.
#pragma once

#include "platform/unique_handle.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/user32.h"
#include "platform/win32/win32_api.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

namespace ui {

#define UI_GDI32_FUNCTIONS(X)                                                             \
  X(CreateFontIndirectW) X(DeleteObject) X(GetObjectW) X(GetStockObject) X(SelectObject)  \
  X(SetBkMode) X(SetTextColor)

#define UI_COMCTL32_FUNCTIONS(X) X(InitCommonControlsEx)

#define UI_SHELL32_FUNCTIONS(X) X(SHBrowseForFolderW) X(SHGetPathFromIDListW) X(ShellExecuteW)

#define UI_OLE32_FUNCTIONS(X) X(CoTaskMemFree) X(OleInitialize) X(OleUninitialize)

#define UI_DECLARE_FUNCTION(name) decltype(&::name) name = nullptr;

struct Gdi32 {
  UI_GDI32_FUNCTIONS(UI_DECLARE_FUNCTION)
};
struct Comctl32 {
  UI_COMCTL32_FUNCTIONS(UI_DECLARE_FUNCTION)
};
struct Shell32 {
  UI_SHELL32_FUNCTIONS(UI_DECLARE_FUNCTION)
};
struct Ole32 {
  UI_OLE32_FUNCTIONS(UI_DECLARE_FUNCTION)
};

#undef UI_DECLARE_FUNCTION

// The window functions are the platform's one table, shared with the single-instance mode.
using os::User32;
using os::UserApi;
// Each is null when its DLL cannot be loaded or lacks one of the functions.
const Gdi32* GdiApi();
// Also registers the common window classes the first time.
const Comctl32* CommonControlsApi();
const Shell32* ShellApi();
const Ole32* OleApi();

// A font or other GDI object the control created and must delete; only made once the
// drawing functions are bound.
struct GdiObjectTraits : os::NullWhenAbsentTraits<HGDIOBJ> {
  static void Close(Value v) { GdiApi()->DeleteObject(v); }
};
using GdiObject = os::UniqueHandle<GdiObjectTraits>;

// A window's device context, given back to the window when the owner ends.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(UserApi()->GetDC(window)) {}
  ~WindowDc() {
    if (dc_) UserApi()->ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// An object selected into a device context for a while; the previous one goes back at the end.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object)
      : dc_(dc), previous_(object ? GdiApi()->SelectObject(dc, object) : nullptr) {}
  ~SelectedObject() {
    if (previous_) GdiApi()->SelectObject(dc_, previous_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace ui
