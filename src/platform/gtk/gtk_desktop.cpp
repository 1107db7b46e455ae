/*
 * Connects the program's desktop interface to GTK on the default screen. The constructor installs
 * the form style and the twips scale for that screen and makes the program icon the default icon
 * of windows. Form windows add themselves to windows_ when built and remove themselves when
 * destroyed, so DialogParent can choose a parent for message boxes and file choosers from the live
 * windows. Run and PumpEvents both drive GTK's loop one iteration at a time and stop once the
 * event gate reports quitting, which Quit sets.
 */
#include "platform/gtk/gtk_desktop.h"

#include <algorithm>

#include "platform/gtk/gtk_file_dialog.h"
#include "platform/gtk/gtk_form_window.h"
#include "platform/gtk/gtk_icon.h"
#include "platform/gtk/gtk_launch.h"
#include "platform/gtk/gtk_message_box.h"
#include "platform/gtk/gtk_text.h"

namespace pruneway::gtk {

GtkDesktop::GtkDesktop()
    : style_(gdk_screen_get_default()), scale_(ScreenDpi(gdk_screen_get_default())) {
  // When no icon loads, no default icon is set and construction goes on.
  if (const GObjectPtr<GdkPixbuf> icon = LoadProgramIcon()) {
    gtk_window_set_default_icon(icon.get());
  }
}

GtkDesktop::~GtkDesktop() = default;

std::unique_ptr<Window> GtkDesktop::OpenWindow(const FormDesc& form, WindowEvents& events,
                                               Window* owner) {
  // An owner of another kind, or none, casts to null, so the new window gets no GTK owner.
  const auto* owner_window = dynamic_cast<GtkFormWindow*>(owner);
  return std::make_unique<GtkFormWindow>(
      *this, form, events, owner_window != nullptr ? owner_window->toplevel() : nullptr);
}

void GtkDesktop::Unregister(GtkFormWindow* window) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

GtkWindow* GtkDesktop::DialogParent() const {
  GtkWindow* parent = nullptr;
  // Hidden windows are skipped. The first visible active window is returned at once. Otherwise the
  // result is the last visible one in registration order, or null when none is visible.
  for (const GtkFormWindow* window : windows_) {
    if (!gtk_widget_get_visible(GTK_WIDGET(window->toplevel()))) continue;
    if (gtk_window_is_active(window->toplevel())) return window->toplevel();
    parent = window->toplevel();
  }
  return parent;
}

MessageAnswer GtkDesktop::ShowMessage(const std::string& text, const std::string& title,
                                      MessageButtons buttons) {
  return RunMessageBox(DialogParent(), text, title, buttons);
}

std::optional<FileDialogAnswer> GtkDesktop::RunFileDialog(FileDialogKind kind,
                                                          const FileDialogRequest& request) {
  return RunFileChooser(DialogParent(), kind, request);
}

void GtkDesktop::StartProgram(const ProgramLaunch& launch) {
  SpawnProgram(launch);
}

void GtkDesktop::OpenTarget(const std::string& target, const std::string&) {
  OpenWithDefaultHandler(target);  // the folder is a Windows one; handlers start where they like
}

int GtkDesktop::Run() {
  while (!gate_.quitting()) gtk_main_iteration();
  return 0;
}

void GtkDesktop::Quit() {
  gate_.Quit();
}

void GtkDesktop::PumpEvents() {
  while (!gate_.quitting() && gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

void GtkDesktop::CopyText(const std::string& text) {
  // The text passes through ValidUtf8 first, since GTK's clipboard takes UTF-8; its length is
  // passed explicitly.
  const std::string shown = ValidUtf8(text);
  gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), shown.c_str(),
                         static_cast<gint>(shown.size()));
}

std::unique_ptr<Desktop> OpenGtkDesktop(int* argc, char*** argv) {
  // gtk_init_check fails when no display can be opened; null is returned then instead of aborting
  // as gtk_init would.
  if (!gtk_init_check(argc, argv)) return nullptr;
  return std::make_unique<GtkDesktop>();
}

}  // namespace pruneway::gtk
