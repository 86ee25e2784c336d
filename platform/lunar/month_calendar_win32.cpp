/*
 * Draws and runs the month calendar, and holds the date helpers that the date box shares. Each
 * window owns a Calendar whose 42-cell view is derived from its kind and selected date, and
 * painting and hit testing both read that view through the same geometry. Clicks, keys and the
 * wheel go through user_select, which checks the range, rebuilds the view and then notifies the
 * target. DTM_SETSYSTEMTIME and the view message rebuild without notifying. Registration here
 * covers both window classes.
 */
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "platform/lunar/controls.h"
#include "platform/lunar/controls_win32.h"
#include "platform/lunar/month_view.h"
#include "platform/text/system_time_win32.h"
#include "platform/win32/gdi.h"

namespace bn::lunar {
namespace detail {

// Picks the structure by code, because the receiver casts lParam according to it. Both structures
// live on the stack, which works because SendMessageA returns after the receiver is done with
// them.
void notify_date(HWND from, HWND target, UINT code, DateTime date) {
  if (!target) return;
  // NMSELCHANGE and NMDATETIMECHANGE both start with the header; the larger carries the date.
  NMSELCHANGE n{};
  n.nmhdr = {from, static_cast<UINT_PTR>(GetDlgCtrlID(from)), code};
  text::system_time_of(date, n.stSelStart);
  n.stSelEnd = n.stSelStart;
  if (code == static_cast<UINT>(DTN_DATETIMECHANGE)) {
    NMDATETIMECHANGE d{};
    d.nmhdr = n.nmhdr;
    d.dwFlags = GDT_VALID;
    d.st = n.stSelStart;
    SendMessageA(target, WM_NOTIFY, d.nmhdr.idFrom, reinterpret_cast<LPARAM>(&d));
    return;
  }
  SendMessageA(target, WM_NOTIFY, n.nmhdr.idFrom, reinterpret_cast<LPARAM>(&n));
}

// Drops the time of day before the range check. `date` may already have been overwritten when the
// answer is false, so callers pass a local and copy it on success.
bool read_date(LPARAM system_time, DateTime& date) {
  if (system_time == 0) return false;
  date = text::date_only(text::date_time_of(*reinterpret_cast<const SYSTEMTIME*>(system_time)));
  return in_calendar_range(date);
}

void write_date(DateTime date, LPARAM system_time) {
  if (system_time == 0) return;
  SYSTEMTIME st{};
  text::system_time_of(date, st);
  *reinterpret_cast<SYSTEMTIME*>(system_time) = st;
}

}  // namespace detail

namespace {

using win32::GdiObject;
using win32::MemoryDc;
using win32::Selection;

constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr COLORREF kTitleBack = RGB(232, 238, 247);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kSmallText = RGB(90, 90, 90);
constexpr COLORREF kOtherMonthText = RGB(176, 176, 176);
constexpr COLORREF kTermText = RGB(0, 128, 64);
constexpr COLORREF kSelectedText = RGB(255, 255, 255);
constexpr COLORREF kGridLine = RGB(214, 222, 235);

// `view` must match `kind` and `selected`. Code that changes either calls rebuild afterwards, or
// clicks would select days from the old grid.
struct Calendar {
  HWND hwnd = nullptr;
  // The window that receives the notifications: the parent or owner at first, until
  // kSetNotifyMessage names another.
  HWND notify_to = nullptr;
  DateTime selected = text::kZeroDateTime;
  MonthViewKind kind = MonthViewKind::lunar;
  MonthView view;
  // The back buffer the calendar is drawn into, kept at the client's size.
  std::unique_ptr<MemoryDc> buffer_dc;
  GdiObject<HBITMAP> buffer;
  int buffer_w = 0, buffer_h = 0;
  // The three fonts are made together and reset together, so paint_into tests big_font alone.
  GdiObject<HFONT> big_font, small_font, title_font;
};

// Computed afresh from the client size whenever it is needed, so there is nothing to update on a
// resize. Cell sizes stay fractional so that the division's remainder is spread over the grid.
struct Geometry {
  int w, h;
  int title_h, week_h;
  double cell_w, cell_h;
  RECT previous, next;
};

Geometry geometry_of(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  Geometry g{};
  g.w = r.right;
  g.h = r.bottom;
  // A client height of 230 gives a title of 23, a weekday row of 16 and cells of 191 / 6, about
  // 31.8 pixels.
  g.title_h = std::clamp(g.h / 10, 18, 30);
  g.week_h = std::clamp(g.h / 14, 14, 22);
  g.cell_w = g.w / 7.0;
  // The floor of 1 keeps the cell height positive when the window is lower than its title and
  // weekday rows.
  g.cell_h = std::max(1, g.h - g.title_h - g.week_h) / 6.0;
  g.previous = {0, 0, g.title_h + 8, g.title_h};
  g.next = {g.w - g.title_h - 8, 0, g.w, g.title_h};
  return g;
}

// Cell i counts row by row, so i = 9 is row 1, column 2. Both edges are rounded from the same
// products, so neighbours meet without gap or overlap: at width 200, column 1 spans 28..57 and
// column 2 starts at 57.
RECT cell_rect(const Geometry& g, int i) {
  const int row = i / 7, col = i % 7;
  return {static_cast<int>(col * g.cell_w), g.title_h + g.week_h + static_cast<int>(row * g.cell_h),
          static_cast<int>((col + 1) * g.cell_w), g.title_h + g.week_h + static_cast<int>((row + 1) * g.cell_h)};
}

Calendar* calendar_of(HWND hwnd) { return reinterpret_cast<Calendar*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)); }

