#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

#include "core/convert/run_progress.h"
#include "platform/console.h"

namespace pruneway {

// A run's progress on one line of a terminal's standard error, once the run has lasted a
// moment: "Converting 12 of 37: Sub/App.vbp", rewritten in place and wiped when the run ends,
// before the report. Nothing where standard error is not a terminal, so that logs stay clean.
// Ctrl+C while it watches stops the run before its next project.
class TerminalProgress final : public RunProgress {
 public:
  static constexpr std::chrono::milliseconds kShowAfter{1000};

  TerminalProgress(const Console& console, char separator,
                   std::chrono::milliseconds show_after = kShowAfter);
  ~TerminalProgress() override;
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

  void Starting(std::size_t index, std::size_t count, const std::string& project) override;
  void Done(std::size_t index, ProjectEnd end) override;
  bool ShouldStop() override;

 private:
  // The run is over: the line goes, and Ctrl+C ends the program again.
  void End();
  void Draw(const std::string& line);

  std::ostream& err_;
  const bool terminal_;
  RunInterrupts* const interrupts_;
  const char separator_;
  const std::chrono::milliseconds show_after_;
  bool running_ = false;
  std::size_t count_ = 0;
  std::chrono::steady_clock::time_point began_;
  std::chrono::steady_clock::time_point drawn_at_;
  std::size_t drawn_ = 0;  // characters on the line now
};

// The progress line, at most `width` characters: a path too long loses its beginning.
std::string ProgressLine(std::size_t index, std::size_t count, const std::string& shown_path,
                         std::size_t width);

}  // namespace pruneway
