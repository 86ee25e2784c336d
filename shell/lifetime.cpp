#include "shell/lifetime.h"

#include "custom_controls/services.h"
#include "gdiplus/gdiplus.h"
#include "platform/forms/forms.h"
#include "platform/text/system.h"
#include "skin/skinning.h"
#include "skin/theme.h"

namespace bn::shell {

ProgramScope::ProgramScope(const ProgramOptions& options) {
  if (!options.program_folder.empty()) {
    bn::text::set_program_folder(options.program_folder);
    chose_folder_ = true;
  }
  if (!bn::forms::init()) return;
  started_ = true;
  bn::custom_controls::release_tables();
  bn::skin::release_tables();
  // The skin engine reaches the controls only through the table the controls fill.
  bn::custom_controls::register_control_services();
  bn::skin::init_skin_engine();
}

ProgramScope::~ProgramScope() {
  if (started_) {
    bn::win32::run_closing_hooks();
    for (auto it = releases_.rbegin(); it != releases_.rend(); ++it) (*it)();
    bn::custom_controls::release_tables();
    bn::skin::release_tables();
    bn::skin::drop_prepared_skin();
    // Every window, and with it every GDI+ object, is gone by now.
    bn::gdiplus::gdiplus_shutdown();
    bn::forms::shutdown();
  }
  if (chose_folder_) bn::text::set_program_folder("");
}

void ProgramScope::add_release(std::function<void()> release) { releases_.push_back(std::move(release)); }

}  // namespace bn::shell
