#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/file_dialog.h"
#include "platform/desktop/form.h"

namespace pruneway {

// Files dropped onto a window. Their paths are read inside the handler, where a path that the
// program cannot hold (a name outside the system's code page) is a failure like any other.
class DroppedFiles {
 public:
  // Throws Failure.
  virtual std::vector<std::string> Paths() const = 0;

 protected:
  ~DroppedFiles() = default;
};

// Receives what the user does to a window, by control or menu item name. A handler may destroy
// the window it came from: a backend touches nothing of that window after delivering an event.
// Handlers report their own failures: nothing escapes them into a backend.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  // A button, link, check box or menu item was clicked (or pressed through its key), or a list's
  // row was opened (a double-click, or Enter where the list takes it).
  virtual void OnClick(const std::string& control) noexcept = 0;
  // The close box or the platform's close command; the close always goes ahead.
  virtual void OnClose() noexcept = 0;
  // Files were dropped onto a window whose form accepts them.
  virtual void OnDrop(const DroppedFiles&) noexcept {}
  // The names of the controls and menu items whose clicks it handles.
  virtual std::vector<std::string_view> ClickHandlers() const { return {}; }
};

// A real window built from a FormDesc. Destroying the object destroys the window.
class Window {
 public:
  virtual ~Window() = default;
  virtual void SetText(const std::string& control, const std::string& text) = 0;
  virtual std::string Text(const std::string& control) const = 0;
  virtual bool IsChecked(const std::string& control) const = 0;
  virtual void SetControlVisible(const std::string& control, bool visible) = 0;
  // A list's rows, a text for each column, in place of those it had; none is selected after.
  // The last column widens to its longest text, and the list scrolls sideways to it.
  virtual void SetRows(const std::string& control,
                       const std::vector<std::vector<std::string>>& rows) = 0;
  // The row of a list that the user selected, if any.
  virtual std::optional<std::size_t> SelectedRow(const std::string& control) const = 0;
  // A progress bar filled to `done` of `total`.
  virtual void SetProgress(const std::string& control, std::size_t done, std::size_t total) = 0;
  // Shows the window modelessly; its first control that takes the focus gets it.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // A disabled window takes no input and cannot be closed by the user.
  virtual void SetEnabled(bool enabled) = 0;
  virtual void Focus() = 0;
};

// A message with its OK button, or a Yes/No question; a destructive one is a question whose
// Yes destroys something the user has.
enum class MessageButtons { kOk, kYesNo, kYesNoDestructive };
enum class MessageAnswer { kOk, kYes, kNo };

// The default button, which Enter presses: OK, or Yes on every question (the first button, as a
// Windows message box has it).
constexpr MessageAnswer DefaultAnswer(MessageButtons buttons) {
  return buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kYes;
}

// The answer taken where no one can answer (a console without a terminal): the default, except
// that nothing the user has is destroyed on a guess.
constexpr MessageAnswer UnattendedAnswer(MessageButtons buttons) {
  return buttons == MessageButtons::kYesNoDestructive ? MessageAnswer::kNo : DefaultAnswer(buttons);
}

struct ProgramLaunch {
  std::string executable;    // started directly, never through a shell
  std::string command_line;  // the whole command line, as Windows receives it
  std::string argument;      // the one argument, where a platform passes arguments apart
  // A Windows program: where the system does not run those itself, Wine starts it, with the
  // argument as a path Wine reads.
  bool windows_program = false;
};

// The program that runs Windows programs elsewhere: a launch that fails because it is missing
// is a failure about this file.
inline constexpr std::string_view kWine = "wine";

// What the program asks of the desktop it runs on: windows, message boxes, file dialogs,
// starting programs, opening web and mail targets, and the event loop.
class Desktop {
 public:
  virtual ~Desktop() = default;

  // `owner` is the window that a tool window stays above, or null.
  virtual std::unique_ptr<Window> OpenWindow(const FormDesc& form, WindowEvents& events,
                                             Window* owner) = 0;
  // Modal, without an icon.
  virtual MessageAnswer ShowMessage(const std::string& text, const std::string& title,
                                    MessageButtons buttons) = 0;
  // Runs the platform's file dialog: the answer when the user confirmed a file, none when the
  // dialog was cancelled or failed.
  virtual std::optional<FileDialogAnswer> RunFileDialog(FileDialogKind kind,
                                                        const FileDialogRequest& request) = 0;
  // Starts a program with normal focus, without waiting for it. Throws Failure if it cannot.
  virtual void StartProgram(const ProgramLaunch& launch) = 0;
  // Hands a web address or a mailto: link to the program registered for it, without waiting
  // and without reporting anything.
  virtual void OpenTarget(const std::string& target, const std::string& folder) = 0;

  // Puts text on the clipboard, for pasting elsewhere. Throws Failure if it cannot.
  virtual void CopyText(const std::string& text) = 0;

  // Whether the desktop can show windows at all: a terminal cannot.
  virtual bool CanShowWindows() const = 0;

  // Delivers events until Quit; returns an exit status of the desktop's own, or 0.
  virtual int Run() = 0;
  // Ends Run; no event is delivered after it.
  virtual void Quit() = 0;
  // Delivers the events that are waiting, without waiting for more: a long handler calls it
  // between its steps, so that its windows are drawn and its Cancel can be pressed.
  virtual void PumpEvents() = 0;
};

}  // namespace pruneway
