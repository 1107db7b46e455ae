/*
 * Each Deliver call asks Admits first. If the program is quitting or the window is disabled, it
 * returns false without calling the handler. Otherwise it hands the event on and returns true.
 */
#include "platform/desktop/event_gate.h"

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

}  // namespace pruneway
