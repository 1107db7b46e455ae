#pragma once

#include <gtk/gtk.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/desktop.h"

namespace pruneway::testing {

// The home folder of this test run (also XDG_CONFIG_HOME's and XDG_DATA_HOME's parent).
const std::filesystem::path& TestHome();

// Dispatches events until `done` holds; false if it does not within a few seconds.
bool WaitUntil(const std::function<bool()>& done);
// Dispatches what is pending, after a round trip to the X server.
void Settle();

// Widgets by the names the desktop gives them (a form's name, a control's or menu item's name).
GtkWidget* FindToplevel(const std::string& name);
GtkWidget* FindWidget(GtkWidget* root, const std::string& name);
GdkRectangle AllocationIn(GtkWidget* widget, GtkWidget* ancestor);

// Input as the X server would deliver it to the window.
void PressKey(GtkWidget* toplevel, guint keyval, GdkModifierType state = GdkModifierType(0));
void TypeText(GtkWidget* toplevel, const std::string& text);
void RequestClose(GtkWidget* toplevel);  // a window manager's close
void PressPrimaryButton(GtkWidget* widget);

// Runs `answer` on the next modal dialog once it is shown, from inside the dialog's own loop.
void AnswerDialogWith(std::function<void(GtkWidget* dialog)> answer);

// The pixels of a widget as they are on screen.
GdkPixbuf* Snapshot(GtkWidget* widget);

// Records what a window delivers; `then` runs after each event (to destroy the window, say).
struct RecordingEvents final : WindowEvents {
  void OnClick(const std::string& control) noexcept override {
    clicks.push_back(control);
    if (then) then();
  }
  void OnClose() noexcept override {
    ++closes;
    if (then) then();
  }

  std::vector<std::string> clicks;
  int closes = 0;
  std::function<void()> then;
};

}  // namespace pruneway::testing
