/*
 * Prints the results of a check that has already run. CheckResults holds the entries and, at the
 * same indexes, their outcomes. Entries are reported in order as left out, failed, or with their
 * removable lines. The summary and exit status come from the results' tally.
 */
#include "cli/check_report.h"

#include "core/convert/exit_status.h"
#include "core/convert/report_line.h"

namespace pruneway {

int ReportCheck(const CheckResults& results, char separator, std::ostream& out) {
  if (results.key_file_failure) {
    out << FailedLine(results.key_file, *results.key_file_failure, separator) << std::endl;
    return kExitFailure;
  }
  for (std::size_t i = 0; i < results.entries.size(); ++i) {
    const ProjectEntry& entry = results.entries[i];
    // `outcomes` is indexed like `entries`, so both must have the same length.
    const std::optional<CheckOutcome>& outcome = results.outcomes[i];
    if (entry.left_out) {
      out << LeftOutLine(entry.path, *entry.left_out, separator) << '\n';
      continue;
    }
    // An entry that is neither left out nor given an outcome gets no line of its own.
    if (!outcome) continue;
    if (outcome->failure) {
      out << FailedLine(entry.path, *outcome->failure, separator) << '\n';
      continue;
    }
    const ProjectCheck& check = outcome->check;
    const std::string shown_path = ShownPath(entry.path, separator);
    for (const RemovableLine& line : check.removable) {
      out << shown_path << ':' << line.number << ':' << ShownText(line.text, separator) << '\n';
    }
    // A note, not a finding: a repository may keep its projects with other line ends.
    if (check.removable.empty() && check.rewritten) {
      out << shown_path << ": line ends would be made CR LF\n";
    }
  }
  const RunTally tally = results.Tally();
  out << "Checked " << Counted(tally.projects(), "project", "projects") << ": " << tally.changed
      << " with lines to remove (" << Counted(tally.lines, "line", "lines") << "), "
      << tally.unchanged << " clean (no line to remove), " << tally.failed << " failed";
  if (tally.left_out > 0) out << ", " << tally.left_out << " left out";
  // The not-reached count is shown only when it is nonzero, as is the left-out count.
  if (tally.not_reached > 0) out << ", " << tally.not_reached << " not reached";
  out << std::endl;
  // Success means no project would lose a line and none failed.
  return tally.changed == 0 && tally.failed == 0 ? kExitSuccess : kExitFailure;
}

}  // namespace pruneway
