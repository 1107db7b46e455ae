/*
 * Turns a run's entries and their outcomes into report wording: words for one entry, a summary of
 * counts, and the full report text. A failure may sit on the listed entry itself or on its
 * conversion outcome. FailureOf looks at both in a fixed order, so each function here classes an
 * entry the same way. Entries and outcomes are indexed in step.
 */
#include "ui/run_results.h"

#include "cli/report_line.h"

namespace pruneway {
namespace {

// The entry's own failure wins over its outcome's. The result is nullptr where neither has one,
// including an entry that was not reached.
const Failure* FailureOf(const RunResults& results, std::size_t entry) {
  if (results.entries[entry].failure) return &*results.entries[entry].failure;
  const std::optional<ConversionOutcome>& outcome = results.outcomes[entry];
  return outcome && outcome->failure ? &*outcome->failure : nullptr;
}

}  // namespace

bool RunResults::Failed(std::size_t entry) const {
  return FailureOf(*this, entry) != nullptr;
}

std::optional<std::string> RunResults::Openable(std::size_t entry) const {
  const std::optional<ConversionOutcome>& outcome = outcomes[entry];
  // An entry that is not a project, one not reached, or one whose conversion did not succeed
  // yields none.
  if (!entries[entry].is_project() || !outcome || !outcome->succeeded()) return std::nullopt;
  return entries[entry].path;
}

std::string OutcomeWords(const RunResults& results, std::size_t entry) {
  const ProjectEntry& listed = results.entries[entry];
  // The order of checks (left out, failed, not reached, rewritten) decides the words where more
  // than one could apply.
  if (listed.left_out) return "left out: " + *listed.left_out;
  if (const Failure* failure = FailureOf(results, entry)) {
    return "failed: " + FailureSummary(*failure, listed.path);
  }
  const std::optional<ConversionOutcome>& outcome = results.outcomes[entry];
  if (!outcome) return "not reached";
  if (!outcome->rewritten) return "unchanged";
  // Rewritten with no line removed means only the line ends changed.
  if (outcome->removed_lines == 0) return "converted, line ends made CR LF";
  return "converted, " + Counted(outcome->removed_lines, "line", "lines") + " removed";
}

std::string SummaryLine(const RunResults& results) {
  std::size_t converted = 0;
  std::size_t unchanged = 0;
  std::size_t failed = 0;
  std::size_t left_out = 0;
  std::size_t not_reached = 0;
  for (std::size_t i = 0; i < results.entries.size(); ++i) {
    const std::optional<ConversionOutcome>& outcome = results.outcomes[i];
    if (results.entries[i].left_out) {
      ++left_out;
    } else if (results.Failed(i)) {
      ++failed;
    } else if (!outcome) {
      ++not_reached;
    } else if (outcome->rewritten) {
      ++converted;
    } else {
      ++unchanged;
    }
  }
  // Left-out entries are not counted as projects. With 2 converted, 1 failed and 1 left out, this
  // reads "3 projects: 2 converted, 0 unchanged, 1 failed, 1 left out".
  std::string line = Counted(converted + unchanged + failed + not_reached, "project", "projects") +
                     ": " + std::to_string(converted) + " converted, " + std::to_string(unchanged) +
                     " unchanged, " + std::to_string(failed) + " failed";
  if (left_out > 0) line += ", " + std::to_string(left_out) + " left out";
  if (not_reached > 0) line += ", " + std::to_string(not_reached) + " not reached";
  return line;
}

std::string ReportText(const RunResults& results) {
  // A backslash separator selects CR LF line ends; any other separator selects LF.
  const std::string line_end = results.separator == '\\' ? "\r\n" : "\n";
  std::string text;
  for (std::size_t i = 0; i < results.entries.size(); ++i) {
    const ProjectEntry& entry = results.entries[i];
    if (entry.left_out) {
      text += LeftOutLine(entry.path, *entry.left_out, results.separator);
    } else if (const Failure* failure = FailureOf(results, i)) {
      text += FailedLine(entry.path, *failure, results.separator);
    } else {
      // Other entries are the shown path, a colon and OutcomeWords, e.g. "B.vbp: unchanged".
      text += ShownPath(entry.path, results.separator) + ": " + OutcomeWords(results, i);
    }
    text += line_end;
  }
  return text + SummaryLine(results) + line_end;
}

}  // namespace pruneway
