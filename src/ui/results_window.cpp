/*
 * Disables the main window while a results window is loaded and gives it back on OK or close. Once
 * EndProgramWhenDismissed is set, both ask the host to close the program instead.
 */
#include "ui/results_window.h"

#include "ui/open_in_vb.h"

namespace pruneway {

void ResultsWindow::Form_Load() {
  host_.MainWindow().SetEnabled(false);
}

void ResultsWindow::Form_Unload() {
  if (ends_program_) {
    host_.CloseMe();
    return;
  }
  host_.MainWindow().SetEnabled(true);
  Unload();
  Forget();
}

void ResultsWindow::cmdOK_Click() {
  if (ends_program_) {
    host_.CloseMe();
    return;
  }
  Hide();
  host_.MainWindow().SetEnabled(true);
  host_.MainWindow().Focus();
}

void ResultsWindow::OpenInVisualBasic(const std::string& project) {
  if (StartVisualBasic(desktop_, host_.VBPath(), project)) {
    host_.CloseMe();
  } else if (ends_program_) {
    // A failed launch must not end the run: clearing the flag and showing the main window lets the
    // user follow the advice there.
    ends_program_ = false;
    host_.MainWindow().Show();
  }
}

}  // namespace pruneway
