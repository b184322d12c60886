// The windowless start's message window: the system's message box, through the window
// functions loaded on demand.
#include "ui/message_window.h"

#include "ui/win32/modal_dialog.h"
#include "ui/win32/window_api.h"

void ShowErrorMessage(const Text& title, const Text& text) {
  const ui::User32* user = ui::UserApi();
  if (!user || !ui::WindowStationIsVisible(*user)) return;
  user->MessageBoxW(nullptr, Wide(text), Wide(title), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}
