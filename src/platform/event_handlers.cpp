/*
 * Hands window events to the program through one gate shared by every window, and runs each
 * handler so that no exception leaves it. The gate checks quitting and the window's enabled state
 * before each delivery; RunHandler turns an escaped failure into a message box.
 */
#include "platform/event_handlers.h"

#include <exception>

#include "platform/failure.h"
#include "platform/platform.h"

namespace pruneway {

bool EventGate::DeliverClick(WindowEvents& events, bool window_enabled,
                             const std::string& control) const {
  if (!Admits(window_enabled)) return false;
  const std::string name = control;  // the handler may destroy the window that holds `control`
  events.OnClick(name);
  return true;
}

bool EventGate::DeliverClose(WindowEvents& events, bool window_enabled) const {
  if (!Admits(window_enabled)) return false;
  events.OnClose();
  return true;
}

bool EventGate::DeliverDrop(WindowEvents& events, bool window_enabled,
                            const DroppedFiles& files) const {
  if (!Admits(window_enabled)) return false;
  events.OnDrop(files);
  return true;
}

void RunHandler(Desktop& desktop, const std::function<void()>& handler) noexcept {
  std::string report;
  try {
    handler();
    return;
  } catch (const Failure& failure) {
    // Failure is caught before std::exception, from which it derives through runtime_error; in the
    // other order it would be reported as unexpected and lose its number.
    report = "Run-time error '" + std::to_string(failure.number()) + "':\r\n\r\n" +
             failure.description();
  } catch (const std::exception& error) {
    report = std::string("Unexpected error:\r\n\r\n") + error.what();
  } catch (...) {
    report = "Unexpected error.";
  }
  try {
    desktop.ShowMessage(report, kAppTitle, MessageButtons::kOk);
  } catch (...) {
    // Nothing more can be told; the program goes on.
  }
}

}  // namespace pruneway