HFONT make_font(int height, bool bold) {
  // The negative height asks for the height of the characters themselves, without internal
  // leading. The character set matches the GBK texts passed to DrawTextA. The caller owns the
  // font.
  return CreateFontA(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");
}

void rebuild(Calendar& c) {
  c.view = month_view(c.kind, c.selected);
  // No background erase is needed, since painting copies a complete picture over the client.
  InvalidateRect(c.hwnd, nullptr, FALSE);
}

// True when no seconds lie between the two, so it expects both dates at 00:00; a time of day on
// one side would make the same day differ.
bool same_day(DateTime a, DateTime b) { return text::seconds_between(a, b) == 0; }

void fill(HDC dc, const RECT& r, COLORREF colour) {
  SetBkColor(dc, colour);
  // With ETO_OPAQUE and no text this fills the rectangle with the background colour, with no brush
  // to create and release.
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

void draw_text(HDC dc, const std::string& s, RECT r, COLORREF colour, UINT format) {
  SetTextColor(dc, colour);
  DrawTextA(dc, s.c_str(), static_cast<int>(s.size()), &r, format | DT_NOPREFIX | DT_SINGLELINE);
}

// A filled triangle pointing left or right, centred in the box.
void draw_arrow(HDC dc, const RECT& box, bool right, COLORREF colour) {
  const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  // Half the triangle's height, at least 3 pixels. A title 23 high gives 5, and the left arrow's
  // box, 31 wide, then has its tip at x = 10 and its back at x = 20.
  const int half = std::max<int>(3, (box.bottom - box.top) / 4);
  const int tip = right ? cx + half : cx - half, back = right ? cx - half : cx + half;
  const POINT points[3] = {{tip, cy}, {back, cy - half}, {back, cy + half}};
  GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
  GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, colour));
  Selection keep_brush(dc, brush.get());
  Selection keep_pen(dc, pen.get());
  Polygon(dc, points, 3);
}

