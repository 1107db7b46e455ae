#pragma once

#include <string>

#include "platform/desktop/desktop.h"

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

}  // namespace pruneway
