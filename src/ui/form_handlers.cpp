/*
 * Ties forms to their click handlers. OpenFormWindow checks, before any window exists, that the
 * names a window's handlers claim and the clickable names its form declares agree both ways, and
 * only then has the desktop open the window. RunHandler wraps every handler call, turning anything
 * thrown into a message box, so no exception reaches the desktop backend.
 */
#include "ui/form_handlers.h"

#include <algorithm>
#include <exception>

#include "platform/failure.h"
#include "platform/platform.h"

namespace pruneway {

namespace {

// Every item of a menu tree goes to `names`; those that give commands (neither a submenu nor a
// separator) go to `commands` as well.
void ListMenu(const std::vector<MenuItem>& items, std::vector<std::string_view>& names,
              std::vector<std::string_view>& commands) {
  for (const MenuItem& item : items) {
    names.push_back(item.name);
    if (!item.items.empty()) {
      // An item with children opens a submenu, so only its children can be commands; recursion
      // follows submenus to any depth.
      ListMenu(item.items, names, commands);
    } else if (!item.IsSeparator()) {
      commands.push_back(item.name);
    }
  }
}

bool Holds(const std::vector<std::string_view>& names, std::string_view name) {
  // This is a linear search, so each check below costs one comparison per listed name.
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::unique_ptr<Window> OpenFormWindow(Desktop& desktop, const FormDesc& form, WindowEvents& events,
                                       Window* owner) {
  std::vector<std::string_view> names;
  std::vector<std::string_view> clickable;  // what does nothing at all without a handler
  // Labels and other non-clickable controls are listed as names a handler may use, but they need
  // no handler.
  for (const ControlDesc& control : form.controls) {
    names.push_back(control.name);
    if (control.kind == ControlKind::kButton || control.kind == ControlKind::kLink)
      clickable.push_back(control.name);
  }
  ListMenu(form.menu, names, clickable);

  const std::vector<std::string_view> handled = events.ClickHandlers();
  // The first direction: a handler that names nothing on the form.
  for (const std::string_view name : handled) {
    if (!Holds(names, name)) {
      throw UnknownName(form.name + " has no control or menu item named \"" + std::string(name) +
                        "\" for its handler");
    }
  }
  // The second direction: a button, link or menu command left without a handler.
  for (const std::string_view name : clickable) {
    if (!Holds(handled, name)) {
      throw UnknownName(form.name + " has no handler for \"" + std::string(name) + "\"");
    }
  }
  // The window is opened only after both checks pass, so a mismatch throws before anything is
  // shown.
  return desktop.OpenWindow(form, events, owner);
}

void RunHandler(Desktop& desktop, const std::function<void()>& handler) noexcept {
  std::string report;
  try {
    handler();
    return;
  } catch (const Failure& failure) {
    // A Failure reports its number and description; other exceptions give only their text.
    report = "Run-time error '" + std::to_string(failure.number()) + "':\r\n\r\n" +
             failure.description();
  } catch (const std::exception& error) {
    report = std::string("Unexpected error:\r\n\r\n") + error.what();
  } catch (...) {
    report = "Unexpected error.";
  }
  // Showing the message can throw too, and since this function is noexcept, letting that escape
  // would terminate the program.
  try {
    desktop.ShowMessage(report, kAppTitle, MessageButtons::kOk);
  } catch (...) {
    // Nothing more can be told; the program goes on.
  }
}

}  // namespace pruneway
