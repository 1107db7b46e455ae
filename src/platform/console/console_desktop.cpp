/*
 * Provides a Desktop for runs without windows. Windows only remember their control texts. Messages
 * and prompts go to stderr, and answers are read from stdin one line at a time. Each ConsoleWindow
 * keeps a reference to its FormDesc, so the form must outlive the window. Questions and the file
 * dialog are put to the user only when can_ask is set; otherwise questions take UnattendedAnswer
 * and dialogs count as cancelled.
 */
#include "platform/console/console_desktop.h"

#include <cstdio>
#include <map>
#include <string_view>

#include "platform/desktop/file_dialog_emulation.h"
#include "platform/failure.h"

namespace pruneway {
namespace {

// Plain stdio rather than iostreams: nothing to set up before the work starts.
void Print(std::FILE* stream, std::string_view text) {
  // Flushing on every call makes a prompt appear before stdin is read.
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

std::string AskLine(const std::string& prompt) {
  Print(stderr, prompt);
  std::string answer;
  // Reads up to a newline or the end of input, dropping the newline. At the end of input with
  // nothing read, the answer is empty, which callers take as the default or as a cancel.
  for (int c = std::getc(stdin); c != EOF && c != '\n'; c = std::getc(stdin)) {
    answer += static_cast<char>(c);
  }
  return answer;
}

class ConsoleWindow final : public Window {
 public:
  explicit ConsoleWindow(const FormDesc& form) : form_(form) {
    // Each control starts with its caption as its text; SetText replaces it under the same name.
    for (const ControlDesc& control : form.controls) texts_[control.name] = control.caption;
  }

  void SetText(const std::string& control, const std::string& text) override {
    // Every method checks the name through the form first, so an unknown control name fails here
    // even though nothing is shown.
    form_.Control(control);  // throws for a name the form does not have
    texts_[control] = text;
  }
  std::string Text(const std::string& control) const override {
    form_.Control(control);
    return texts_.at(control);
  }
  bool IsChecked(const std::string& control) const override {
    form_.Control(control);
    // Nothing can be ticked without a desktop, so every box reads as unchecked and no list row is
    // ever selected.
    return false;
  }
  void SetControlVisible(const std::string& control, bool) override { form_.Control(control); }
  void SetRows(const std::string& control, const std::vector<std::vector<std::string>>&) override {
    form_.Control(control);
  }
  std::optional<std::size_t> SelectedRow(const std::string& control) const override {
    form_.Control(control);
    return std::nullopt;
  }
  void SetProgress(const std::string& control, std::size_t, std::size_t) override {
    form_.Control(control);
  }
  void Show() override {}
  void Hide() override {}
  void SetEnabled(bool) override {}
  void Focus() override {}

 private:
  const FormDesc& form_;
  std::map<std::string, std::string> texts_;
};

class ConsoleDesktop final : public Desktop {
 public:
  explicit ConsoleDesktop(bool can_ask) : can_ask_(can_ask) {}

  std::unique_ptr<Window> OpenWindow(const FormDesc& form, WindowEvents&, Window*) override {
    return std::make_unique<ConsoleWindow>(form);
  }

  MessageAnswer ShowMessage(const std::string& text, const std::string& title,
                            MessageButtons buttons) override {
    // The message is printed before any prompt, so the question is on screen when the answer is
    // read.
    Print(stderr, title + ": " + text + '\n');
    if (buttons == MessageButtons::kOk) return MessageAnswer::kOk;
    if (!can_ask_) {
      const MessageAnswer answer = UnattendedAnswer(buttons);
      Print(stderr, answer == MessageAnswer::kNo
                        ? "(no one to answer: answering No, which keeps the file)\n"
                        : "(no one to answer: taking the default answer, Yes)\n");
      return answer;
    }
    const MessageAnswer default_answer = DefaultAnswer(buttons);
    // The capital letter marks the default answer, which an empty line takes.
    const std::string line = AskLine(default_answer == MessageAnswer::kNo ? "[y/N] " : "[Y/n] ");
    if (line.empty()) return default_answer;
    // Only the first character counts: "yes" or "Y" means Yes, and anything else, such as "n" or
    // "x", means No.
    return line[0] == 'y' || line[0] == 'Y' ? MessageAnswer::kYes : MessageAnswer::kNo;
  }

  std::optional<FileDialogAnswer> RunFileDialog(FileDialogKind,
                                                const FileDialogRequest& request) override {
    if (!can_ask_) return std::nullopt;
    const std::string path = AskLine(request.title + " (empty to cancel): ");
    if (path.empty()) return std::nullopt;
    // ChosenFile can still refuse the typed path when it does not fit request.max_file_size, which
    // also counts as a cancel.
    return ChosenFile(request, path, request.filter_index, '/');
  }

  // No program or target can be opened without a desktop.
  void StartProgram(const ProgramLaunch&) override {
    throw Failure(ErrorNumber::kFileNotFound, "no desktop to start programs on");
  }
  // Does nothing and reports nothing, as Desktop allows for this call.
  void OpenTarget(const std::string&, const std::string&) override {}

  void CopyText(const std::string&) override {
    throw Failure(ErrorNumber::kDeviceIo, "no clipboard without a desktop");
  }

  bool CanShowWindows() const override { return false; }
  // There is no event loop, so this returns at once.
  int Run() override { return 0; }
  void Quit() override {}
  void PumpEvents() override {}

 private:
  bool can_ask_;
};

}  // namespace

std::unique_ptr<Desktop> MakeConsoleDesktop(bool can_ask) {
  return std::make_unique<ConsoleDesktop>(can_ask);
}

}  // namespace pruneway
