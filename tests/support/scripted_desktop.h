#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/desktop/event_gate.h"
#include "platform/failure.h"

namespace pruneway::testing {

struct ShownMessage {
  std::string text;
  std::string title;
  MessageButtons buttons;
};

// The state of one window as a user would see it.
struct ScriptedWindowState {
  const FormDesc* form = nullptr;
  WindowEvents* events = nullptr;
  bool visible = false;
  bool enabled = true;
  std::map<std::string, std::string> texts;
  std::map<std::string, bool> checked;
  std::map<std::string, bool> hidden_controls;
  std::map<std::string, std::vector<std::vector<std::string>>> rows;
  std::map<std::string, std::size_t> selected;
  std::map<std::string, std::pair<std::size_t, std::size_t>> progress;  // done, total
};

// A desktop driven from a test: windows are records, message boxes take their answers from a
// queue, file dialogs run scripts, and programs and targets are only noted.
class ScriptedDesktop final : public Desktop {
 public:
  using DialogScript =
      std::function<std::optional<FileDialogAnswer>(FileDialogKind, const FileDialogRequest&)>;

  ScriptedDesktop();
  ~ScriptedDesktop() override;

  // Scripting.
  void AnswerNext(MessageAnswer answer) { answers_.push_back(answer); }
  void OnNextDialog(DialogScript script) { dialogs_.push_back(std::move(script)); }
  // Every program start fails from now on, as `failure` says.
  void FailStarts(Failure failure = Failure(ErrorNumber::kFileNotFound)) {
    start_failure_ = std::move(failure);
  }
  // What the user does while a long handler pumps events: `action` runs at each pump.
  void OnPump(std::function<void()> action) { on_pump_ = std::move(action); }

  // A user's actions; each returns false when the window would not take it (absent, hidden or
  // disabled), as a real desktop would ignore it.
  bool Click(const std::string& form, const std::string& control);
  bool PressEnter(const std::string& form);
  bool PressEscape(const std::string& form);
  bool CloseBox(const std::string& form);
  bool Type(const std::string& form, const std::string& control, const std::string& text);
  bool Tick(const std::string& form, const std::string& control, bool checked);
  // Files dropped onto the window (false where its form takes none); a path given as null
  // stands for one the desktop cannot hand over.
  bool Drop(const std::string& form, const std::vector<std::optional<std::string>>& paths);
  bool SelectRow(const std::string& form, const std::string& control, std::size_t row);

  // What the user sees.
  const ScriptedWindowState* Find(const std::string& form) const;
  std::string Text(const std::string& form, const std::string& control) const;
  bool ControlVisible(const std::string& form, const std::string& control) const;
  const std::string& focused() const { return focused_; }
  int created(const std::string& form) const;

  std::vector<ShownMessage> messages;
  std::vector<FileDialogRequest> dialog_requests;
  std::vector<ProgramLaunch> launches;
  std::vector<std::pair<std::string, std::string>> targets;  // target, folder
  std::string clipboard;
  int pumps = 0;              // how often a handler pumped events
  bool quit = false;          // Quit was called
  bool shows_windows = true;  // false: like a terminal

  // Desktop
  std::unique_ptr<Window> OpenWindow(const FormDesc& form, WindowEvents& events,
                                     Window* owner) override;
  MessageAnswer ShowMessage(const std::string& text, const std::string& title,
                            MessageButtons buttons) override;
  std::optional<FileDialogAnswer> RunFileDialog(FileDialogKind kind,
                                                const FileDialogRequest& request) override;
  void StartProgram(const ProgramLaunch& launch) override;
  void OpenTarget(const std::string& target, const std::string& folder) override;
  void CopyText(const std::string& text) override { clipboard = text; }
  bool CanShowWindows() const override { return shows_windows; }
  int Run() override { return 0; }
  void Quit() override {
    quit = true;
    gate_.Quit();
  }
  void PumpEvents() override;

 private:
  class ScriptedWindow;
  friend class ScriptedWindow;
  // The window, if it is there and the user can reach it.
  ScriptedWindowState* Shown(const std::string& form);
  ScriptedWindowState* Usable(const std::string& form);
  bool PressButton(const std::string& form, bool ControlDesc::*role);

  std::map<std::string, ScriptedWindowState> windows_;
  std::map<std::string, int> created_;
  std::deque<MessageAnswer> answers_;
  std::deque<DialogScript> dialogs_;
  std::string focused_;
  std::optional<Failure> start_failure_;
  std::function<void()> on_pump_;
  EventGate gate_;
};

// What a dialog answers when the user picks `path` and leaves the rest as the request had it.
std::optional<FileDialogAnswer> Choose(const FileDialogRequest& request, const std::string& path);
// The same for a choice of several files.
std::optional<FileDialogAnswer> ChooseSeveral(const FileDialogRequest& request,
                                              const std::vector<std::string>& paths);

}  // namespace pruneway::testing
