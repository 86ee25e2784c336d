#include "shell/program_entry.h"

#include <commctrl.h>

#include "gdiplus/gdiplus.h"
#include "shell/main_window.h"
#include "skin/services.h"
#include "custom_controls/services.h"

namespace bn::shell {

int program_entry(HINSTANCE instance) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&icc);

  // GDI+ is started here, before the first window or form, and shut down here, after the
  // loop: nothing else in the program starts or stops it.
  if (bn::gdiplus::gdiplus_startup() == 0) return 1;
  // The skin engine reaches the controls only through the table the controls fill.
  bn::skin::set_control_services(bn::custom_controls::control_services());

  int exit_code = 1;
  if (HWND main = create_main_window(instance)) {
    (void)main;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    exit_code = static_cast<int>(msg.wParam);
  }
  // Every window, and with it every GDI+ object, is gone once the loop has ended.
  bn::gdiplus::gdiplus_shutdown();
  return exit_code;
}

}  // namespace bn::shell
