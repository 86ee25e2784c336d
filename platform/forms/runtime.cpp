// The run time's shared state: window registry, events, message loops, user-interface
// tasks requested by worker threads, and the small services (clipboard, message box,
// folders).
#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <unordered_set>

#include "platform/forms/internal.h"
#include "platform/text/encoding.h"
#include "platform/text/trace.h"

namespace bn::forms {
namespace detail {
namespace {

struct Runtime {
  bool ready = false;
  DWORD ui_thread = 0;
  HINSTANCE instance = nullptr;
  win32::GdiObject<HFONT> font;
  HMODULE rich_edit = nullptr;
  std::unordered_map<HWND, Component*> windows;
  std::unordered_map<COLORREF, win32::GdiObject<HBRUSH>> brushes;
  std::vector<std::unique_ptr<Component>> graveyard;
  int event_depth = 0;
};

Runtime& rt() {
  static Runtime r;
  return r;
}

std::atomic<HWND> g_dispatch{nullptr};

std::unordered_set<Form*>& live_forms() {
  static std::unordered_set<Form*> forms;
  return forms;
}

struct UiTask {
  FormToken token;
  std::function<void(Form&)> fn;
};

constexpr const char* kDispatchClass = "BnFormsDispatch";

void free_graveyard_if_idle() {
  if (rt().event_depth == 0 && !rt().graveyard.empty()) {
    auto dead = std::move(rt().graveyard);
    rt().graveyard.clear();
  }
}

// Handlers and tasks running; components buried meanwhile wait until it is back at 0.
struct EventDepth {
  EventDepth() { ++rt().event_depth; }
  ~EventDepth() { --rt().event_depth; }
  EventDepth(const EventDepth&) = delete;
  EventDepth& operator=(const EventDepth&) = delete;
};

LRESULT CALLBACK dispatch_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m != kMsgUiTask) return DefWindowProcA(h, m, wp, lp);
  std::unique_ptr<UiTask> task(reinterpret_cast<UiTask*>(lp));
  Form* f = task->token.form;
  if (f && live_forms().count(f) && f->exists() && f->state().generation == task->token.generation) {
    EventDepth depth;
    guarded("a task posted to the user-interface thread", [&] { task->fn(*f); });
  }
  return 0;
}

const char* event_name(Event e) {
  static const char* const names[] = {"Created",     "FirstActivated", "SizeChanged", "CanClose",    "WillDestroy",
                                      "Clicked",     "MouseDown",      "MouseUp",     "DoubleClicked", "GotFocus",
                                      "ItemChosen",  "MenuChosen",     "TextChanged", "PageChanged", "DateChanged",
                                      "ColourChosen", "SliderMoved",   "TimerTick"};
  static_assert(std::size(names) == kEventCount);
  return names[static_cast<int>(e)];
}

void report_handler_exception(Form& form, Component* c, Event e, const char* what) noexcept {
  try {
    report_exception(std::string("the ") + event_name(e) + " handler of " + (c ? c->name() : "the form") + " in " +
                         form.name(),
                     what);
  } catch (...) {  // no memory for the message: nothing more to do
  }
}

// Keys pressed in a form go through the dialog manager first: Tab and Shift+Tab move the
// focus from tab stop to tab stop, the arrow keys within a group of radio buttons, Enter
// presses the default button (DM_GETDEFID) and Esc the cancel button (IDCANCEL). A key
// the focused control wants (WM_GETDLGCODE) is the control's.
bool dialog_key(MSG& msg) {
  if (msg.message != WM_KEYDOWN || !msg.hwnd) return false;
  HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  return root && form_of_window(root) && IsDialogMessageA(root, &msg);
}

void dispatch_one(MSG& msg) {
  if (msg.hwnd && component_of(msg.hwnd)) SendMessageA(msg.hwnd, kControlTickMessage, 0, 0);
  if (!dialog_key(msg)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  free_graveyard_if_idle();
}

}  // namespace

void note_form_alive(Form* f, bool alive) {
  if (alive)
    live_forms().insert(f);
  else
    live_forms().erase(f);
}

Component* component_of(HWND hwnd) {
  auto it = rt().windows.find(hwnd);
  return it == rt().windows.end() ? nullptr : it->second;
}
void register_window(HWND hwnd, Component* c) { rt().windows[hwnd] = c; }
void unregister_window(HWND hwnd) { rt().windows.erase(hwnd); }
HFONT default_font() { return rt().font.get(); }
HFONT font_of(const ComponentState& s) { return s.font ? s.font.get() : rt().font.get(); }
HINSTANCE instance() { return rt().instance; }

HBRUSH solid_brush(COLORREF c) {
  auto& b = rt().brushes[c];
  if (!b) b.reset(CreateSolidBrush(c));
  return b.get();
}

void expect_ui_thread(const char* what) {
  const Runtime& r = rt();
  if (r.ready && GetCurrentThreadId() != r.ui_thread && text::trace_on("forms"))
    text::trace("forms", std::string(what) + " called off the user-interface thread");
}

void report_exception(std::string_view where, const char* what) noexcept {
  try {
    text::trace("forms", "an exception stopped in " + std::string(where) + ": " + (what ? what : ""));
  } catch (...) {  // no memory for the message: nothing more to do
  }
}

EventArgs raise(Form& form, Component* c, Event e, int index, int button, int x, int y) {
  EventArgs a{form, c, e, button, x, y, index, false};
  auto& s = form.state();
  if (!s.events_on) return a;
  if (c && c->state().dying) return a;
  const std::string& key = c ? c->state().handler_key : std::string();
  auto it = s.handlers.find(key);
  if (it == s.handlers.end()) return a;
  Handler h = it->second[static_cast<int>(e)];  // a copy: the handler may bind anew
  if (!h) return a;
  EventDepth depth;
  try {
    h(a);
  } catch (const std::exception& ex) {
    report_handler_exception(form, c, e, ex.what());
  } catch (...) {
    report_handler_exception(form, c, e, "an exception of no standard type");
  }
  return a;
}

void bury(std::unique_ptr<Component> c) {
  if (c) rt().graveyard.push_back(std::move(c));
}

void modal_loop(Form& f) {
  HWND me = f.hwnd();
  MSG msg;
  while (f.hwnd() == me && IsWindow(me)) {
    BOOL r = GetMessageA(&msg, nullptr, 0, 0);
    if (r == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      f.destroy();
      break;
    }
    if (r < 0) break;
    dispatch_one(msg);
  }
}

}  // namespace detail

