/*
 * Implements the scripted desktop. Each opened window is a ScriptedWindowState record in windows_,
 * keyed by form name, and the Window handed to the program is a ScriptedWindow that reads and
 * changes that record. Click, CloseBox, Drop and the key presses refuse an absent or hidden window
 * and otherwise pass the event and the enabled flag to the EventGate. Type, Tick and SelectRow ask
 * the gate whether the window is usable and then change the record themselves, without raising
 * events. Questions and file dialogs take their answers from queues filled beforehand, and the
 * destructor reports any that were left.
 */
#include "support/scripted_desktop.h"

#include <gtest/gtest.h>

#include "platform/failure.h"

namespace pruneway::testing {

class ScriptedDesktop::ScriptedWindow final : public Window {
 public:
  ScriptedWindow(ScriptedDesktop& desktop, std::string name)
      : desktop_(desktop), name_(std::move(name)) {}
  // Removing the record lets the same form be opened again without OpenWindow reporting a second
  // open, and focus is cleared if this window had it.
  ~ScriptedWindow() override {
    desktop_.windows_.erase(name_);
    if (desktop_.focused_ == name_) desktop_.focused_.clear();
  }

  void SetText(const std::string& control, const std::string& text) override {
    // Checked before the change, so an unknown control throws and leaves the record as it was.
    Known(control);
    State().texts[control] = text;
  }
  std::string Text(const std::string& control) const override {
    Known(control);
    return desktop_.Text(name_, control);
  }
  bool IsChecked(const std::string& control) const override {
    Known(control);
    const auto& checked = desktop_.windows_.at(name_).checked;
    const auto it = checked.find(control);
    // A control never ticked reads as unchecked.
    return it != checked.end() && it->second;
  }
  void SetControlVisible(const std::string& control, bool visible) override {
    Known(control);
    // Stored as hidden, so a control with no entry counts as visible.
    State().hidden_controls[control] = !visible;
  }
  void SetRows(const std::string& control,
               const std::vector<std::vector<std::string>>& rows) override {
    Known(control);
    State().rows[control] = rows;
    // New rows drop the selection, because the old index may not fit them.
    State().selected.erase(control);
  }
  std::optional<std::size_t> SelectedRow(const std::string& control) const override {
    Known(control);
    const auto& selected = desktop_.windows_.at(name_).selected;
    const auto it = selected.find(control);
    if (it == selected.end()) return std::nullopt;
    return it->second;
  }
  void SetProgress(const std::string& control, std::size_t done, std::size_t total) override {
    Known(control);
    State().progress[control] = {done, total};
  }
  // Showing also takes focus, but Hide leaves focused_ as it is.
  void Show() override {
    State().visible = true;
    desktop_.focused_ = name_;
  }
  void Hide() override { State().visible = false; }
  void SetEnabled(bool enabled) override { State().enabled = enabled; }
  void Focus() override { desktop_.focused_ = name_; }

 private:
  // at() throws once the record has been erased.
  ScriptedWindowState& State() { return desktop_.windows_.at(name_); }
  // Throws for a name the form does not have, as every desktop does.
  void Known(const std::string& control) const {
    desktop_.windows_.at(name_).form->Control(control);
  }

  ScriptedDesktop& desktop_;
  std::string name_;
};

namespace {

class ListedFiles final : public DroppedFiles {
 public:
  // Keeps a reference, so it is valid only while the caller's vector lives; Drop uses it only
  // within the call.
  explicit ListedFiles(const std::vector<std::optional<std::string>>& paths) : paths_(paths) {}
  std::vector<std::string> Paths() const override {
    std::vector<std::string> paths;
    for (const std::optional<std::string>& path : paths_) {
      // A null path fails only when the program asks for the paths, not when the files are
      // dropped, and the paths read before it are discarded.
      if (!path) throw Failure(ErrorNumber::kBadFileName, "a name the code page cannot hold");
      paths.push_back(*path);
    }
    return paths;
  }

