/*
 * Shows a run's progress on one rewritten line of standard error and watches for Ctrl+C. The first
 * ShouldStop call starts the clock and the interrupt watch. Starting draws only on a terminal,
 * once show_after_ has passed, and at most once per kRedrawEvery. End, reached from the last Done,
 * an interrupt or the destructor, wipes the line and stops watching.
 */
#include "cli/terminal_progress.h"

#include "core/convert/report_line.h"

namespace pruneway {
namespace {

// Narrower than any terminal, so that the line never wraps and "\r" finds its start.
constexpr std::size_t kLineWidth = 79;
// Often enough to look alive, seldom enough to cost nothing.
constexpr std::chrono::milliseconds kRedrawEvery{100};

// Characters, not bytes: a UTF-8 sequence is one.
std::size_t Characters(const std::string& text) {
  std::size_t count = 0;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx).
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace

std::string ProgressLine(std::size_t index, std::size_t count, const std::string& shown_path,
                         std::size_t width) {
  const std::string head =
      "Converting " + std::to_string(index + 1) + " of " + std::to_string(count) + ": ";
  // A head longer than the width leaves no room, and the path is then cut to the bare "...".
  const std::size_t room = width > head.size() ? width - head.size() : 0;
  if (Characters(shown_path) <= room) return head + shown_path;
  const std::string cut = "...";
  std::size_t from = 0;
  std::size_t left = Characters(shown_path);
  // Drops one character at a time from the front, skipping its continuation bytes, until the rest
  // plus "..." fits. For example, head "Converting 1 of 2: " takes 19 of 79 characters, leaving
  // 60; a 70-character path loses 13.
  while (from < shown_path.size() && left + cut.size() > room) {
    ++from;
    while (from < shown_path.size() &&
           (static_cast<unsigned char>(shown_path[from]) & 0xC0) == 0x80) {
      ++from;
    }
    --left;
  }
  return head + cut + shown_path.substr(from);
}

TerminalProgress::TerminalProgress(const Console& console, char separator,
                                   std::chrono::milliseconds show_after)
    : err_(console.Err()),
      terminal_(console.err_is_terminal),
      interrupts_(console.interrupts),
      separator_(separator),
      show_after_(show_after) {}

TerminalProgress::~TerminalProgress() {
  End();
}

bool TerminalProgress::ShouldStop() {
  if (!running_) {
    running_ = true;
    began_ = std::chrono::steady_clock::now();
    if (interrupts_ != nullptr) interrupts_->Watch(true);
  }
  if (interrupts_ == nullptr || !interrupts_->Requested()) return false;
  End();
  return true;
}

void TerminalProgress::Starting(std::size_t index, std::size_t count, const std::string& project) {
  count_ = count;
  if (!terminal_) return;
  const auto now = std::chrono::steady_clock::now();
  // began_ is set by ShouldStop, so ShouldStop must run before Starting.
  if (now - began_ < show_after_) return;
  // The first drawing is never held back; later ones wait out the redraw interval.
  if (drawn_ > 0 && now - drawn_at_ < kRedrawEvery) return;
  drawn_at_ = now;
  Draw(ProgressLine(index, count, ShownPath(project, separator_), kLineWidth));
}

void TerminalProgress::Done(std::size_t index, ProjectEnd) {
  // The last project's end comes once everything of the run is on the disk.
  if (running_ && index + 1 == count_) End();
}

void TerminalProgress::End() {
  if (!running_) return;
  running_ = false;
  if (interrupts_ != nullptr) interrupts_->Watch(false);
  Draw("");
}

void TerminalProgress::Draw(const std::string& line) {
  // With nothing on the line, there is nothing to wipe.
  if (line.empty() && drawn_ == 0) return;
  const std::size_t length = Characters(line);
  std::string text = "\r" + line;
  // Blanks cover what is left of a longer old line; when wiping, a final "\r" puts the cursor back
  // at the line's start for the report.
  if (length < drawn_) text += std::string(drawn_ - length, ' ') + (line.empty() ? "\r" : "");
  drawn_ = length;
  err_ << text << std::flush;
}

}  // namespace pruneway
