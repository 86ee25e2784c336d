// Our own window classes: labels (plain and transparent), picture boxes, hyperlinks,
// colour pickers and drawing boards. They paint only in WM_PAINT (and WM_PRINTCLIENT);
// their class procedure (classes.cpp) turns presses into clicks and asks these entries
// how to paint and what a click does.
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>

#include "platform/forms/kinds.h"

namespace bn::forms {

using namespace detail;

namespace detail {
namespace {

DWORD frame(const ComponentDef& d) { return (d.style & style::border) ? WS_BORDER : 0; }
WindowSpec label_window(const ComponentDef& d) { return {kLabelClass, frame(d), 0, false}; }
WindowSpec transparent_label_window(const ComponentDef& d) { return {kLabelClass, frame(d), WS_EX_TRANSPARENT, false}; }
WindowSpec picture_box_window(const ComponentDef& d) { return {kPictureBoxClass, frame(d), WS_EX_CONTROLPARENT, false}; }
WindowSpec hyperlink_window(const ComponentDef&) { return {kHyperlinkClass, 0, WS_EX_TRANSPARENT, false}; }
WindowSpec colour_picker_window(const ComponentDef&) { return {kColourPickerClass, WS_TABSTOP, 0, false}; }
WindowSpec drawing_board_window(const ComponentDef&) { return {kDrawingBoardClass, 0, 0, false}; }

// Keeps one underlined copy of the last base font, matched by handle, so repaints with the same
// font create nothing. The cache owns the returned handle, and a call with another base replaces
// it: use it at once and do not delete it.
HFONT underlined_font(HFONT base) {
  static HFONT cached_base = nullptr;
  static win32::GdiObject<HFONT> cached;
  if (base != cached_base) {
    LOGFONTA lf{};
    GetObjectA(base, sizeof lf, &lf);
    lf.lfUnderline = TRUE;
    cached.reset(CreateFontIndirectA(&lf));
    cached_base = base;
  }
  return cached.get();
}

// Paints what the parent shows behind this window into `dc` (for transparent kinds).
void paint_parent_background(HWND h, HDC dc) {
  HWND parent = GetParent(h);
  if (!parent) return;
  POINT pt{0, 0};
  // pt becomes this window's client origin in the parent's coordinates. For a window at (30, 20)
  // the origin of dc moves by that much, so what the parent draws at (30, 20) lands at this
  // window's (0, 0).
  MapWindowPoints(h, parent, &pt, 1);
  POINT old{};
  OffsetWindowOrgEx(dc, pt.x, pt.y, &old);
  SendMessageA(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageA(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  // The caller draws its text next in its own coordinates, so the origin must go back.
  SetWindowOrgEx(dc, old.x, old.y, nullptr);
}

void paint_text(HDC dc, const ComponentState& s, COLORREF colour, HFONT font) {
  RECT r;
  GetClientRect(s.hwnd, &r);
  const std::string t = window_text_of(s);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  win32::Selection keep(dc, font);
  const UINT align = (s.def.style & style::centre) ? DT_CENTER : (s.def.style & style::right) ? DT_RIGHT : DT_LEFT;
  DrawTextA(dc, t.c_str(), -1, &r, align | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
}

void fill_client(HDC dc, HWND h, COLORREF colour) {
  RECT r;
  GetClientRect(h, &r);
  FillRect(dc, &r, solid_brush(colour));
}

void paint_label(Component& c, HDC dc) {
  fill_client(dc, c.hwnd(), effective_back_colour(c.hwnd()));
  paint_text(dc, c.state(), c.text_colour(), font_of(c.state()));
}
void paint_transparent_label(Component& c, HDC dc) {
  paint_parent_background(c.hwnd(), dc);
  paint_text(dc, c.state(), c.text_colour(), font_of(c.state()));
}
void paint_hyperlink(Component& c, HDC dc) {
  auto& s = c.state();
  paint_parent_background(s.hwnd, dc);
  paint_text(dc, s, s.text_colour == kNoColour ? RGB(0, 0, 255) : s.text_colour, underlined_font(font_of(s)));
}
void paint_picture_box(Component& c, HDC dc) {
  auto& s = c.state();
  fill_client(dc, s.hwnd, effective_back_colour(s.hwnd));
  RECT r;
  GetClientRect(s.hwnd, &r);
  if (s.picture) draw_picture(dc, s.picture.get(), r, (s.def.style & style::stretch) != 0, false);
}
void paint_colour_picker(Component& c, HDC dc) {
  auto& s = c.state();
  RECT r;
  GetClientRect(s.hwnd, &r);
  FillRect(dc, &r, solid_brush(effective_back_colour(GetParent(s.hwnd))));
  // Two pixels on each side stay free for the sunken edge: a 40 by 20 client leaves a swatch from
  // (2, 2) to (38, 18).
  RECT swatch = r;
  InflateRect(&swatch, -2, -2);
  FillRect(dc, &swatch, solid_brush(s.colour));
  DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
}
void paint_drawing_board(Component& c, HDC dc) {
  auto& s = c.state();
  // The first paint may come before any drawing. clear() then makes and fills the canvas; with an
  // empty client area there is still none, and nothing is copied.
  if (!s.board) c.clear();
  if (s.board) BitBlt(dc, 0, 0, s.board->w, s.board->h, s.board->dc, 0, 0, SRCCOPY);
}

void choose_colour(Component& c) {
  auto& s = c.state();
  // The dialog writes the user's 16 custom colours back here; being static, they last from one
  // opening to the next and are shared by all pickers.
  static COLORREF custom[16] = {};
  CHOOSECOLORA cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = s.form ? s.form->hwnd() : nullptr;
  cc.rgbResult = s.colour;
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT | CC_FULLOPEN;
  // The dialog runs its own message loop, in which this component may be destroyed. The handle is
  // saved beforehand, so the check afterwards can compare addresses without touching c or s.
  HWND self = s.hwnd;
  if (!ChooseColorA(&cc) || component_of(self) != &c) return;
  c.set_colour(cc.rgbResult);
  raise(*s.form, &c, Event::ColourChosen, static_cast<int>(cc.rgbResult));
}

void open_address(Component& c) {
  auto& s = c.state();
  if (!s.address.empty()) ShellExecuteA(c.form().hwnd(), "open", s.address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// A new size is a new canvas: cleared to the back colour and the picture.
void board_resized(Component& c) {
  // board_ready keeps an existing canvas whatever its size, so the old one must go before clear()
  // can make the new one. Earlier drawing and the saved pixels of the last clear go with it.
  c.state().board.reset();
  c.clear();
}

// The canvas, made on first use at the window's client size; false when it cannot be.
bool board_ready(ComponentState& s) {
  if (s.board) return true;
  if (s.kind != Kind::DrawingBoard || !s.hwnd) return false;
  RECT r;
  GetClientRect(s.hwnd, &r);
  if (r.right <= 0 || r.bottom <= 0) return false;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = r.right;
  // A negative height makes row 0 the top row. At 32 bits a pixel, rows have no padding, so
  // clear() can copy the canvas as one run of width times height values.
  bi.bmiHeader.biHeight = -r.bottom;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bmp) return false;
  auto canvas = std::make_unique<BoardCanvas>(bmp, bits, r.right, r.bottom);
  // Only a canvas with a device context is stored, so callers may draw once this returns true.
  if (!canvas->dc) return false;
  s.board = std::move(canvas);
  return true;
}

// The board's canvas changed: a repaint, or one for the whole held run of drawing calls.
void board_changed(ComponentState& s) {
  // Under a hold only the flag is set; ~BoardRepaint turns it into one repaint. No erase is asked
  // for, since painting copies the canvas over the window.
  if (s.board_holds > 0)
    s.board_changed = true;
  else
    InvalidateRect(s.hwnd, nullptr, FALSE);
}

}  // namespace

const KindOps kLabelOps{
    .name = "label", .traits = trait::repaint_on_text, .window = label_window, .paint = paint_label};
const KindOps kTransparentLabelOps{.name = "transparent label",
                                   .traits = trait::repaint_on_text | trait::repaint_on_move,
                                   .window = transparent_label_window,
                                   .paint = paint_transparent_label};
const KindOps kPictureBoxOps{
    .name = "picture box", .traits = trait::container, .window = picture_box_window, .paint = paint_picture_box};
const KindOps kHyperlinkOps{.name = "hyperlink",
                            .traits = trait::repaint_on_text | trait::repaint_on_move | trait::hand_cursor,
                            .window = hyperlink_window,
                            .paint = paint_hyperlink,
                            .clicked = open_address};
const KindOps kColourPickerOps{
    .name = "colour picker", .window = colour_picker_window, .paint = paint_colour_picker, .clicked = choose_colour};
const KindOps kDrawingBoardOps{.name = "drawing board",
                               .window = drawing_board_window,
                               .paint = paint_drawing_board,
                               .resized = board_resized,
                               .picture_changed =
                                   [](Component& c) {
                                     // clear() compares only size and back colour, not the
                                     // picture, so the saved pixels must be dropped or the old
                                     // picture would come back.
                                     if (c.state().board) c.state().board->cleared.clear();
                                     c.clear();
                                   }};

}  // namespace detail

COLORREF Component::colour() const { return s_->colour; }
// Raises no event: ColourChosen comes from choose_colour, after the user has picked.
void Component::set_colour(COLORREF c) {
  s_->colour = c;
  invalidate(*s_);
}

std::string Component::address() const { return s_->address; }
void Component::set_address(std::string_view a) { s_->address = std::string(a); }

void Component::set_pen(COLORREF colour, int width) {
  s_->pen_colour = colour;
  s_->pen_width = width < 1 ? 1 : width;
}
void Component::set_brush(COLORREF colour) { s_->brush_colour = colour; }

void Component::clear() {
  auto& s = *s_;
  if (!board_ready(s)) return;
  BoardCanvas& b = *s.board;
  const COLORREF back = back_colour();
  const std::size_t pixels = static_cast<std::size_t>(b.w) * static_cast<std::size_t>(b.h);
  // Empty saved pixels never match, as a canvas has at least one pixel. Without a picture a plain
  // fill is enough and nothing is saved.
  if (s.picture && b.cleared.size() == pixels && b.cleared_back == back) {
    // The same colour and picture as the last clear: its pixels again (blending the
    // picture anew is most of a clear).
    GdiFlush();
    // GDI may hold drawing calls back in a batch; with the batch flushed first, an earlier line
    // can't land on top of the copied pixels.
    std::copy(b.cleared.begin(), b.cleared.end(), b.bits);
  } else {
    RECT r{0, 0, b.w, b.h};
    FillRect(b.dc, &r, solid_brush(back));
    if (s.picture) {
      draw_picture(b.dc, s.picture.get(), r, (s.def.style & style::stretch) != 0, true);
      // The batch must be finished before the pixels are read, or the saved copy could miss part
      // of the picture.
      GdiFlush();
      b.cleared.assign(b.bits, b.bits + pixels);
      b.cleared_back = back;
    }
  }
  board_changed(s);
}

void Component::draw_line(int x1, int y1, int x2, int y2) {
  auto& s = *s_;
  if (!board_ready(s)) return;
  // Declared before keep, so it is destroyed after it: a pen must not be deleted while selected
  // into a device context.
  win32::GdiObject<HPEN> pen(CreatePen(PS_SOLID, s.pen_width, s.pen_colour));
  win32::Selection keep(s.board->dc, pen.get());
  MoveToEx(s.board->dc, x1, y1, nullptr);
  LineTo(s.board->dc, x2, y2);
  board_changed(s);
}

void Component::draw_ellipse(int left, int top, int right, int bottom) {
  auto& s = *s_;
  if (!board_ready(s)) return;
  win32::GdiObject<HPEN> pen(CreatePen(PS_SOLID, s.pen_width, s.pen_colour));
  win32::GdiObject<HBRUSH> brush(CreateSolidBrush(s.brush_colour));
  win32::Selection keep_pen(s.board->dc, pen.get());
  win32::Selection keep_brush(s.board->dc, brush.get());
  Ellipse(s.board->dc, left, top, right, bottom);
  board_changed(s);
}

// Holds are counted, so they nest. The drawing itself still reaches the canvas at once; only the
// repaint waits. The component must outlive this object.
BoardRepaint::BoardRepaint(Component& board) : s_(board.state()) { ++s_.board_holds; }

BoardRepaint::~BoardRepaint() {
  // With an outer and an inner hold the count goes 1, 2, 1, 0: the inner end returns here, and the
  // outer one repaints once if the canvas changed.
  if (--s_.board_holds > 0 || !s_.board_changed) return;
  s_.board_changed = false;
  if (s_.hwnd) InvalidateRect(s_.hwnd, nullptr, FALSE);
}

COLORREF Component::pixel(int x, int y) const {
  auto& s = *s_;
  // Does not make the canvas: before the first clear, draw or paint there is nothing to read.
  // Valid x runs from 0 to w - 1.
  if (s.kind != Kind::DrawingBoard || !s.board || x < 0 || y < 0 || x >= s.board->w || y >= s.board->h)
    return CLR_INVALID;
  return GetPixel(s.board->dc, x, y);
}

}  // namespace bn::forms