void paint_into(Calendar& c, HDC dc) {
  const Geometry g = geometry_of(c.hwnd);
  // WM_SIZE drops the fonts, and the next painting makes them here for the new size. A cell height
  // of 31.8 gives a big font of 13, and a small one of 13 * 2 / 3 = 8, raised to 9.
  if (!c.big_font) {
    const int big = std::clamp(static_cast<int>(g.cell_h * 0.42), 10, 20);
    c.big_font.reset(make_font(big, true));
    c.small_font.reset(make_font(std::clamp(big * 2 / 3, 9, 13), false));
    c.title_font.reset(make_font(std::clamp(g.title_h - 8, 10, 16), true));
  }
  const RECT all{0, 0, g.w, g.h};
  fill(dc, all, kBack);
  // Texts are drawn over fills already in place, so their background must not be painted.
  SetBkMode(dc, TRANSPARENT);

  // Title with the arrows; an arrow whose move is refused is greyed.
  fill(dc, RECT{0, 0, g.w, g.title_h}, kTitleBack);
  {
    Selection font(dc, c.title_font.get());
    draw_text(dc, c.view.title, RECT{0, 0, g.w, g.title_h}, kText, DT_CENTER | DT_VCENTER);
    draw_arrow(dc, g.previous, false, c.view.has_previous ? kText : kOtherMonthText);
    draw_arrow(dc, g.next, true, c.view.has_next ? kText : kOtherMonthText);
  }
  // The weekday row, Sunday first.
  {
    Selection font(dc, c.small_font.get());
    static const char* const kDays[] = {"日", "一", "二", "三", "四", "五", "六"};
    for (int col = 0; col < 7; ++col) {
      const RECT r{static_cast<int>(col * g.cell_w), g.title_h, static_cast<int>((col + 1) * g.cell_w), g.title_h + g.week_h};
      draw_text(dc, kDays[col], r, col == 0 || col == 6 ? kCalendarWeekendColour : kText, DT_CENTER | DT_VCENTER);
    }
  }
  fill(dc, RECT{0, g.title_h + g.week_h - 1, g.w, g.title_h + g.week_h}, kGridLine);

  const DateTime today = text::date_only(text::now());
  for (int i = 0; i < 42; ++i) {
    const MonthCell& cell = c.view.cells[static_cast<std::size_t>(i)];
    const RECT r = cell_rect(g, i);
    const bool selected = cell.in_range && same_day(cell.date, c.selected);
    // Inset by one pixel so that today's outline, drawn next on the cell's edge, stays visible
    // around a selected today.
    if (selected) fill(dc, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kCalendarSelectionColour);
    if (cell.in_range && same_day(cell.date, today)) {
      GdiObject<HBRUSH> brush(CreateSolidBrush(kCalendarTodayColour));
      const RECT frame{r.left, r.top, r.right, r.bottom};
      FrameRect(dc, &frame, brush.get());
    }
    // Days outside the calendar's range stay blank, and click ignores them too.
    if (!cell.in_range) continue;
    const int col = i % 7;
    // Later lines override earlier ones: weekend red gives way to the grey of a neighbouring
    // month, and both give way to white on the selected day. The term colour touches just the
    // small text of an unselected day in the shown month.
    COLORREF big_colour = col == 0 || col == 6 ? kCalendarWeekendColour : kText;
    COLORREF small_colour = kSmallText;
    if (!cell.in_month) big_colour = small_colour = kOtherMonthText;
    if (selected) big_colour = small_colour = kSelectedText;
    if (cell.is_term && cell.in_month && !selected) small_colour = kTermText;
    // The big text stands on this line and the small one hangs from it, so they stay together at
    // any cell height. A cell 32 high splits at 19.
    const int mid = r.top + (r.bottom - r.top) * 3 / 5;
    {
      Selection font(dc, c.big_font.get());
      draw_text(dc, cell.big, RECT{r.left, r.top, r.right, mid}, big_colour, DT_CENTER | DT_BOTTOM);
    }
    {
      Selection font(dc, c.small_font.get());
      draw_text(dc, cell.small, RECT{r.left, mid, r.right, r.bottom}, small_colour, DT_CENTER | DT_TOP);
    }
  }
}

