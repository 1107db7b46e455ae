#include "ui/frm_finish.h"

#include "platform/event_handlers.h"
#include "platform/failure.h"
#include "platform/platform.h"
#include "ui/vb_path.h"

namespace pruneway {
namespace {

constexpr const char* kNotStarted =
    "Visual Basic could not be started. Use Edit > Find VB Path to choose its executable.";
constexpr const char* kWineNeeded =
    "Visual Basic could not be started: it is a Windows program, and Wine is needed to run it "
    "here. Install Wine, or use Edit > Find VB Path to choose another executable.";

}  // namespace

const FormDesc& frmFinishForm() {
  static const FormDesc form = [] {
    FormDesc f;
    f.name = "frmFinish";
    f.caption = "Conversion Results";
    f.style = WindowStyle::kTool;
    f.start_position = StartPosition::kCentreOwner;
    f.client_width = 3300;
    f.client_height = 3210;

    ControlDesc outcome = MakeControl("lblPRW", ControlKind::kLabel, "", 120, 240, 3015, 1935);
    outcome.wrap = true;
    ControlDesc link =
        MakeControl("lblVB", ControlKind::kLink, "Click here to run the converted project.", 120,
                    2400, 3015, 255);
    link.font = Font{"MS Sans Serif", 8.25, true};
    link.color = Rgb{0, 0, 255};
    ControlDesc ok = MakeControl("cmdOK", ControlKind::kButton, "OK", 960, 2760, 1215, 375);
    ok.default_button = true;
    ok.cancel_button = true;
    f.controls = {outcome, link, ok};
    return f;
  }();
  return form;
}

frmFinish::frmFinish(Desktop& desktop, FormHost& host, const Console& console)
    : SecondaryWindow(desktop, host, frmFinishForm()), console_(console) {}

void frmFinish::Present(const ConversionOutcome& outcome) {
  Window& window = Load();
  if (outcome.project) project_ = *outcome.project;
  window.SetText("lblPRW", outcome.text);
  window.SetControlVisible("lblVB", outcome.succeeded());
  window.Show();
  if (!desktop_.CanShowWindows()) console_.Out() << outcome.text << '\n' << std::flush;
}

constexpr NamedHandler<frmFinish> kHandlers[] = {
    {"cmdOK", &frmFinish::cmdOK_Click},
    {"lblVB", &frmFinish::lblVB_Click},
};

void frmFinish::OnClick(const std::string& control) noexcept {
  Deliver(desktop_, *this, kHandlers, control);
}

std::vector<std::string_view> frmFinish::ClickHandlers() const {
  return HandlerNames(kHandlers);
}

void frmFinish::Form_Load() {
  host_.MainWindow().SetEnabled(false);
}

void frmFinish::Form_Unload() {
  if (ends_program_) {
    host_.CloseMe();
    return;
  }
  host_.MainWindow().SetEnabled(true);
  Unload();
  project_.clear();
}

void frmFinish::cmdOK_Click() {
  if (ends_program_) {
    host_.CloseMe();
    return;
  }
  Hide();
  host_.MainWindow().SetEnabled(true);
  host_.MainWindow().Focus();
}

void frmFinish::lblVB_Click() {
  const std::string& vb_path = host_.VBPath();
  try {
    if (vb_path.empty() || vb_path == kVBPathNeverAsked || vb_path == kVBPathDeclined) {
      throw Failure(ErrorNumber::kFileNotFound);
    }
    // Each path one word of the command line: the project always quoted, Visual Basic's own
    // path where it holds a blank, as it usually does ("C:\Program Files\...").
    const std::string program =
        vb_path.find(' ') == std::string::npos ? vb_path : '"' + vb_path + '"';
    ProgramLaunch launch{vb_path, program + " \"" + project_ + "\"", project_};
    launch.windows_program = IsWindowsProgram(vb_path);
    desktop_.StartProgram(launch);
  } catch (const Failure& failure) {
    desktop_.ShowMessage(failure.file() == kWine ? kWineNeeded : kNotStarted, kAppTitle,
                         MessageButtons::kOk);
    // The advice is followed in the main window: the program stays open for it.
    if (ends_program_) {
      ends_program_ = false;
      host_.MainWindow().Show();
    }
    return;
  }
  host_.CloseMe();
}

}  // namespace pruneway
