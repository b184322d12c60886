// The window DLL's functions, bound from the system folder the first time a start needs them
// (a dialog, or the single-instance mode's thread messages): an ordinary start never loads
// user32.dll. The one table serves every caller; it is bound once, whole, or not at all.
#pragma once

#include "platform/win32/win32_api.h"

namespace os {

#define OS_USER32_FUNCTIONS(X)                                                            \
  X(BeginPaint) X(CallWindowProcW) X(CreateWindowExW) X(DefWindowProcW) X(DestroyWindow)  \
  X(DialogBoxParamW) X(DrawFocusRect) X(DrawTextW) X(EnableWindow) X(EndDialog)           \
  X(EndPaint) X(FillRect) X(GetActiveWindow) X(GetCapture) X(GetClassNameW)               \
  X(GetClientRect) X(GetCursorPos) X(GetDC) X(GetDlgItem) X(GetFocus) X(GetMessageW)      \
  X(GetMonitorInfoW) X(GetParent) X(GetProcessWindowStation) X(GetSysColor)               \
  X(GetUserObjectInformationW) X(GetWindow) X(GetWindowLongW) X(GetWindowRect)            \
  X(GetWindowTextLengthW) X(GetWindowTextW) X(InvalidateRect) X(IsWindow)                 \
  X(IsWindowEnabled) X(LoadCursorW) X(MessageBoxW) X(MonitorFromWindow)                   \
  X(MsgWaitForMultipleObjectsEx)                                                          \
  X(PeekMessageW) X(PostThreadMessageW) X(RegisterWindowMessageW) X(ReleaseCapture)       \
  X(ReleaseDC) X(ScreenToClient) X(SendMessageW) X(SetCapture) X(SetCursor)               \
  X(SetDlgItemTextW) X(SetFocus) X(SetWindowLongW) X(SetWindowPos)                        \
  X(SystemParametersInfoW) X(UpdateWindow)

#define OS_DECLARE_USER32_FUNCTION(name) decltype(&::name) name = nullptr;

struct User32 {
  OS_USER32_FUNCTIONS(OS_DECLARE_USER32_FUNCTION)
  // Pointer-sized window fields: SetWindowLongW and GetWindowLongW in the 32-bit user32,
  // which has no ...Ptr exports.
  decltype(&::SetWindowLongPtrW) SetWindowPointer = nullptr;
  decltype(&::GetWindowLongPtrW) GetWindowPointer = nullptr;
};

#undef OS_DECLARE_USER32_FUNCTION

// Null when the DLL cannot be loaded or lacks one of the functions.
const User32* UserApi();

}  // namespace os
