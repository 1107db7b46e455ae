#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/desktop/event_gate.h"
#include "platform/win32/win32_owned_objects.h"

namespace pruneway::win32 {

// What the windows of one desktop share.
struct DesktopState {
  HINSTANCE instance = nullptr;
  ATOM form_class = 0;
  EventGate gate;
};

// The window class of every form: the program's icon, the dialog colour.
WNDCLASSEXA FormClassDescription(HINSTANCE instance);

// A top-level window built from a FormDesc: its controls, menu bar, fonts and link colours,
// laid out in pixels for the DPI of the monitor it is on. Dialog keys (Tab, Enter for the
// default button, Esc for the cancel button, Alt+mnemonic) work when the message loop passes
// its messages through IsDialogMessage.
class FormWindow final : public Window {
 public:
  FormWindow(const FormDesc& form, WindowEvents& events, HWND owner, DesktopState& state);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND hwnd() const { return window_.get(); }

  void SetText(const std::string& control, const std::string& text) override;
  std::string Text(const std::string& control) const override;
  bool IsChecked(const std::string& control) const override;
  void SetControlVisible(const std::string& control, bool visible) override;
  void SetRows(const std::string& control,
               const std::vector<std::vector<std::string>>& rows) override;
  std::optional<std::size_t> SelectedRow(const std::string& control) const override;
  void SetProgress(const std::string& control, std::size_t done, std::size_t total) override;
  void Show() override;
  void Hide() override;
  void SetEnabled(bool enabled) override;
  void Focus() override;

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  struct Control {
    const ControlDesc* desc;
    HWND hwnd;
    OwnedFont font;  // only for a control with a font of its own
  };

  LRESULT OnMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnCommand(int id, int code, HWND control);
  LRESULT OnNotify(const NMHDR& notice);
  LRESULT OnControlColour(HDC dc, HWND control) const;
  LRESULT DefaultButtonId() const;
  // Each hands one event to the program. The handler may destroy this window, so nothing of it
  // may be touched after these return.
  void Click(const std::string& name);
  void Close();

  void PlaceOnScreen();
  void CreateControls();
  void ClipLabels();
  void Layout(UINT dpi);
  void Place(Control& control);
  void FitLastColumn(const Control& list);
  HFONT FontOf(const Control& control) const;
  HWND FocusTarget() const;
  Control& At(const std::string& name);
  const Control& At(const std::string& name) const;
  const Control* Find(HWND hwnd) const;

  const FormDesc& form_;
  WindowEvents& events_;
  DesktopState& state_;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  OwnedFont standard_font_;
  std::vector<Control> controls_;
  std::vector<std::string> menu_items_;  // names, by command id
  HWND focus_ = nullptr;                 // the control to give the focus back to
  OwnedWindow window_;  // last: destroyed first, while the fonts its controls use still exist
};

}  // namespace pruneway::win32
