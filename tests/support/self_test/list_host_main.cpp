// A small program for the test-support library's own checks: one window with a list view
// and a list box filled with Chinese texts, ended by WM_CLOSE with exit code 0.
#include <windows.h>

#include <commctrl.h>

#include <initializer_list>

namespace {

// WM_CLOSE goes to DefWindowProcA, which destroys the window; WM_DESTROY then posts the 0 that
// WinMain returns as exit code.
LRESULT CALLBACK host_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

void fill_list_view(HWND list) {
  const char* const headers[3] = {"序号", "名字", "评分"};
  for (int c = 0; c < 3; ++c) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 80;
    column.pszText = const_cast<char*>(headers[c]);
    SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
  }
  const char* const rows[2][3] = {{"1", "李文浩", "99"}, {"2", "李宇轩", "87"}};
  for (int r = 0; r < 2; ++r) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = r;
    item.pszText = const_cast<char*>(rows[r][0]);
    // An insert sets only column 0, so the other cells follow as sub-items. The columns must
    // already exist for those texts to show.
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    for (int c = 1; c < 3; ++c) {
      item.iSubItem = c;
      item.pszText = const_cast<char*>(rows[r][c]);
      SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&item));
    }
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
  // Registers the list-view class, without which creating that control below fails.
  InitCommonControlsEx(&icc);
  WNDCLASSA wc{};
  wc.lpfnWndProc = host_proc;
  wc.hInstance = instance;
  wc.lpszClassName = "BnListHost";
  RegisterClassA(&wc);
  const HWND host = CreateWindowExA(0, "BnListHost", "列表宿主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                                    nullptr, nullptr, instance, nullptr);
  // The tests find these controls by class and exact position, so the coordinates here and in
  // control_at calls must change together.
  const HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 10, 10, 300, 120, host,
                                    nullptr, instance, nullptr);
  fill_list_view(list);
  const HWND box = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS, 10, 140, 200, 80, host,
                                   nullptr, instance, nullptr);
  for (const char* text : {"春眠不觉晓", "处处闻啼鸟"})
    SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  // Created last, after both lists are filled: once another process sees this Edit, the lists are
  // complete.
  CreateWindowExA(0, "EDIT", "文浩宇【 99分】", WS_CHILD | WS_VISIBLE, 220, 140, 150, 24, host, nullptr, instance,
                  nullptr);
  MSG msg;
  // Stops on 0 for WM_QUIT and also on -1 for an error, which a plain truth test would take for a
  // message.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
