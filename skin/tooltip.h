// ToolTipWindow: one Win32 tooltip control ("tooltips_class32") and the window whose
// rectangles it describes. The engine paints its own title buttons, so Windows knows
// nothing of them; each painted button becomes a tool: a rectangle of the owner's client
// area with a text, subclassed by the tooltip control (TTF_SUBCLASS), so the owner needs
// no relaying code.
//
//   ToolTipWindow tips;
//   tips.create(owner);                      // first, once
//   tips.add_tool(RECT{0, 0, 26, 18}, "关闭", 1);
//   tips.set_tool_rect(1, RECT{...});        // when the layout changes
//   tips.update_tool_text(1, "还原");
//   ...
//   tips.destroy_tooltip();                  // when the owner's record goes away
//
// Destroying or copying an object releases nothing: copies name the same tooltip window,
// and whoever owns the record that holds the object destroys the window with
// destroy_tooltip. `create` on an object that still holds a tooltip window destroys that
// window first. Messages sent before `create`, after a failed `create` or for an unknown
// tool id do nothing. Texts are GBK; rectangles {left, top, right, bottom}. User-interface
// thread (the owner's) only.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>

namespace bn::skin {

inline constexpr int kTooltipMaxWidth = 600;

class ToolTipWindow {
 public:
  // Makes the tooltip window for `owner` (a balloon when `balloon` is non-zero), with
  // tips wrapping at 600 pixels; returns it, null on failure.
  HWND create(HWND owner, int balloon = 0);
  // Registers a tool with a fixed text. Left out (an empty optional), the rectangle is
  // the owner's client rectangle of this moment, written back into `rect`.
  void add_tool(std::optional<RECT>& rect, const std::string& text, UINT_PTR id);
  void add_tool(const RECT& rect, const std::string& text, UINT_PTR id);
  // A tool whose text the owner gives each time the tip shows (TTN_GETDISPINFOA).
  void add_callback_tool(const RECT& rect, UINT_PTR id);
  LRESULT set_back_colour(COLORREF colour);
  LRESULT set_text_colour(COLORREF colour);
  // Returns the previous maximum width.
  LRESULT set_max_width(int width);
  void delete_tool(UINT_PTR id);
  LRESULT get_tool_count() const;
  void set_tool_rect(UINT_PTR id, const RECT& rect);
  void update_tool_text(UINT_PTR id, const std::string& text);
  HWND get_hwnd() const { return tooltip_; }
  HWND owner() const { return owner_; }
  // Destroys the tooltip window (and with it its tools) and empties the object.
  void destroy_tooltip();

 private:
  TTTOOLINFOA tool_info(UINT_PTR id) const;
  LRESULT send(UINT message, WPARAM wparam, LPARAM lparam) const;

  HWND tooltip_ = nullptr;
  HWND owner_ = nullptr;
};

}  // namespace bn::skin