void paint(Calendar& c) {
  win32::PaintScope ps(c.hwnd);
  RECT r;
  GetClientRect(c.hwnd, &r);
  if (r.right <= 0 || r.bottom <= 0) return;
  // The back buffer is reused between paintings and made anew when the client size differs, so
  // WM_SIZE need not deal with it.
  if (!c.buffer_dc || c.buffer_w != r.right || c.buffer_h != r.bottom) {
    c.buffer_dc.reset();
    // Made from the window's DC, because a bitmap compatible with a fresh memory DC would be
    // monochrome.
    c.buffer.reset(CreateCompatibleBitmap(ps, r.right, r.bottom));
    c.buffer_dc = std::make_unique<MemoryDc>(ps);
    c.buffer_w = r.right;
    c.buffer_h = r.bottom;
  }
  {
    // The bitmap must stay selected until BitBlt has copied it, hence the shared block.
    Selection bitmap(*c.buffer_dc, c.buffer.get());
    paint_into(c, *c.buffer_dc);
    BitBlt(ps, 0, 0, r.right, r.bottom, *c.buffer_dc, 0, 0, SRCCOPY);
  }
}

// A user's move: refused outside the range; told once.
void user_select(Calendar& c, DateTime date, bool picked) {
  date = text::date_only(date);
  if (!in_calendar_range(date)) return;
  const bool changed = !same_day(date, c.selected);
  // Date and view are updated before the target is told, so a handler that queries the calendar
  // sees the new day.
  c.selected = date;
  rebuild(c);
  if (changed) detail::notify_date(c.hwnd, c.notify_to, MCN_SELCHANGE, date);
  // Sent even when the day did not change, so clicking the day already selected still closes the
  // date box's drop-down. It follows MCN_SELCHANGE when both are due.
  if (picked) detail::notify_date(c.hwnd, c.notify_to, MCN_SELECT, date);
}

void user_move_months(Calendar& c, int months) {
  DateTime moved;
  // A refused move leaves the selection alone and sends nothing.
  if (move_months(c.kind, c.selected, months, moved)) user_select(c, moved, false);
}

void click(Calendar& c, int x, int y) {
  const Geometry g = geometry_of(c.hwnd);
  const POINT p{x, y};
  if (PtInRect(&g.previous, p)) return user_move_months(c, -1);
  if (PtInRect(&g.next, p)) return user_move_months(c, 1);
  for (int i = 0; i < 42; ++i) {
    const RECT r = cell_rect(g, i);
    // PtInRect leaves out the right and bottom edges, so a point on a shared border belongs to one
    // cell.
    if (PtInRect(&r, p)) {
      const MonthCell& cell = c.view.cells[static_cast<std::size_t>(i)];
      // user_select takes the date by value, which matters here: it rebuilds c.view, the storage
      // that `cell` refers to.
      if (cell.in_range) user_select(c, cell.date, true);
      return;
    }
  }
}

