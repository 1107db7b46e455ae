#include "platform/gtk/gtk_controls.h"

#include "platform/gtk/gtk_box_label.h"
#include "platform/gtk/gtk_link.h"
#include "platform/gtk/gtk_list.h"
#include "platform/gtk/gtk_text.h"
#include "platform/gtk/gtk_text_box.h"

namespace pruneway::gtk {
namespace {

guint16 Channel16(int value) {
  return static_cast<guint16>(value * 0x101);
}

// The nearest installed face, as fontconfig finds it. Windows' old interface face is seldom
// installed elsewhere and fontconfig's own fallback for it is much wider: the faces that share
// Arial's metrics are nearer, and keep its texts inside their boxes.
std::string FontFamilies(const std::string& face) {
  if (g_ascii_strcasecmp(face.c_str(), "MS Sans Serif") == 0 ||
      g_ascii_strcasecmp(face.c_str(), "Microsoft Sans Serif") == 0) {
    return face + ",Microsoft Sans Serif,Arial";
  }
  return face;
}

// The face, point size, underline and (for links) colour that a control states; what it leaves
// open comes from the window's standard font.
PangoAttrList* LabelAttributes(const ControlDesc& control) {
  PangoAttrList* attributes = pango_attr_list_new();
  const Font& font = control.font;
  if (!font.face.empty()) {
    pango_attr_list_insert(attributes, pango_attr_family_new(FontFamilies(font.face).c_str()));
  }
  if (font.points > 0) {
    pango_attr_list_insert(attributes,
                           pango_attr_size_new(static_cast<int>(font.points * PANGO_SCALE)));
  }
  if (font.underline) {
    pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  }
  if (control.kind == ControlKind::kLink) {
    pango_attr_list_insert(attributes, pango_attr_foreground_new(Channel16(control.color.red),
                                                                 Channel16(control.color.green),
                                                                 Channel16(control.color.blue)));
  }
  return attributes;
}

GtkWidget* MakeLabel(const ControlDesc& control) {
  GtkWidget* label = control.wrap && !control.auto_size ? MakeBoxLabel() : gtk_label_new(nullptr);
  gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
  gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
  if (control.wrap) {
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);  // at word boundaries
  }
  PangoAttrList* attributes = LabelAttributes(control);
  gtk_label_set_attributes(GTK_LABEL(label), attributes);
  pango_attr_list_unref(attributes);
  return label;
}

// An event box without a window of its own catches the clicks on its label; the label keeps
// the exact colour, no visited colour and the control's font.
GtkWidget* MakeLink(const ControlDesc& control) {
  GtkWidget* box = MakeLinkBox();
  gtk_event_box_set_visible_window(GTK_EVENT_BOX(box), FALSE);
  GtkWidget* label = MakeLabel(control);
  gtk_container_add(GTK_CONTAINER(box), label);
  gtk_widget_show(label);
  return box;
}

GtkWidget* MakeButton(const ControlDesc& control) {
  GtkWidget* button =
      control.kind == ControlKind::kCheckBox ? gtk_check_button_new() : gtk_button_new();
  gtk_button_set_use_underline(GTK_BUTTON(button), TRUE);
  return button;
}

GtkWidget* MakeProgressBar(const ControlDesc& control) {
  GtkWidget* bar = gtk_progress_bar_new();
  atk_object_set_name(gtk_widget_get_accessible(bar), DisplayText(control.caption).c_str());
  return bar;
}

GtkWidget* MakeWidget(const ControlDesc& control, const TwipsScale& scale) {
  switch (control.kind) {
    case ControlKind::kLabel:
      return MakeLabel(control);
    case ControlKind::kLink:
      return MakeLink(control);
    case ControlKind::kTextBox:
      return MakeTextBox(control.max_length);
    case ControlKind::kButton:
    case ControlKind::kCheckBox:
      return MakeButton(control);
    case ControlKind::kList:
      return MakeList(control, scale);
    case ControlKind::kProgressBar:
      return MakeProgressBar(control);
  }
  return MakeLabel(control);
}

}  // namespace

GtkWidget* BuildControl(const ControlDesc& control, const TwipsScale& scale) {
  GtkWidget* widget = MakeWidget(control, scale);
  gtk_widget_set_name(widget, control.name.c_str());
  if (!control.auto_size) {
    gtk_widget_set_size_request(widget, scale.Pixels(control.width), scale.Pixels(control.height));
  }
  SetControlText(widget, control, control.caption);
  return widget;
}

void SetControlText(GtkWidget* widget, const ControlDesc& control, const std::string& text) {
  switch (control.kind) {
    case ControlKind::kLink:
      gtk_label_set_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(widget))), DisplayText(text).c_str());
      break;
    case ControlKind::kLabel:
      gtk_label_set_text(GTK_LABEL(widget), DisplayText(text).c_str());
      break;
    case ControlKind::kTextBox:
      SetTextBoxText(widget, text);
      break;
    case ControlKind::kButton:
    case ControlKind::kCheckBox:
      gtk_button_set_label(GTK_BUTTON(widget), MnemonicCaption(text).c_str());
      break;
    case ControlKind::kList:
    case ControlKind::kProgressBar:
      break;  // their caption is their accessible name, set when they are built
  }
}

}  // namespace pruneway::gtk
