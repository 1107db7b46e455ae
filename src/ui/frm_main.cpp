#include "ui/frm_main.h"

#include <utility>

#include "base/text.h"
#include "core/convert/convert.h"
#include "core/convert/exit_status.h"
#include "core/convert/report_line.h"
#include "core/keywords/keyword_file.h"
#include "core/projects/group_file.h"
#include "platform/failure.h"
#include "ui/form_handlers.h"
#include "ui/input_paths.h"
#include "ui/key_file_start.h"
#include "ui/mod_web.h"
#include "ui/rebuild_key_file.h"
#include "ui/vb_path.h"

namespace pruneway {
namespace {

constexpr const char* kNotFound =
    "The filename could not be found. Please check the filename and try again.";

// Room for the names of a few hundred files chosen at once: the most the dialog object holds.
constexpr std::int16_t kSeveralFilesRoom = 32766;

}  // namespace

frmMain::frmMain(Platform& platform, RunRequest request, bool show_results,
                 RunProgress* start_progress)
    : platform_(platform),
      request_(std::move(request)),
      show_results_(show_results),
      start_progress_(start_progress != nullptr ? *start_progress : nobody_),
      text_(platform.files),
      finish_(platform.desktop, *this),
      results_(platform.desktop, *this),
      about_(platform.desktop, *this, platform.info.version),
      progress_(platform.desktop, *this) {}

frmMain::~frmMain() = default;

void frmMain::Load() {
  window_ = OpenFormWindow(platform_.desktop, frmMainForm(), *this, nullptr);
  RunHandler(platform_.desktop, [this] { Form_Load(); });
  if (!ended_ && !results_only_) window_->Show();
}

clsOpenSave& frmMain::Dialog() {
  if (!dialog_) dialog_ = std::make_unique<clsOpenSave>(platform_.desktop);
  return *dialog_;
}

constexpr NamedHandler<frmMain> kHandlers[] = {
    {"cmdBrowseInput", &frmMain::cmdBrowseInput_Click},
    {"cmdConvert", &frmMain::cmdConvert_Click},
    {"mnuConvert", &frmMain::mnuConvert_Click},
    {"mnuExit", &frmMain::mnuExit_Click},
    {"mnuRepairPRW", &frmMain::mnuRepairPRW_Click},
    {"mnuFindVB", &frmMain::mnuFindVB_Click},
    {"mnuAbout", &frmMain::mnuAbout_Click},
    {"mnuHalvenmoor", &frmMain::mnuHalvenmoor_Click},
    {"mnuPRW", &frmMain::mnuPRW_Click},
    {"mnuSopport", &frmMain::mnuSopport_Click},
    {"mnuEmail", &frmMain::mnuEmail_Click},
};

void frmMain::OnClick(const std::string& control) noexcept {
  if (running_) {
    // One run at a time: of the window's commands, only Exit is taken, as its close box is.
    if (control == "mnuExit") OnClose();
    return;
  }
  Deliver(platform_.desktop, *this, kHandlers, control);
}

std::vector<std::string_view> frmMain::ClickHandlers() const {
  return HandlerNames(kHandlers);
}

void frmMain::OnClose() noexcept {
  if (running_) {
    // Closing is Cancel: the program ends once the project in flight is whole.
    progress_.Cancel();
    close_after_run_ = true;
    return;
  }
  RunHandler(platform_.desktop, [this] { Form_Unload(); });
}

void frmMain::OnDrop(const DroppedFiles& Data) noexcept {
  if (running_) return;
  RunHandler(platform_.desktop, [&] { Form_OLEDragDrop(Data); });
}

void frmMain::Form_Load() {
  ReadVBPathSetting();
  // Visual Basic is started from the results window: a run with no window to show neither asks
  // for it nor records an answer, so that the first start with windows still asks.
  if (vb_path_ == kVBPathNeverAsked && platform_.desktop.CanShowWindows()) FindVBPath();

  switch (StartWithKeyFile(platform_, text_, request_.keyword_file, KeyFile)) {
    case KeyFileStart::kFound:
      StartConvert();
      return;
    case KeyFileStart::kEnd:
      exit_status_ = kExitFailure;
      CloseMe();
      return;
    case KeyFileStart::kRebuilt:
      // A command-line conversion that had not run yet is not run now.
      if (!request_.paths.empty() && !platform_.desktop.CanShowWindows()) {
        // No main window to go on with: the run ends, and says that its project is untouched.
        const bool one = request_.paths.size() == 1 && !IsGroupPath(request_.paths.front()) &&
                         !platform_.folders.IsFolder(request_.paths.front());
        platform_.desktop.ShowMessage(
            one ? "The project was not converted, because the keyword file had to be rebuilt "
                  "first. Run the command again to convert it."
                : "The projects were not converted, because the keyword file had to be rebuilt "
                  "first. Run the command again to convert them.",
            kAppTitle, MessageButtons::kOk);
        exit_status_ = kExitFailure;
        CloseMe();
      }
      return;
  }
}

void frmMain::ReadVBPathSetting() {
  try {
    vb_path_ = ReadVBPath(platform_.settings);
  } catch (const Failure& failure) {
    // Told as what it is, and never asked again on a guess: the store keeps its value.
    vb_path_ = kVBPathDeclined;
    const char separator = platform_.info.separator;
    platform_.desktop.ShowMessage("Pruneway could not read its settings from " +
                                      ShownPath(failure.file(), separator) + " (" +
                                      ShownPath(failure.description(), separator) +
                                      "). Visual Basic cannot be started from Pruneway this time.",
                                  kAppTitle, MessageButtons::kOk);
  }
}

void frmMain::Form_Unload() {
  CloseMe();
}

// Dropped files are taken as the paths to convert; converting them is left to the user.
void frmMain::Form_OLEDragDrop(const DroppedFiles& Data) {
  const std::vector<std::string> paths = Data.Paths();
  if (!paths.empty()) window_->SetText("txtInput", InputText(paths));
}

void frmMain::StartConvert() {
  if (request_.paths.empty()) return;  // nothing to convert: the window is shown
  const bool windows = platform_.desktop.CanShowWindows();
  // Started from a file manager or Explorer: someone watches the run and reads its results.
  const bool on_screen = show_results_ && windows;
  std::vector<ProjectEntry> entries = ListPaths(request_.paths);
  if (on_screen && !AgreeToConvert(request_.paths, entries)) {
    CloseMe();
    return;
  }
  const RunResults& run =
      start_run_.emplace(on_screen ? ConvertShowingProgress(std::move(entries), request_.backup)
                                   : ConvertAll(text_, KeyFile, std::move(entries), request_.backup,
                                                platform_.info.separator, start_progress_));
  const RunTally tally = run.Tally();
  exit_status_ = tally.not_reached > 0 ? kExitInterrupted
                 : tally.failed == 0   ? kExitSuccess
                                       : kExitFailure;
  if (close_after_run_) {
    CloseMe();
    return;
  }
  if (on_screen && !run.OneNamedProject()) {
    // The list is all the run shows; dismissing it ends the program.
    results_.EndProgramWhenDismissed();
    results_only_ = true;
    results_.Present(run);
    return;
  }
  // Of several projects, the window tells of the first failure, or of success; without windows,
  // the report is all there is.
  const std::optional<std::size_t> shown = windows ? run.Shown() : std::nullopt;
  if (!shown) {
    CloseMe();
    return;
  }
  finish_.Present(*run.outcomes[*shown], run.entries[*shown].path);
  if (on_screen) {
    // The results window is all the run shows; dismissing it ends the program.
    finish_.EndProgramWhenDismissed();
    results_only_ = true;
    return;
  }
  CloseMe();
}

void frmMain::Convert(const std::string& Project, bool Backup) {
  finish_.Present(ConvertProject(text_, KeyFile, Project, Backup), Project);
}

void frmMain::CloseMe() {
  about_.Hide();
  if (window_) window_->Hide();
  finish_.Hide();
  results_.Hide();
  progress_.Hide();
  ended_ = true;
  platform_.desktop.Quit();
}

void frmMain::FindVBPath() {
  AskForVBPath(platform_.desktop, platform_.settings, Dialog(), vb_path_);
}

std::string frmMain::MakePRW(bool file_present) {
  return RebuildKeyFile(platform_.desktop, text_, platform_.info, file_present);
}

void frmMain::cmdBrowseInput_Click() {
  try {
    clsOpenSave& dialog = Dialog();
    dialog.SetCancelError(true);
    dialog.SetDialogTitle("Visual Basic 6 Project Filename");
    dialog.SetDefaultExt("*.vbp");
    dialog.SetFilter("VB Project (*.vbp)|*.vbp*|VB Group (*.vbg)|*.vbg*|");
    // Several files at once, with the room their names take; the Visual Basic path prompt,
    // which shares the dialog object, still picks one.
    const std::int32_t flags = dialog.Flags();
    const std::int16_t room = dialog.MaxFileSize();
    dialog.SetFlags(flags | kAllowMultiSelect | kExplorerStyle);
    dialog.SetMaxFileSize(kSeveralFilesRoom);
    const auto restore = [&] {
      dialog.SetFlags(flags);
      dialog.SetMaxFileSize(room);
    };
    try {
      dialog.ShowOpen();
    } catch (...) {
      restore();
      throw;
    }
    restore();
    if (dialog.FileName() != clsOpenSave::kOpenCancelled) {
      window_->SetText("txtInput", InputText(dialog.FileNames()));
    }
    window_->Focus();
  } catch (const Failure& failure) {
    platform_.desktop.ShowMessage("There was an error in module: BrowseInput. Error code: " +
                                      std::to_string(failure.number()),
                                  kAppTitle, MessageButtons::kOk);
  }
}

void frmMain::cmdConvert_Click() {
  const std::vector<std::string> paths = InputPaths(window_->Text("txtInput"));
  if (!StandsForSeveral(paths)) {
    try {
      LineReader{text_, OneProject()};
    } catch (const Failure&) {
      platform_.desktop.ShowMessage(kNotFound, kAppTitle, MessageButtons::kOk);
      return;
    }
  } else {
    // Each path is checked, a group or folder too, and the first one missing is named.
    for (const std::string& path : paths) {
      if (!platform_.folders.FileKey(path)) {
        platform_.desktop.ShowMessage(std::string(kNotFound) + "\r\n\r\n" + path, kAppTitle,
                                      MessageButtons::kOk);
        return;
      }
    }
  }
  mnuConvert_Click();
}

void frmMain::mnuConvert_Click() {
  const std::vector<std::string> paths = InputPaths(window_->Text("txtInput"));
  if (StandsForSeveral(paths)) {
    ConvertPaths(paths, window_->IsChecked("chkMakeBackup"));
  } else {
    Convert(OneProject(), window_->IsChecked("chkMakeBackup"));
  }
}

std::string frmMain::OneProject() const {
  // One path in quotes, as the file dialog writes it, is that path; any other text is taken
  // as it stands.
  const std::string typed = window_->Text("txtInput");
  const std::vector<std::string> paths = InputPaths(typed);
  return paths.size() == 1 && TrimBlanks(typed).front() == '"' ? paths.front() : typed;
}

void frmMain::mnuExit_Click() {
  CloseMe();
}

void frmMain::mnuRepairPRW_Click() {
  MakePRW(true);
}

void frmMain::mnuFindVB_Click() {
  FindVBPath();
}

void frmMain::mnuAbout_Click() {
  about_.Show();
}

void frmMain::mnuHalvenmoor_Click() {
  modWeb::OpenHomePage(platform_.desktop);
}

void frmMain::mnuPRW_Click() {
  modWeb::OpenURL(platform_.desktop, modWeb::ProductPage());
}

void frmMain::mnuSopport_Click() {
  modWeb::OpenURL(platform_.desktop, modWeb::SupportPage());
}

void frmMain::mnuEmail_Click() {
  modWeb::SendMail(platform_.desktop);
}

}  // namespace pruneway
