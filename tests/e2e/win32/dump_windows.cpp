// Prints every window of the program and of its dialogs with their controls, one line each,
// as tab-separated key=value fields in UTF-8, for the GUI scenarios to check what a user would see:
//   window  title= class= visible= enabled= active= client=WxH origin=X,Y owner= tool= minbox=
//           maxbox= sizable= frame=X,Y,W,H work=X,Y,W,H
//   control window= id= class= visible= enabled= focused= checked= rect=X,Y,W,H center=X,Y
//           name= role= action= text=
// Positions of "rect" are in the window's client area; "origin", "center", the window's "frame" and
// the work area of its monitor, "work", on the screen. "name", "role" and "action" are what Active
// Accessibility tells a screen reader: the control's name, its role and its default action.
// With "--do-default-action TITLE ID" it takes that action on a control, as a screen reader does
// when the user follows a link or presses a button, and prints nothing.
#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string ClassName(HWND window) {
  char name[256] = {};
  ::GetClassNameA(window, name, sizeof name);
  return name;
}

std::string Utf8(const wchar_t* text) {
  char utf8[4096 * 3] = {};
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
  return utf8;
}

// Line ends and tabs written as escapes, so that every record stays on its line.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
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
        escaped += c;
    }
  }
  return escaped;
}

// WM_GETTEXT reaches controls of another process, which GetWindowText does not. Read wide and
// printed in UTF-8, so that a text outside any one code page comes through whole.
std::string Text(HWND window) {
  wchar_t wide[4096] = {};
  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutW(window, WM_GETTEXT, sizeof wide / sizeof wide[0],
                        reinterpret_cast<LPARAM>(wide), SMTO_ABORTIFHUNG, 2000, &ignored);
  return Escaped(Utf8(wide));
}

std::string Taken(BSTR text) {
  const std::string taken = text != nullptr ? Escaped(Utf8(text)) : "";
  ::SysFreeString(text);
  return taken;
}

struct AccessibleFacts {
  std::string name;
  std::string role;
  std::string action;
};

IAccessible* AccessibleObject(HWND control) {
  IAccessible* object = nullptr;
  if (FAILED(::AccessibleObjectFromWindow(control, OBJID_CLIENT, __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object)))) {
    return nullptr;
  }
  return object;
}

VARIANT Self() {
  VARIANT self;
  ::VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

AccessibleFacts Accessible(HWND control) {
  IAccessible* object = AccessibleObject(control);
  if (object == nullptr) return {};
  const VARIANT self = Self();
  AccessibleFacts facts;
  BSTR text = nullptr;
  if (object->get_accName(self, &text) == S_OK) facts.name = Taken(text);
  VARIANT role;
  ::VariantInit(&role);
  if (object->get_accRole(self, &role) == S_OK && role.vt == VT_I4) {
    wchar_t role_text[128] = {};
    ::GetRoleTextW(static_cast<DWORD>(role.lVal), role_text, 128);
    facts.role = Utf8(role_text);
  }
  text = nullptr;
  if (object->get_accDefaultAction(self, &text) == S_OK) facts.action = Taken(text);
  object->Release();
  return facts;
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
  const AccessibleFacts accessible = Accessible(control);
  std::printf(
      "control\twindow=%s\tid=%d\tclass=%s\tvisible=%d\tenabled=%d\tfocused=%d\tchecked=%d\t"
      "rect=%ld,%ld,%ld,%ld\tcenter=%ld,%ld\tname=%s\trole=%s\taction=%s\ttext=%s\n",
      parent.title.c_str(), ::GetDlgCtrlID(control), type.c_str(),
      ::IsWindowVisible(control) ? 1 : 0, ::IsWindowEnabled(control) ? 1 : 0,
      control == parent.focused ? 1 : 0, check == BST_CHECKED ? 1 : 0, corner.x, corner.y,
      rect.right - rect.left, rect.bottom - rect.top, (rect.left + rect.right) / 2,
      (rect.top + rect.bottom) / 2, accessible.name.c_str(), accessible.role.c_str(),
      accessible.action.c_str(), Text(control).c_str());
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

bool DoDefaultAction(const char* title, int id) {
  const HWND window = ::FindWindowA(nullptr, title);
  IAccessible* object = window != nullptr ? AccessibleObject(::GetDlgItem(window, id)) : nullptr;
  if (object == nullptr) return false;
  const HRESULT done = object->accDoDefaultAction(Self());
  object->Release();
  return done == S_OK;
}

}  // namespace

int main(int argc, char** argv) {
  ::CoInitialize(nullptr);
  int status = 0;
  if (argc == 4 && std::string(argv[1]) == "--do-default-action") {
    status = DoDefaultAction(argv[2], std::atoi(argv[3])) ? 0 : 1;
  } else {
    ::EnumWindows(PrintWindow, 0);
  }
  ::CoUninitialize();
  return status;
}