LRESULT CALLBACK calendar_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Calendar* c = calendar_of(hwnd);
  switch (msg) {
    case WM_NCCREATE: {
      c = new Calendar;
      c->hwnd = hwnd;
      c->notify_to = GetParent(hwnd);
      c->selected = text::date_only(text::now());
      if (!in_calendar_range(c->selected)) c->selected = last_calendar_date();
      // month_view is called directly instead of rebuild, as a window still being created has
      // nothing to repaint.
      c->view = month_view(c->kind, c->selected);
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(c));
      break;
    }
    case WM_NCDESTROY:
      // Cleared before the delete, so a later message finds a null pointer and goes to
      // DefWindowProcA.
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      delete c;
      return DefWindowProcA(hwnd, msg, wp, lp);
    default:
      break;
  }
  if (c == nullptr) return DefWindowProcA(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      paint(*c);
      return 0;
    case WM_SIZE:
      c->big_font.reset();
      c->small_font.reset();
      c->title_font.reset();
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      click(*c, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      return 0;
    case WM_MOUSEWHEEL:
      // One message moves one month whatever the size of its delta; turning the wheel away from
      // the user goes back in time.
      user_move_months(*c, GET_WHEEL_DELTA_WPARAM(wp) > 0 ? -1 : 1);
      return 0;
    case WM_KEYDOWN:
      switch (wp) {
        case VK_LEFT: user_select(*c, text::add_days(c->selected, -1), false); return 0;
        case VK_RIGHT: user_select(*c, text::add_days(c->selected, 1), false); return 0;
        case VK_UP: user_select(*c, text::add_days(c->selected, -7), false); return 0;
        case VK_DOWN: user_select(*c, text::add_days(c->selected, 7), false); return 0;
        case VK_PRIOR: user_move_months(*c, -1); return 0;
        case VK_NEXT: user_move_months(*c, 1); return 0;
        // Enter confirms the day already selected, so it sends MCN_SELECT without a change.
        case VK_RETURN: detail::notify_date(hwnd, c->notify_to, MCN_SELECT, c->selected); return 0;
        case VK_ESCAPE:
          // A calendar embedded in a form lacks WS_POPUP and ignores Escape; the drop-down closes.
          if (GetWindowLongA(hwnd, GWL_STYLE) & WS_POPUP) PostMessageA(hwnd, WM_CLOSE, 0, 0);
          return 0;
        default: break;
      }
      break;
    case WM_ACTIVATE:  // the drop-down calendar goes when the user turns elsewhere
      // Posted so that the window is destroyed after the activation change has finished, not in
      // the middle of it.
      if (LOWORD(wp) == WA_INACTIVE && (GetWindowLongA(hwnd, GWL_STYLE) & WS_POPUP)) PostMessageA(hwnd, WM_CLOSE, 0, 0);
      break;
    case DTM_GETSYSTEMTIME:
      detail::write_date(c->selected, lp);
      return GDT_VALID;
    case DTM_SETSYSTEMTIME: {
      DateTime date;
      if (wp != GDT_VALID || !detail::read_date(lp, date)) return 0;
      c->selected = date;
      rebuild(*c);
      return 1;
    }
    case detail::kSetViewMessage:
      // The bound is tested before the cast, so `kind` keeps one of its two values. Setting the
      // present view again does not repaint.
      if (wp <= 1 && static_cast<MonthViewKind>(wp) != c->kind) {
        c->kind = static_cast<MonthViewKind>(wp);
        rebuild(*c);
      }
      return 0;
    case detail::kGetViewMessage:
      return static_cast<LRESULT>(c->kind);
    case detail::kSetNotifyMessage:
      c->notify_to = reinterpret_cast<HWND>(lp);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

bool register_lunar_controls() {
  // The static runs the registration once, and a failure is remembered as well: later calls answer
  // false without trying again.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = calendar_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = kLunarMonthCalendarClass;
    if (!RegisterClassA(&wc)) return false;
    return detail::register_date_box_class();
  }();
  return registered;
}

void set_month_calendar_view(HWND calendar, int view) {
  if (view == 0 || view == 1) SendMessageA(calendar, detail::kSetViewMessage, static_cast<WPARAM>(view), 0);
}

bool month_calendar_cell_of(HWND calendar, double date, RECT& cell) {
  char name[64] = {};
  GetClassNameA(calendar, name, sizeof name);
  // The class name is checked first because calendar_of takes any window's user data for a
  // Calendar pointer. For an invalid handle the name stays empty and the answer is false.
  const Calendar* c = std::string_view(name) == kLunarMonthCalendarClass ? calendar_of(calendar) : nullptr;
  if (c == nullptr) return false;
  for (int i = 0; i < 42; ++i)
    if (c->view.cells[static_cast<std::size_t>(i)].in_range && same_day(c->view.cells[static_cast<std::size_t>(i)].date, date)) {
      // Uses the geometry of the present client size, so the rectangle is out of date once the
      // calendar is resized.
      cell = cell_rect(geometry_of(calendar), i);
      return true;
    }
  return false;
}

int month_calendar_view(HWND calendar) {
  return static_cast<int>(SendMessageA(calendar, detail::kGetViewMessage, 0, 0));
}

}  // namespace bn::lunar
