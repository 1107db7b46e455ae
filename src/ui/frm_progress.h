#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "core/convert/run_progress.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/form.h"
#include "ui/form_host.h"
#include "ui/secondary_window.h"

namespace pruneway {

const FormDesc& frmProgressForm();

// The progress of a long run of several projects, over the main window: a bar, "12 of 37", the
// project being converted, and Cancel. It appears only once a run has lasted a moment, so that
// a short run does not flash it. Between two projects it delivers the events that are waiting,
// as DoEvents does, so that the windows are drawn and Cancel can be pressed; Cancel, or its
// close box, stops the run before the next project.
class frmProgress final : public SecondaryWindow, public RunProgress {
 public:
  // How long a run goes on before the window appears.
  static constexpr std::chrono::milliseconds kShowAfter{500};
  // How often, at most, it delivers events: often enough for a prompt Cancel.
  static constexpr std::chrono::milliseconds kPumpEvery{20};
  // How often, at most, the count and the bar move: enough to look alive, seldom enough that
  // a run of small projects does not pay for drawing them.
  static constexpr std::chrono::milliseconds kRedrawEvery{100};

  frmProgress(Desktop& desktop, FormHost& host);

  // A run begins: nothing is shown yet, and nothing is cancelled.
  void Begin();
  // Asked before each project: delivers the waiting events (unless it just did), then says
  // whether the user stopped the run.
  bool ShouldStop() override;
  // Project `index` (from 0) of `count` is about to be converted.
  void Starting(std::size_t index, std::size_t count, const std::string& project) override;
  void Done(std::size_t, ProjectEnd) override {}
  // The run has ended: the window goes.
  void End();
  // Stops the run before its next project, as Cancel does.
  void Cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }

  void OnClick(const std::string& control) noexcept override;
  std::vector<std::string_view> ClickHandlers() const override;

  void Form_Load() override {}
  void Form_Unload() override;
  void cmdCancel_Click();

 private:
  std::chrono::steady_clock::time_point began_;
  std::chrono::steady_clock::time_point pumped_;
  std::chrono::steady_clock::time_point drawn_;
  bool shown_ = false;
  bool cancelled_ = false;
};

// "12 of 37": the project being converted, counted from one.
std::string ProgressCount(std::size_t index, std::size_t count);

}  // namespace pruneway