using namespace detail;

bool init() {
  auto& r = rt();
  if (r.ready) return true;
  // GDI+ is not started here: the program starts it before pictures are decoded (forms.h).
  r.ui_thread = GetCurrentThreadId();
  r.instance = GetModuleHandleA(nullptr);
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES |
                                           ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES |
                                           ICC_USEREX_CLASSES};
  InitCommonControlsEx(&icc);
  r.rich_edit = LoadLibraryA("riched20.dll");
  if (!register_own_classes()) return false;
  WNDCLASSA dc{};
  dc.lpfnWndProc = dispatch_proc;
  dc.hInstance = r.instance;
  dc.lpszClassName = kDispatchClass;
  RegisterClassA(&dc);
  g_dispatch = CreateWindowExA(0, kDispatchClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, r.instance, nullptr);
  if (!g_dispatch) return false;
  r.font.reset(CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "宋体"));
  r.ready = true;
  return true;
}

void shutdown() {
  auto& r = rt();
  if (!r.ready) return;
  for (Form* f : std::vector<Form*>(live_forms().begin(), live_forms().end())) f->destroy();
  if (HWND d = g_dispatch.exchange(nullptr)) {
    MSG msg;
    while (PeekMessageA(&msg, d, kMsgUiTask, kMsgUiTask, PM_REMOVE))
      delete reinterpret_cast<UiTask*>(msg.lParam);
    DestroyWindow(d);
  }
  r.graveyard.clear();
  r.brushes.clear();
  r.font.reset();
  r.ready = false;
}

bool is_ui_thread() { return GetCurrentThreadId() == rt().ui_thread; }

int run_message_loop() {
  expect_ui_thread("run_message_loop");
  MSG msg{};
  for (;;) {
    BOOL r = GetMessageA(&msg, nullptr, 0, 0);
    if (r <= 0) break;
    dispatch_one(msg);
  }
  return static_cast<int>(msg.wParam);
}

void process_pending_events() {
  expect_ui_thread("process_pending_events");
  MSG msg;
  // A window that never validates its update region would keep WM_PAINT coming: bound
  // the round.
  for (int n = 0; n < 100000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    dispatch_one(msg);
  }
  free_graveyard_if_idle();
}

bool post_to_ui(FormToken token, std::function<void(Form&)> fn) {
  HWND d = g_dispatch.load();
  if (!d || !fn) return false;
  auto* task = new UiTask{token, std::move(fn)};
  if (!PostMessageA(d, kMsgUiTask, 0, reinterpret_cast<LPARAM>(task))) {
    delete task;
    return false;
  }
  return true;
}

int message_box(HWND owner, std::string_view text, std::string_view caption, UINT type) {
  return MessageBoxA(owner, std::string(text).c_str(), std::string(caption).c_str(), type);
}

namespace {

// Movable global memory holding the bytes and a terminating zero of `unit` bytes.
HGLOBAL global_copy(const void* data, std::size_t bytes, std::size_t unit) {
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes + unit);
  if (!mem) return nullptr;
  void* p = GlobalLock(mem);
  if (!p) {
    GlobalFree(mem);
    return nullptr;
  }
  memcpy(p, data, bytes);
  GlobalUnlock(mem);
  return mem;
}

}  // namespace

bool set_clipboard_text(std::string_view text) {
  // Both forms: Windows would make the Unicode one from CF_TEXT by the keyboard layout's
  // code page, which garbles Chinese under any layout whose code page is not GBK.
  const std::wstring wide = bn::text::gbk_to_wide(text);
  HGLOBAL ansi = global_copy(text.data(), text.size(), 1);
  HGLOBAL unicode = global_copy(wide.data(), wide.size() * sizeof(wchar_t), sizeof(wchar_t));
  bool ok = false;
  if (ansi && unicode) {
    for (int attempt = 0; attempt < 10; ++attempt) {
      // The clipboard needs an owner window: with none, EmptyClipboard leaves no owner and
      // SetClipboardData fails on Windows.
      if (OpenClipboard(g_dispatch.load())) {
        EmptyClipboard();
        ok = SetClipboardData(CF_UNICODETEXT, unicode) != nullptr;
        if (ok) unicode = nullptr;  // the clipboard owns it now
        ok = ok && SetClipboardData(CF_TEXT, ansi) != nullptr;
        if (ok) ansi = nullptr;
        CloseClipboard();
        break;
      }
      Sleep(10);
    }
  }
  if (ansi) GlobalFree(ansi);
  if (unicode) GlobalFree(unicode);
  return ok;
}

std::string clipboard_text() {
  std::string out;
  if (!OpenClipboard(nullptr)) return out;
  if (HANDLE h = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(h))) {
      out = p;
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return out;
}

COLORREF default_back_colour() { return GetSysColor(COLOR_BTNFACE); }

}  // namespace bn::forms
