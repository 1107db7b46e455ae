/*
 * Tests the progress display of a conversion run. ProgressLine builds "Converting i of n: path"
 * with a 1-based index and cuts it to a width, keeping the end of the path. TerminalProgress
 * writes that line to console.err only when err_is_terminal, and wipes it when destroyed. Its
 * ShouldStop starts watching the console's RunInterrupts and asks whether Ctrl+C was pressed.
 */
#include "cli/terminal_progress.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace pruneway::testing {
namespace {

TEST(TerminalProgress, LineKeepsTheEndOfALongPath) {
  struct Case {
    std::size_t index, count;
    const char* path;
    std::size_t width;
    const char* line;
  };
  // "Converting 1 of 2: " takes 19 columns, so width 32 leaves 13: "..." plus the last 10
  // characters. The two-byte UTF-8 sequence counts as one column and is never split. When the
  // width is smaller than the prefix, the prefix is kept whole with "..." and the path is dropped.
  const Case cases[] = {
      {11, 37, "Sub/App.vbp", 79, "Converting 12 of 37: Sub/App.vbp"},
      {0, 2, "/work/a/long/way/App.vbp", 32, "Converting 1 of 2: ...ay/App.vbp"},
      {0, 2, "/w/\xC3\xA9t\xC3\xA9/App.vbp", 31, "Converting 1 of 2: ...\xC3\xA9/App.vbp"},
      {0, 2, "/w/App.vbp", 10, "Converting 1 of 2: ..."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressLine(c.index, c.count, c.path, c.width), c.line) << c.path;
  }
}

TEST(TerminalProgress, DrawsOnATerminalOnlyAndWipesItsLineAtTheEnd) {
  for (const bool terminal : {false, true}) {
    std::ostringstream err;
    Console console;
    console.err = &err;
    console.err_is_terminal = terminal;
    {
      TerminalProgress progress(console, '/', std::chrono::milliseconds(0));
      EXPECT_FALSE(progress.ShouldStop());
      progress.Starting(0, 2, "/w/Ab.vbp");
      EXPECT_FALSE(progress.ShouldStop());
      progress.Starting(1, 2, "/w/B.vbp");  // too soon after the first to be drawn
      progress.Done(0, ProjectEnd::kChanged);
      progress.Done(1, ProjectEnd::kChanged);
    }
    // The wipe is a carriage return, 28 spaces and another: exactly the length of the one line
    // drawn. It happens in the destructor at the end of the inner block.
    EXPECT_EQ(err.str(), terminal ? "\rConverting 1 of 2: /w/Ab.vbp" + std::string("\r") +
                                        std::string(28, ' ') + "\r"
                                  : "")
        << terminal;
  }
}

// Ctrl+C as the terminal would deliver it: noted from the given question on.
class PressedAt final : public RunInterrupts {
 public:
  explicit PressedAt(int question) : question_(question) {}
  void Watch(bool on) override {
    watching = on;
    ++watches;
  }
  // The counter advances only while watching, and mutable lets the const override count. From the
  // question-th call on, it reports a press.
  bool Requested() const override { return watching && ++asked_ >= question_; }
  bool watching = false;
  int watches = 0;

 private:
  const int question_;
  mutable int asked_ = 0;
};

TEST(TerminalProgress, CtrlCStopsTheRunAndIsWatchedOnlyWhileItRuns) {
  PressedAt interrupts(2);
  Console console;
  console.interrupts = &interrupts;
  {
    TerminalProgress progress(console, '/');
    EXPECT_FALSE(interrupts.watching);  // start-up's questions can still be left with Ctrl+C
    EXPECT_FALSE(progress.ShouldStop());
    EXPECT_TRUE(interrupts.watching);
    // The first ShouldStop must call Watch(true) before asking, so that ask counts as 1. The
    // second ask, 2, reports the press.
    EXPECT_TRUE(progress.ShouldStop());
    EXPECT_FALSE(interrupts.watching);  // a second Ctrl+C ends the program at once
  }
  // Exactly one Watch(true) and one Watch(false) happen, so the destructor does not switch
  // watching again after the stop.
  EXPECT_EQ(interrupts.watches, 2);
}

}  // namespace
}  // namespace pruneway::testing
