#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"

namespace pruneway {

// What every desktop holds back from the program: nothing is delivered once the program quits,
// and a disabled window takes no input, not even its close box (which a task bar or a window
// manager still offers). One gate serves all the windows of a desktop; each of its Deliver calls
// hands an event on only when the window may take it and says whether it did. The handler may
// destroy the window the event came from.
class EventGate {
 public:
  void Quit() { quitting_ = true; }
  bool quitting() const { return quitting_; }
  bool Admits(bool window_enabled) const { return !quitting_ && window_enabled; }

  bool DeliverClick(WindowEvents& events, bool window_enabled, const std::string& control) const;
  bool DeliverClose(WindowEvents& events, bool window_enabled) const;
  bool DeliverDrop(WindowEvents& events, bool window_enabled, const DroppedFiles& files) const;

 private:
  bool quitting_ = false;
};

// A window's handlers, found by the name of the control or menu item an event came from.
template <typename Form>
struct NamedHandler {
  const char* control;
  void (Form::*handler)();
};

template <typename Form, std::size_t N>
std::vector<std::string_view> HandlerNames(const NamedHandler<Form> (&handlers)[N]) {
  std::vector<std::string_view> names;
  for (const NamedHandler<Form>& entry : handlers) names.emplace_back(entry.control);
  return names;
}

// Opens the window of `form` for `events` once they are seen to agree: each click handler names
// a control or menu item of the form, and each button, link and menu command has a handler.
// Throws UnknownName, naming the first name that one of them lacks.
std::unique_ptr<Window> OpenFormWindow(Desktop& desktop, const FormDesc& form, WindowEvents& events,
                                       Window* owner);

// Runs one event handler. A failure that it did not trap itself is reported to the user in a
// message box instead of escaping into the backend.
void RunHandler(Desktop& desktop, const std::function<void()>& handler) noexcept;

template <typename Form, std::size_t N>
void Deliver(Desktop& desktop, Form& form, const NamedHandler<Form> (&handlers)[N],
             const std::string& control) noexcept {
  for (const NamedHandler<Form>& entry : handlers) {
    if (control == entry.control) {
      RunHandler(desktop, [&] { (form.*entry.handler)(); });
      return;
    }
  }
}

}  // namespace pruneway
