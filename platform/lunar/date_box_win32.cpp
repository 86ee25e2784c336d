/*
 * Runs a one-line date box that keeps a Gregorian date and shows it as three lunar texts for year,
 * month and day. Each window owns a DateBox, held in its user data from WM_NCCREATE to
 * WM_NCDESTROY. Arrow keys and the drop-down calendar's notifications both end in user_set, which
 * checks the range, stores the date and tells the parent. DTM_SETSYSTEMTIME stores the date
 * directly, so a program's change is not reported back. Painting and hit testing measure the same
 * texts with the same font, so clicks match what is drawn.
 */
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/lunar/controls.h"
#include "platform/lunar/controls_win32.h"
#include "platform/lunar/month_view.h"
#include "platform/text/system_time_win32.h"
#include "platform/win32/gdi.h"

namespace bn::lunar {
namespace {

using win32::GdiObject;
using win32::Selection;

constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kFrame = RGB(127, 157, 185);
constexpr COLORREF kFocusBack = RGB(49, 106, 197);
constexpr COLORREF kFocusText = RGB(255, 255, 255);
constexpr int kTextLeft = 4;

// The values double as indices into the arrays of parts_of and part_spans, so their order must
// follow the order of the texts.
enum Part { kYear = 0, kMonth = 1, kDay = 2 };

// One per window. `date` is at 00:00 and inside the calendar's range: creation, user_set and
// DTM_SETSYSTEMTIME all check it before storing.
struct DateBox {
  HWND hwnd = nullptr;
  DateTime date = text::kZeroDateTime;
  int part = kDay;  // the part the arrow keys change
  // Non-null also makes paint draw the button pushed, so a change here goes with an
  // InvalidateRect.
  HWND popup = nullptr;
};

DateBox* box_of(HWND hwnd) { return reinterpret_cast<DateBox*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)); }

// The three parts' texts: "2023年", "闰二月", "初一".
std::array<std::string, 3> parts_of(DateTime date) {
  int y = 0, m = 0, d = 0;
  bool leap = false;
  // A date without a lunar reading gives three empty texts, which part_spans turns into zero-width
  // spans.
  if (!lunar_date_of(date, y, m, d, leap)) return {};
  return {std::to_string(y) + "年", (leap ? "闰" : "") + lunar_month_text(m) + "月", lunar_day_text(d)};
}

// A client rectangle starts at 0, so `bottom` is the height: a box 14 pixels high gets a 14-pixel
// button, a taller one stops at 18.
int drop_button_width(const RECT& client) { return std::min<int>(client.bottom, 18); }

// The left and right ends of each part's text.
std::array<std::pair<int, int>, 3> part_spans(HDC dc, const std::array<std::string, 3>& parts) {
  std::array<std::pair<int, int>, 3> spans{};
  // The parts follow each other without gaps. With widths 40, 36 and 24 the spans are 4..44,
  // 44..80 and 80..104. The caller must have selected box_font() into the DC, or the widths belong
  // to another font.
  int x = kTextLeft;
  for (std::size_t i = 0; i < 3; ++i) {
    SIZE size{};
    GetTextExtentPoint32A(dc, parts[i].c_str(), static_cast<int>(parts[i].size()), &size);
    spans[i] = {x, x + size.cx};
    x += size.cx;
  }
  return spans;
}

HFONT box_font() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

