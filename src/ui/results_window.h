#pragma once

#include <string>

#include "ui/secondary_window.h"

namespace pruneway {

// A window that shows what a run did, over the main window, which it disables while it is
// loaded: OK hides it and gives the main window back, its close box destroys it. A run that
// shows nothing but this window has OK and the close box end the program instead.
class ResultsWindow : public SecondaryWindow {
 public:
  // From now on OK and the close box end the program: the window is all the run shows.
  void EndProgramWhenDismissed() { ends_program_ = true; }

  void Form_Load() override;
  void Form_Unload() override;
  void cmdOK_Click();

 protected:
  using SecondaryWindow::SecondaryWindow;

  // Drops what the window showed, once it is destroyed.
  virtual void Forget() = 0;
  // Opens the project in Visual Basic and ends the program; where Visual Basic cannot start, the
  // program stays open for the advice to be followed in the main window.
  void OpenInVisualBasic(const std::string& project);

 private:
  bool ends_program_ = false;
};

}  // namespace pruneway
