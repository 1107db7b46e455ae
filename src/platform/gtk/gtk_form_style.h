#pragma once

#include <gtk/gtk.h>

#include "platform/gtk/gtk_handles.h"

namespace pruneway::gtk {

// The style class that the program's own windows carry, and only they: message boxes and the
// file chooser keep the desktop's normal look.
inline constexpr const char* kFormClass = "pruneway-form";
// The style class of a form's client area, which holds its controls.
inline constexpr const char* kClientAreaClass = "pruneway-client";

// Lets the widgets of the program's windows come out at their forms' sizes (the default theme
// gives entries and buttons a minimum height of its own) and sets the windows' standard font.
// The style stays installed on the screen while the object lives.
class FormStyle {
 public:
  explicit FormStyle(GdkScreen* screen);
  ~FormStyle();
  FormStyle(const FormStyle&) = delete;
  FormStyle& operator=(const FormStyle&) = delete;

 private:
  GdkScreen* screen_;
  GObjectPtr<GtkCssProvider> provider_;
};

}  // namespace pruneway::gtk
