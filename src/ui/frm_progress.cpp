/*
 * Builds the progress window's form and drives it through one run. Begin resets the clocks and
 * flags. ShouldStop runs before each project: it delivers waiting events at most every kPumpEvery
 * and reports whether the run was cancelled. Starting fills in the count, the project and the bar,
 * but shows the window only after kShowAfter and redraws it at most every kRedrawEvery. End
 * unloads the window, and Cancel and the close box only set a flag, so a project in flight always
 * finishes.
 */
#include "ui/frm_progress.h"

#include "ui/form_handlers.h"

namespace pruneway {

const FormDesc& frmProgressForm() {
  static const FormDesc form = [] {
    FormDesc f;
    f.name = "frmProgress";
    f.caption = "Converting Projects";
    f.style = WindowStyle::kTool;
    f.start_position = StartPosition::kCentreOwner;
    f.client_width = 6000;
    f.client_height = 1815;

    ControlDesc cancel =
        MakeControl("cmdCancel", ControlKind::kButton, "Cancel", 4665, 1320, 1215, 375);
    cancel.default_button = true;
    cancel.cancel_button = true;
    f.controls = {
        MakeControl("lblCount", ControlKind::kLabel, "", 120, 120, 5760, 255),
        MakeControl("lblProject", ControlKind::kLabel, "", 120, 420, 5760, 255),
        MakeControl("barProgress", ControlKind::kProgressBar, "Conversion progress", 120, 780, 5760,
                    330),
        cancel,
    };
    return f;
  }();
  return form;
}

// For index 11 and count 37 this gives "12 of 37".
std::string ProgressCount(std::size_t index, std::size_t count) {
  return std::to_string(index + 1) + " of " + std::to_string(count);
}

frmProgress::frmProgress(Desktop& desktop, FormHost& host)
    : SecondaryWindow(desktop, host, frmProgressForm()) {}

void frmProgress::Begin() {
  began_ = std::chrono::steady_clock::now();
  // Zeroed time points lie far in the past, so the first ShouldStop delivers events at once.
  pumped_ = {};
  drawn_ = {};
  shown_ = false;
  cancelled_ = false;
}

bool frmProgress::ShouldStop() {
  const auto now = std::chrono::steady_clock::now();
  if (now - pumped_ >= kPumpEvery) {
    pumped_ = now;
    desktop_.PumpEvents();
  }
  return cancelled_;
}

void frmProgress::Starting(std::size_t index, std::size_t count, const std::string& project) {
  const auto now = std::chrono::steady_clock::now();
  // Until kShowAfter has passed nothing is drawn, so a run that ends inside 500 ms never shows the
  // window; once shown, calls within kRedrawEvery of the last draw are skipped.
  if (!shown_ && now - began_ < kShowAfter) return;
  if (shown_ && now - drawn_ < kRedrawEvery) return;
  drawn_ = now;
  // Load returns the window, creating it on the first draw of a run.
  Window& window = Load();
  window.SetText("lblCount", ProgressCount(index, count));
  window.SetText("lblProject", project);
  window.SetProgress("barProgress", index, count);
  if (!shown_) {
    shown_ = true;
    window.Show();
  }
}

void frmProgress::End() {
  Unload();
  shown_ = false;
}

constexpr NamedHandler<frmProgress> kHandlers[] = {
    {"cmdCancel", &frmProgress::cmdCancel_Click},
};

void frmProgress::OnClick(const std::string& control) noexcept {
  Deliver(desktop_, *this, kHandlers, control);
}

std::vector<std::string_view> frmProgress::ClickHandlers() const {
  return HandlerNames(kHandlers);
}

// The close box cancels too; the window stays until the project in flight is whole.
void frmProgress::Form_Unload() {
  Cancel();
}

void frmProgress::cmdCancel_Click() {
  Cancel();
}

}  // namespace pruneway
