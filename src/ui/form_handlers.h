#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/desktop.h"

namespace pruneway {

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