 private:
  const std::vector<std::optional<std::string>>& paths_;
};

}  // namespace

ScriptedDesktop::ScriptedDesktop() = default;

// Unused scripting fails the test when the desktop goes away.
ScriptedDesktop::~ScriptedDesktop() {
  EXPECT_TRUE(answers_.empty()) << answers_.size() << " message answers were not used";
  EXPECT_TRUE(dialogs_.empty()) << dialogs_.size() << " dialog scripts were not used";
}

std::unique_ptr<Window> ScriptedDesktop::OpenWindow(const FormDesc& form, WindowEvents& events,
                                                    Window*) {
  // A second open is reported but goes on to reuse the record, which resets form, events and
  // caption texts and keeps flags such as visible.
  EXPECT_EQ(windows_.count(form.name), 0u) << form.name << " opened twice";
  ScriptedWindowState& state = windows_[form.name];
  state.form = &form;
  state.events = &events;
  for (const ControlDesc& control : form.controls) state.texts[control.name] = control.caption;
  // The count includes every open, and it is not reduced when a window closes.
  ++created_[form.name];
  return std::make_unique<ScriptedWindow>(*this, form.name);
}

MessageAnswer ScriptedDesktop::ShowMessage(const std::string& text, const std::string& title,
                                           MessageButtons buttons) {
  messages.push_back({text, title, buttons});
  // Every message is recorded, but only questions use up a queued answer.
  if (buttons == MessageButtons::kOk) return MessageAnswer::kOk;
  if (answers_.empty()) {
    ADD_FAILURE() << "unexpected question: " << text;
    // An unscripted question fails the test and answers yes so the run can continue.
    return MessageAnswer::kYes;
  }
  const MessageAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::optional<FileDialogAnswer> ScriptedDesktop::RunFileDialog(FileDialogKind kind,
                                                               const FileDialogRequest& request) {
  dialog_requests.push_back(request);
  if (dialogs_.empty()) {
    ADD_FAILURE() << "unexpected file dialog: " << request.title;
    return std::nullopt;
  }
  // The script is taken off the queue before it runs, so it can queue further scripts.
  DialogScript script = std::move(dialogs_.front());
  dialogs_.pop_front();
  return script(kind, request);
}

void ScriptedDesktop::StartProgram(const ProgramLaunch& launch) {
  // Once FailStarts is called, every start throws a copy of the failure and is not recorded as a
  // launch.
  if (start_failure_) throw *start_failure_;
  launches.push_back(launch);
}

void ScriptedDesktop::OpenTarget(const std::string& target, const std::string& folder) {
  targets.emplace_back(target, folder);
}

ScriptedWindowState* ScriptedDesktop::Shown(const std::string& form) {
  auto it = windows_.find(form);
  return it == windows_.end() || !it->second.visible ? nullptr : &it->second;
}

ScriptedWindowState* ScriptedDesktop::Usable(const std::string& form) {
  ScriptedWindowState* state = Shown(form);
  // Usable adds the gate's verdict on the enabled flag to Shown's visibility test.
  return state != nullptr && gate_.Admits(state->enabled) ? state : nullptr;
}

bool ScriptedDesktop::Click(const std::string& form, const std::string& control) {
  ScriptedWindowState* state = Shown(form);
  // Uses Shown rather than Usable, leaving the choice about a disabled window to the gate.
  return state != nullptr && gate_.DeliverClick(*state->events, state->enabled, control);
}

bool ScriptedDesktop::PressButton(const std::string& form, bool ControlDesc::*role) {
  const ScriptedWindowState* state = Shown(form);
  if (state == nullptr) return false;
  // Clicks the first control that has the role; a form with none gives false.
  for (const ControlDesc& control : state->form->controls) {
    if (control.*role) return Click(form, control.name);
  }
  return false;
}

bool ScriptedDesktop::PressEnter(const std::string& form) {
  return PressButton(form, &ControlDesc::default_button);
}

bool ScriptedDesktop::PressEscape(const std::string& form) {
  return PressButton(form, &ControlDesc::cancel_button);
}

bool ScriptedDesktop::CloseBox(const std::string& form) {
  ScriptedWindowState* state = Shown(form);
  return state != nullptr && gate_.DeliverClose(*state->events, state->enabled);
}

bool ScriptedDesktop::Type(const std::string& form, const std::string& control,
                           const std::string& text) {
  ScriptedWindowState* state = Usable(form);
  if (state == nullptr) return false;
  std::string typed = text;
  const ControlDesc* desc = state->form->Find(control);
  // A max_length above 0 cuts the text: with 3, "abcdef" becomes "abc". An unknown control has no
  // description and takes the full text.
  if (desc != nullptr && desc->max_length > 0 && typed.size() > std::size_t(desc->max_length)) {
    typed.resize(static_cast<std::size_t>(desc->max_length));
  }
  state->texts[control] = typed;
  return true;
}

bool ScriptedDesktop::Tick(const std::string& form, const std::string& control, bool checked) {
  ScriptedWindowState* state = Usable(form);
  if (state == nullptr) return false;
  // The control name is not checked, so any name gets an entry.
  state->checked[control] = checked;
  return true;
}

bool ScriptedDesktop::Drop(const std::string& form,
                           const std::vector<std::optional<std::string>>& paths) {
  ScriptedWindowState* state = Shown(form);
  // A form that takes no files refuses before the gate sees the drop.
  if (state == nullptr || !state->form->accepts_dropped_files) return false;
  return gate_.DeliverDrop(*state->events, state->enabled, ListedFiles(paths));
}

bool ScriptedDesktop::SelectRow(const std::string& form, const std::string& control,
                                std::size_t row) {
  ScriptedWindowState* state = Usable(form);
  // operator[] adds an empty row list for an unknown control, and then every row index is refused.
  if (state == nullptr || row >= state->rows[control].size()) return false;
  state->selected[control] = row;
  return true;
}

void ScriptedDesktop::PumpEvents() {
  ++pumps;
  if (on_pump_) on_pump_();
}

const ScriptedWindowState* ScriptedDesktop::Find(const std::string& form) const {
  const auto it = windows_.find(form);
  return it == windows_.end() ? nullptr : &it->second;
}

std::string ScriptedDesktop::Text(const std::string& form, const std::string& control) const {
  const ScriptedWindowState* state = Find(form);
  if (state == nullptr) return {};
  const auto it = state->texts.find(control);
  return it == state->texts.end() ? std::string() : it->second;
}

bool ScriptedDesktop::ControlVisible(const std::string& form, const std::string& control) const {
  const ScriptedWindowState* state = Find(form);
  if (state == nullptr) return false;
  const auto it = state->hidden_controls.find(control);
  // An absent window gives false; otherwise a control is visible unless it is marked hidden.
  return it == state->hidden_controls.end() || !it->second;
}

int ScriptedDesktop::created(const std::string& form) const {
  const auto it = created_.find(form);
  return it == created_.end() ? 0 : it->second;
}

std::optional<FileDialogAnswer> Choose(const FileDialogRequest& request, const std::string& path) {
  return ChooseSeveral(request, {path});
}

std::optional<FileDialogAnswer> ChooseSeveral(const FileDialogRequest& request,
                                              const std::vector<std::string>& paths) {
  FileDialogAnswer answer;
  // paths must not be empty, because its first entry fills the single path. Filter index and flags
  // are copied from the request.
  answer.path = paths.front();
  answer.paths = paths;
  answer.filter_index = request.filter_index;
  answer.flags = request.flags;
  return answer;
}

}  // namespace pruneway::testing
