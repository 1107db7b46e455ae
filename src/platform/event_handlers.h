#pragma once

#include <functional>
#include <string>

#include "platform/desktop.h"

namespace pruneway {

// A window's handlers, found by the name of the control or menu item an event came from.
template <typename Form>
struct NamedHandler {
  const char* control;
  void (Form::*handler)();
};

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
