/*
 * Holds the window only while loaded: Load creates it once and runs Form_Load, Unload drops it,
 * and the close box runs Form_Unload through RunHandler.
 */
#include "ui/secondary_window.h"

#include "ui/form_handlers.h"

namespace pruneway {

SecondaryWindow::SecondaryWindow(Desktop& desktop, FormHost& host, const FormDesc& form)
    : desktop_(desktop), host_(host), form_(form) {}

SecondaryWindow::~SecondaryWindow() = default;

Window& SecondaryWindow::Load() {
  if (!window_) {
    // window_ is set before Form_Load runs, so a later Load returns the same window without
    // running Form_Load again.
    window_ = OpenFormWindow(desktop_, form_, *this, &host_.MainWindow());
    Form_Load();
  }
  return *window_;
}

void SecondaryWindow::Unload() {
  window_.reset();
}

void SecondaryWindow::Hide() {
  if (window_) window_->Hide();
}

void SecondaryWindow::OnClose() noexcept {
  RunHandler(desktop_, [this] { Form_Unload(); });
}

}  // namespace pruneway