void paint(DateBox& b) {
  win32::PaintScope ps(b.hwnd);
  RECT r;
  GetClientRect(b.hwnd, &r);
  win32::MemoryDc mem(ps);
  // At least 1 by 1, so an empty client still gives a usable bitmap. It is declared before the
  // selection that uses it and so destroyed after it; GDI does not delete a bitmap still selected
  // into a DC.
  GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(ps, std::max<int>(r.right, 1), std::max<int>(r.bottom, 1)));
  Selection keep_bitmap(mem, bitmap.get());
  Selection keep_font(mem, box_font());
  SetBkColor(mem, kBack);
  ExtTextOutA(mem, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  {
    GdiObject<HBRUSH> frame(CreateSolidBrush(kFrame));
    FrameRect(mem, &r, frame.get());
  }
  const auto parts = parts_of(b.date);
  const auto spans = part_spans(mem, parts);
  const bool focused = GetFocus() == b.hwnd;
  for (std::size_t i = 0; i < 3; ++i) {
    // The current part is highlighted just while the box has the focus, which is why WM_SETFOCUS
    // and WM_KILLFOCUS repaint.
    const bool hot = focused && static_cast<int>(i) == b.part;
    RECT pr{spans[i].first, 2, spans[i].second, r.bottom - 2};
    if (hot) {
      SetBkColor(mem, kFocusBack);
      ExtTextOutA(mem, 0, 0, ETO_OPAQUE, &pr, nullptr, 0, nullptr);
    }
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, hot ? kFocusText : kText);
    DrawTextA(mem, parts[i].c_str(), static_cast<int>(parts[i].size()), &pr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  // The drop-down button.
  const int bw = drop_button_width(r);
  RECT button{r.right - bw - 1, 1, r.right - 1, r.bottom - 1};
  DrawFrameControl(mem, &button, DFC_SCROLL, DFCS_SCROLLDOWN | (b.popup ? DFCS_PUSHED : 0));
  BitBlt(ps, 0, 0, r.right, r.bottom, mem, 0, 0, SRCCOPY);
}

void user_set(DateBox& b, DateTime date) {
  date = text::date_only(date);
  // An unchanged date stops here, so the parent hears of a day once even when the calendar sends
  // MCN_SELCHANGE and then MCN_SELECT for the same click.
  if (!in_calendar_range(date) || text::seconds_between(date, b.date) == 0) return;
  // Stored before the parent is told, so a handler that asks for the date gets the new one.
  b.date = date;
  InvalidateRect(b.hwnd, nullptr, FALSE);
  detail::notify_date(b.hwnd, GetParent(b.hwnd), DTN_DATETIMECHANGE, date);
}

// The same lunar month and day one lunar year away: the leap month falls back to the common
// one where that year has none, the day is clamped to the month's length.
bool step_year(DateTime date, int years, DateTime& out) {
  int y = 0, m = 0, d = 0;
  bool leap = false;
  if (!lunar_date_of(date, y, m, d, leap)) return false;
  y += years;
  // From 2023 闰二月 one year on, leap_month_of(2024) is 0, not 2, so the target becomes the common
  // 二月 of 2024.
  if (leap && leap_month_of(y) != m) leap = false;
  const int length = lunar_month_days(y, m, leap);
  // A length of 0 means the target year has no such month in the supported range; the step is then
  // dropped and the box keeps its date.
  if (length == 0) return false;
  return date_of_lunar(y, m, std::min(d, length), leap, out);
}

void step_part(DateBox& b, int delta) {
  DateTime moved = text::kZeroDateTime;
  bool ok = false;
  switch (b.part) {
    case kYear: ok = step_year(b.date, delta, moved); break;
    case kMonth: ok = move_months(MonthViewKind::lunar, b.date, delta, moved); break;
    // Days may step past either end of the range here; user_set refuses such a date.
    default: moved = text::add_days(b.date, delta); ok = true; break;
  }
  if (ok) user_set(b, moved);
}

void close_popup(DateBox& b) {
  if (b.popup && IsWindow(b.popup)) DestroyWindow(b.popup);
  b.popup = nullptr;
  InvalidateRect(b.hwnd, nullptr, FALSE);
}

void open_popup(DateBox& b) {
  // Asking again while the calendar is open closes it, so the button, F4 and Alt+Down all toggle.
  if (b.popup && IsWindow(b.popup)) return close_popup(b);
  RECT r;
  GetWindowRect(b.hwnd, &r);
  constexpr int kWidth = 280, kHeight = 230;
  // Created without WS_VISIBLE, so the calendar can be given its target, view and date before
  // ShowWindow. Its owner is the root window, not this box.
  b.popup = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kLunarMonthCalendarClass, "", WS_POPUP | WS_BORDER, r.left,
                            r.bottom, kWidth, kHeight, GetAncestor(b.hwnd, GA_ROOT), nullptr, GetModuleHandleA(nullptr),
                            nullptr);
  if (!b.popup) return;
  // At creation the calendar takes GetParent as its target, which for an owned popup is the owner.
  // This redirects its notifications to the box.
  SendMessageA(b.popup, detail::kSetNotifyMessage, 0, reinterpret_cast<LPARAM>(b.hwnd));
  set_month_calendar_view(b.popup, 0);
  SYSTEMTIME st{};
  detail::write_date(b.date, reinterpret_cast<LPARAM>(&st));
  SendMessageA(b.popup, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
  ShowWindow(b.popup, SW_SHOW);
  SetFocus(b.popup);
  InvalidateRect(b.hwnd, nullptr, FALSE);
}

void click(DateBox& b, int x) {
  RECT r;
  GetClientRect(b.hwnd, &r);
  if (x >= r.right - drop_button_width(r) - 1) return open_popup(b);
  win32::WindowDc dc(b.hwnd);
  Selection font(dc, box_font());
  const auto spans = part_spans(dc, parts_of(b.date));
  for (int i = 0; i < 3; ++i)
    if (x < spans[static_cast<std::size_t>(i)].second || i == 2) {
      b.part = i;
      break;
    }
  InvalidateRect(b.hwnd, nullptr, FALSE);
}

LRESULT CALLBACK date_box_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  DateBox* b = box_of(hwnd);
  if (msg == WM_NCCREATE) {
    // Control then goes on to DefWindowProcA, whose nonzero answer lets the window creation
    // continue.
    b = new DateBox;
    b->hwnd = hwnd;
    b->date = text::date_only(text::now());
    if (!in_calendar_range(b->date)) b->date = last_calendar_date();
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(b));
  } else if (msg == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    delete b;
    return DefWindowProcA(hwnd, msg, wp, lp);
  }
  if (b == nullptr) return DefWindowProcA(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_DESTROY:
      // The popup belongs to the root window, so it would outlive this box unless closed here,
      // while the DateBox still exists.
      close_popup(*b);
      break;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      paint(*b);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      break;
    case WM_GETDLGCODE:
      // Without this a dialog would use the arrow keys to move between its controls.
      return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      click(*b, GET_X_LPARAM(lp));
      return 0;
    case WM_SYSKEYDOWN:
      if (wp == VK_DOWN) {
        open_popup(*b);
        return 0;
      }
      break;
    case WM_KEYDOWN:
      switch (wp) {
        case VK_UP: step_part(*b, 1); return 0;
        case VK_DOWN: step_part(*b, -1); return 0;
        case VK_LEFT: b->part = std::max(0, b->part - 1); InvalidateRect(hwnd, nullptr, FALSE); return 0;
        case VK_RIGHT: b->part = std::min(2, b->part + 1); InvalidateRect(hwnd, nullptr, FALSE); return 0;
        case VK_F4: open_popup(*b); return 0;
        default: break;
      }
      break;
    case WM_NOTIFY: {
      const auto* nh = reinterpret_cast<const NMHDR*>(lp);
      if (nh->hwndFrom != b->popup) break;
      const auto* sel = reinterpret_cast<const NMSELCHANGE*>(lp);
      DateTime date = text::date_time_of(sel->stSelStart);
      if (nh->code == static_cast<UINT>(MCN_SELCHANGE)) user_set(*b, date);
      if (nh->code == static_cast<UINT>(MCN_SELECT)) {
        user_set(*b, date);
        // Posted rather than destroyed at once: this notification arrives from inside the
        // calendar's own mouse or key handling, which must return to a living window.
        PostMessageA(b->popup, WM_CLOSE, 0, 0);
        b->popup = nullptr;
        SetFocus(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    }
    case DTM_GETSYSTEMTIME:
      detail::write_date(b->date, lp);
      return GDT_VALID;
    case DTM_SETSYSTEMTIME: {
      DateTime date;
      // read_date fills a local, so a refused date leaves the box as it was.
      if (wp != GDT_VALID || !detail::read_date(lp, date)) return 0;
      b->date = date;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 1;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

namespace detail {

bool register_date_box_class() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = date_box_proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.lpszClassName = kLunarDateBoxClass;
  return RegisterClassA(&wc) != 0;
}

}  // namespace detail
}  // namespace bn::lunar
