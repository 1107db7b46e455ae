// Prints every window of the program and of its dialogs with their controls, one line each,
// as tab-separated key=value fields in UTF-8, for the GUI scenarios to check what a user would see:
//   window  title= class= visible= enabled= active= client=WxH origin=X,Y owner= tool= minbox=
//           maxbox= sizable= frame=X,Y,W,H work=X,Y,W,H
//   control window= id= class= visible= enabled= focused= checked= rect=X,Y,W,H center=X,Y text=
// Positions of "rect" are in the window's client area; "origin", "center", the window's "frame" and
// the work area of its monitor, "work", on the screen.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string ClassName(HWND window) {
  char name[256] = {};
  ::GetClassNameA(window, name, sizeof name);
  return name;
}

// WM_GETTEXT reaches controls of another process, which GetWindowText does not. Read wide and
// printed in UTF-8, so that a text outside any one code page comes through whole.
std::string Text(HWND window) {
  wchar_t wide[4096] = {};
  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutW(window, WM_GETTEXT, sizeof wide / sizeof wide[0],
                        reinterpret_cast<LPARAM>(wide), SMTO_ABORTIFHUNG, 2000, &ignored);
  char text[4096 * 3] = {};
  ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof text, nullptr, nullptr);
  std::string escaped;
  for (const char* c = text; *c != '\0'; ++c) {
    switch (*c) {
      case '\r':
        escaped += "\\r";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\t':
        escaped += "\\t";
        break;
      default:
        escaped += *c;
    }
  }
  return escaped;
}

bool Listed(HWND window) {
  const std::string name = ClassName(window);
  return name == "PrunewayForm" || name == "#32770";
}

GUITHREADINFO ThreadInfo(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info);
  return info;
}

struct Parent {
  HWND window;
  std::string title;
  HWND focused;
};

BOOL CALLBACK PrintControl(HWND control, LPARAM parameter) {
  const Parent& parent = *reinterpret_cast<const Parent*>(parameter);
  RECT rect{};
  ::GetWindowRect(control, &rect);
  POINT corner{rect.left, rect.top};
  ::ScreenToClient(parent.window, &corner);
  const std::string type = ClassName(control);
  const LRESULT check = type == "Button" ? ::SendMessageA(control, BM_GETCHECK, 0, 0) : 0;
  std::printf(
      "control\twindow=%s\tid=%d\tclass=%s\tvisible=%d\tenabled=%d\tfocused=%d\tchecked=%d\t"
      "rect=%ld,%ld,%ld,%ld\tcenter=%ld,%ld\ttext=%s\n",
      parent.title.c_str(), ::GetDlgCtrlID(control), type.c_str(),
      ::IsWindowVisible(control) ? 1 : 0, ::IsWindowEnabled(control) ? 1 : 0,
      control == parent.focused ? 1 : 0, check == BST_CHECKED ? 1 : 0, corner.x, corner.y,
      rect.right - rect.left, rect.bottom - rect.top, (rect.left + rect.right) / 2,
      (rect.top + rect.bottom) / 2, Text(control).c_str());
  return TRUE;
}

BOOL CALLBACK PrintWindow(HWND window, LPARAM) {
  if (!Listed(window)) return TRUE;
  const GUITHREADINFO info = ThreadInfo(window);
  RECT client{};
  ::GetClientRect(window, &client);
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);
  const std::string title = Text(window);
  const HWND owner = ::GetWindow(window, GW_OWNER);
  const LONG_PTR style = ::GetWindowLongPtrA(window, GWL_STYLE);
  const LONG_PTR ex_style = ::GetWindowLongPtrA(window, GWL_EXSTYLE);
  std::printf("window\ttitle=%s\tclass=%s\tvisible=%d\tenabled=%d\tactive=%d\tclient=%ldx%ld\t",
              title.c_str(), ClassName(window).c_str(), ::IsWindowVisible(window) ? 1 : 0,
              ::IsWindowEnabled(window) ? 1 : 0, info.hwndActive == window ? 1 : 0, client.right,
              client.bottom);
  std::printf("origin=%ld,%ld\towner=%s\ttool=%d\tminbox=%d\tmaxbox=%d\tsizable=%d\t", origin.x,
              origin.y, owner != nullptr ? Text(owner).c_str() : "",
              (ex_style & WS_EX_TOOLWINDOW) != 0 ? 1 : 0, (style & WS_MINIMIZEBOX) != 0 ? 1 : 0,
              (style & WS_MAXIMIZEBOX) != 0 ? 1 : 0, (style & WS_THICKFRAME) != 0 ? 1 : 0);
  RECT frame{};
  ::GetWindowRect(window, &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoA(::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  std::printf("frame=%ld,%ld,%ld,%ld\twork=%ld,%ld,%ld,%ld\n", frame.left, frame.top,
              frame.right - frame.left, frame.bottom - frame.top, work.left, work.top,
              work.right - work.left, work.bottom - work.top);
  Parent parent{window, title, info.hwndFocus};
  ::EnumChildWindows(window, PrintControl, reinterpret_cast<LPARAM>(&parent));
  return TRUE;
}

}  // namespace

int main() {
  ::EnumWindows(PrintWindow, 0);
  return 0;
}
