/*
 * Drives a common-controls tooltip window through messages. A call that names a tool starts from
 * tool_info, which pairs owner_ with the id, and goes out through send, so the same pair finds the
 * tool again for later changes. create has to run before tools are added, since it sets both
 * handles.
 */
#include "skin/tooltip.h"

namespace bn::skin {

HWND ToolTipWindow::create(HWND owner, int balloon) {
  destroy_tooltip();
  owner_ = owner;
  const DWORD style = TTS_ALWAYSTIP | (balloon ? TTS_BALLOON : 0);
  // No parent is passed, so the tooltip is not destroyed along with owner_; destroy_tooltip has to
  // do it.
  tooltip_ = CreateWindowExA(0, TOOLTIPS_CLASSA, "", style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  // Setting a width also switches the control to multi-line tips; without one it does not wrap
  // text.
  set_max_width(kTooltipMaxWidth);
  return tooltip_;
}

void ToolTipWindow::destroy_tooltip() {
  // IsWindow covers a handle whose window has already been destroyed elsewhere.
  if (tooltip_ && IsWindow(tooltip_)) DestroyWindow(tooltip_);
  tooltip_ = nullptr;
}

TTTOOLINFOA ToolTipWindow::tool_info(UINT_PTR id) const {
  TTTOOLINFOA info{};
  // Common controls before version 6 reject the longer structure, while the V1 size is accepted by
  // both.
  info.cbSize = TTTOOLINFOA_V1_SIZE;
  info.uFlags = TTF_SUBCLASS;
  info.hwnd = owner_;
  info.uId = id;
  return info;
}

LRESULT ToolTipWindow::send(UINT message, WPARAM wparam, LPARAM lparam) const {
  return tooltip_ ? SendMessageA(tooltip_, message, wparam, lparam) : 0;
}

void ToolTipWindow::add_tool(std::optional<RECT>& rect, const std::string& text, UINT_PTR id) {
  if (!rect) {
    RECT client{};
    GetClientRect(owner_, &client);
    rect = client;
  }
  add_tool(*rect, text, id);
}

void ToolTipWindow::add_tool(const RECT& rect, const std::string& text, UINT_PTR id) {
  TTTOOLINFOA info = tool_info(id);
  info.rect = rect;
  std::string copy = text;  // the control copies the text during the call
  info.lpszText = copy.data();
  send(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void ToolTipWindow::add_callback_tool(const RECT& rect, UINT_PTR id) {
  TTTOOLINFOA info = tool_info(id);
  info.rect = rect;
  // No text is stored; the control asks the owner through a notification.
  info.lpszText = LPSTR_TEXTCALLBACKA;
  send(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

LRESULT ToolTipWindow::set_back_colour(COLORREF colour) { return send(TTM_SETTIPBKCOLOR, colour, 0); }
LRESULT ToolTipWindow::set_text_colour(COLORREF colour) { return send(TTM_SETTIPTEXTCOLOR, colour, 0); }
LRESULT ToolTipWindow::set_max_width(int width) { return send(TTM_SETMAXTIPWIDTH, 0, width); }

void ToolTipWindow::delete_tool(UINT_PTR id) {
  TTTOOLINFOA info = tool_info(id);
  send(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

LRESULT ToolTipWindow::get_tool_count() const { return send(TTM_GETTOOLCOUNT, 0, 0); }

void ToolTipWindow::set_tool_rect(UINT_PTR id, const RECT& rect) {
  TTTOOLINFOA info = tool_info(id);
  info.rect = rect;
  send(TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
}

void ToolTipWindow::update_tool_text(UINT_PTR id, const std::string& text) {
  TTTOOLINFOA info = tool_info(id);
  std::string copy = text;
  info.lpszText = copy.data();
  send(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace bn::skin
