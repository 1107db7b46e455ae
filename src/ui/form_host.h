#pragma once

#include <string>

#include "platform/desktop/desktop.h"

namespace pruneway {

// What the results and About windows need of the main window and the program around them.
class FormHost {
 public:
  virtual Window& MainWindow() = 0;
  // The Visual Basic executable's path, or one of the markers "none" and "novb".
  virtual const std::string& VBPath() const = 0;
  // Hides every window and ends the program at once.
  virtual void CloseMe() = 0;

 protected:
  ~FormHost() = default;
};

}  // namespace pruneway
