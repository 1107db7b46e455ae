/*
 * Checks frmProgress, the window shown during a conversion run. Begin starts a run, Starting
 * reports each project, ShouldStop pumps the desktop's messages and tells whether the user asked
 * to stop, and End removes the window. The window is created only when Starting comes after
 * kShowAfter has passed since Begin, so a short run never shows it.
 */
#include <gtest/gtest.h>

#include <thread>

#include "support/program.h"
#include "ui/frm_progress.h"

namespace pruneway::testing {
namespace {

// A run that lasts long enough for the window to appear.
void OutlastTheDelay() {
  // The extra 50 ms puts the next call clearly past kShowAfter.
  std::this_thread::sleep_for(frmProgress::kShowAfter + std::chrono::milliseconds(50));
}

TEST(ProgressWindow, AppearsOnlyOnceARunHasLastedAMoment) {
  Program program;
  frmProgress progress(program.desktop, program.Start());
  progress.Begin();
  EXPECT_FALSE(progress.ShouldStop());
  progress.Starting(0, 37, "/w/A.vbp");
  EXPECT_EQ(program.desktop.Find("frmProgress"), nullptr);

  OutlastTheDelay();
  EXPECT_FALSE(progress.ShouldStop());
  progress.Starting(11, 37, "/w/L.vbp");
  ASSERT_TRUE(program.Visible("frmProgress"));
  const ScriptedWindowState& window = *program.desktop.Find("frmProgress");
  // The count label shows the zero-based index plus one, while the bar gets the raw index: index
  // 11 of 37 reads as "12 of 37".
  EXPECT_EQ(window.texts.at("lblCount"), "12 of 37");
  EXPECT_EQ(window.texts.at("lblProject"), "/w/L.vbp");
  EXPECT_EQ(window.progress.at("barProgress"), (std::pair<std::size_t, std::size_t>{11, 37}));
  EXPECT_EQ(program.desktop.focused(), "frmProgress");
  EXPECT_EQ(program.desktop.pumps, 2);

  progress.End();
  EXPECT_EQ(program.desktop.Find("frmProgress"), nullptr);
}

TEST(ProgressWindow, CancelOrTheCloseBoxStopsTheRunBeforeTheNextProject) {
  for (const bool close_box : {false, true}) {
    Program program;
    frmProgress progress(program.desktop, program.Start());
    progress.Begin();
    OutlastTheDelay();
    progress.Starting(0, 2, "/w/A.vbp");
    // The pump inside ShouldStop delivers the click or the close, so that same call already
    // reports the stop.
    program.desktop.OnPump([&] {
      if (close_box) {
        program.desktop.CloseBox("frmProgress");
      } else {
        program.desktop.Click("frmProgress", "cmdCancel");
      }
    });
    EXPECT_TRUE(progress.ShouldStop()) << close_box;
    // Still there until the run ends, and a new run starts afresh.
    EXPECT_TRUE(program.Visible("frmProgress")) << close_box;
    progress.End();
    // The pump callback is cleared before the next run, or it would stop that run as well.
    program.desktop.OnPump({});
    progress.Begin();
    // Begin clears the stop request left by the previous run.
    EXPECT_FALSE(progress.ShouldStop()) << close_box;
  }
}

TEST(ProgressWindow, BarAndCancelHaveNamesForScreenReaders) {
  const FormDesc& form = frmProgressForm();
  EXPECT_EQ(form.Control("barProgress").caption, "Conversion progress");
  EXPECT_TRUE(form.Control("cmdCancel").cancel_button);
  // The bar's control kind is not one that takes focus.
  EXPECT_FALSE(TakesFocus(form.Control("barProgress").kind));
}

}  // namespace
}  // namespace pruneway::testing
