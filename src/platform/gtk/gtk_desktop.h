#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/desktop/event_gate.h"
#include "platform/gtk/gtk_form_style.h"
#include "platform/gtk/gtk_units.h"

namespace pruneway::gtk {

class GtkFormWindow;

// The GTK 3 desktop: real windows built from the forms, GTK's message and file dialogs, GLib's
// program start and GIO's default handlers, and GTK's event loop.
class GtkDesktop final : public Desktop {
 public:
  GtkDesktop();
  ~GtkDesktop() override;

  std::unique_ptr<Window> OpenWindow(const FormDesc& form, WindowEvents& events,
                                     Window* owner) override;
  MessageAnswer ShowMessage(const std::string& text, const std::string& title,
                            MessageButtons buttons) override;
  std::optional<FileDialogAnswer> RunFileDialog(FileDialogKind kind,
                                                const FileDialogRequest& request) override;
  void StartProgram(const ProgramLaunch& launch) override;
  void OpenTarget(const std::string& target, const std::string& folder) override;
  void CopyText(const std::string& text) override;
  bool CanShowWindows() const override { return true; }
  int Run() override;
  void Quit() override;
  void PumpEvents() override;

  // For the windows of this desktop.
  const EventGate& gate() const { return gate_; }
  const TwipsScale& scale() const { return scale_; }
  void Register(GtkFormWindow* window) { windows_.push_back(window); }
  void Unregister(GtkFormWindow* window);

 private:
  // The program's window that a dialog belongs to: the active one, else the last one shown.
  GtkWindow* DialogParent() const;

  FormStyle style_;
  TwipsScale scale_;
  std::vector<GtkFormWindow*> windows_;
  EventGate gate_;
};

// Opens the display named by the environment and returns its desktop, or null when there is
// none to open.
std::unique_ptr<Desktop> OpenGtkDesktop(int* argc, char*** argv);

}  // namespace pruneway::gtk
