#pragma once

#include <gtk/gtk.h>

#include <map>
#include <optional>
#include <string>

#include "platform/desktop/desktop.h"
#include "platform/gtk/gtk_handles.h"

namespace pruneway::gtk {

class GtkDesktop;

// A form as a real GTK window: its controls at their twips places in a GtkLayout below its
// menu bar, the client area at its exact size, not resizable. A tool window is a utility window
// that stays above its owner and out of the task bar. The toplevel and every control carry the
// name of their form and control.
class GtkFormWindow final : public Window {
 public:
  GtkFormWindow(GtkDesktop& desktop, const FormDesc& form, WindowEvents& events, GtkWindow* owner);
  ~GtkFormWindow() override;
  GtkFormWindow(const GtkFormWindow&) = delete;
  GtkFormWindow& operator=(const GtkFormWindow&) = delete;

  void SetText(const std::string& control, const std::string& text) override;
  std::string Text(const std::string& control) const override;
  bool IsChecked(const std::string& control) const override;
  void SetControlVisible(const std::string& control, bool visible) override;
  void SetRows(const std::string& control,
               const std::vector<std::vector<std::string>>& rows) override;
  std::optional<std::size_t> SelectedRow(const std::string& control) const override;
  void SetProgress(const std::string& control, std::size_t done, std::size_t total) override;
  void Show() override;
  void Hide() override;
  void SetEnabled(bool enabled) override;
  void Focus() override;

  GtkWindow* toplevel() const { return GTK_WINDOW(window_.get()); }

 private:
  struct ClickTarget {
    GtkFormWindow* window;
    std::string control;
  };

  void Build(GtkWindow* owner);
  GtkWidget* BuildClientArea();
  void ConnectClick(GtkWidget* widget, const char* signal, GCallback handler,
                    const std::string& control);
  static void Clicked(GtkWidget*, gpointer target);
  static void RowActivated(GtkTreeView*, GtkTreePath*, GtkTreeViewColumn*, gpointer target);
  static gboolean LinkPressed(GtkWidget*, GdkEventButton* event, gpointer target);
  static gboolean Mapped(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean CloseRequested(GtkWidget*, GdkEvent*, gpointer self);
  // Each hands one event to the program; the window may be gone when they return.
  void DeliverClick(const std::string& control);
  void DeliverClose();
  void FocusFirstControl();
  GtkWidget* Control(const std::string& control) const;

  GtkDesktop& desktop_;
  const FormDesc& form_;
  WindowEvents& events_;
  OwnedWidget window_;
  std::map<std::string, GtkWidget*> controls_;
  std::map<std::string, std::string> texts_;  // as the program set them, before any conversion
  bool enabled_ = true;
  bool centre_when_mapped_ = false;
  // The control that had the focus when the window was disabled: GTK drops the focus of an
  // insensitive window, Windows keeps it for when the window is enabled again.
  GtkWidget* focus_before_disabled_ = nullptr;
};

}  // namespace pruneway::gtk
