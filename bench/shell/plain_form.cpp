// A yardstick of the start-time timing: the main window's form with every one of its
// controls made by the forms run time, shown as the system draws it: no skin, no
// navigation pictures, no data files. Its start against the bare window is what making
// and painting the controls costs by itself.
#include <windows.h>

#include "platform/forms/forms.h"
#include "shell/main_form.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (!bn::forms::init()) return 1;
  int exit_code = 1;
  {
    bn::forms::Form form(bn::shell::main_form_def());
    form.set_quit_on_destroy(true);
    if (form.load()) exit_code = bn::forms::run_message_loop();
  }
  bn::forms::shutdown();
  return exit_code;
}
