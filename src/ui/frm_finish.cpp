/*
 * Builds and fills the conversion results window. frmFinishForm describes the window once: a
 * wrapping outcome label, a link to run the converted project, and an OK button that is both the
 * default and the cancel button. Present writes the outcome text, shows the link only after a
 * success, and keeps the converted project's path for that link. Forget clears that path.
 */
#include "ui/frm_finish.h"

#include "core/convert/report_line.h"
#include "platform/build_info.h"
#include "ui/form_handlers.h"

namespace pruneway {
namespace {

// The description comes from FailureDescription, which is given the project path so it can name
// it.
std::string ErrorText(const Failure& failure, const std::string& Project) {
  return "There was an error converting the project.\r\nError Code: " +
         std::to_string(failure.number()) +
         "\r\nDescription: " + FailureDescription(failure, Project);
}

}  // namespace

std::string SuccessText() {
  // The misspelling is the original's, kept as users know it.
  return "Pruneway scanned this file and removed all non-compatable lines." + std::string(74, ' ') +
         "If the converted file does not work, please email " + build::kAuthorMail +
         " describing the problem.";
}

std::string OutcomeText(const ConversionOutcome& outcome, const std::string& Project) {
  // Only the presence of a failure decides: any outcome without one is reported as a success.
  return outcome.failure ? ErrorText(*outcome.failure, Project) : SuccessText();
}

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
    // As default and cancel button, OK is pressed by both Enter and Escape.
    ok.default_button = true;
    ok.cancel_button = true;
    f.controls = {outcome, link, ok};
    return f;
  }();
  return form;
}

frmFinish::frmFinish(Desktop& desktop, FormHost& host)
    : ResultsWindow(desktop, host, frmFinishForm()) {}

void frmFinish::Present(const ConversionOutcome& outcome, const std::string& Project) {
  Window& window = Load();
  // An outcome without a project keeps the previous path, but then the link stays hidden unless
  // the outcome succeeded.
  if (outcome.project) project_ = *outcome.project;
  window.SetText("lblPRW", OutcomeText(outcome, Project));
  // The link is offered only after a success, so a failed conversion never launches its project.
  window.SetControlVisible("lblVB", outcome.succeeded());
  window.Show();
}

// lblVB is the form's only link, so OpenFormWindow requires an entry for it here.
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

void frmFinish::Forget() {
  // Once cleared, the path that lblVB_Click passes on is empty until Present stores another.
  project_.clear();
}

void frmFinish::lblVB_Click() {
  // Passes the path stored by the last Present that carried a project.
  OpenInVisualBasic(project_);
}

}  // namespace pruneway
