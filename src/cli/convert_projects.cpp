/*
 * Converts the projects the command line names. It lists the entries, converts every found project
 * in one ConvertTogether call, and puts the outcomes back into entry order. A single project the
 * user named returns its outcome without printing anything. Otherwise each entry gets a line, the
 * counts get a summary, and the run picks which outcome the results window shows.
 */
#include "cli/convert_projects.h"

#include "cli/exit_status.h"
#include "cli/report_line.h"
#include "core/projects/project_list.h"

namespace pruneway {
namespace {

// The outcome of every entry that is a project or a failure, in the entries' order: the projects
// found are converted together.
std::vector<ConversionOutcome> ConvertEntries(TextFiles& text, const std::string& KeyFile,
                                              const std::vector<ProjectEntry>& entries,
                                              bool Backup) {
  std::vector<std::string> found;
  for (const ProjectEntry& entry : entries) {
    if (entry.is_project()) found.push_back(entry.path);
  }
  RunKeywords keywords(KeyFile);
  // The loop below consumes `converted` in step with the entries that carry neither a failure nor
  // a left-out reason, so their order and count must match the paths pushed into `found`.
  std::vector<ConversionOutcome> converted = ConvertTogether(text, keywords, found, Backup);
  std::vector<ConversionOutcome> outcomes;
  outcomes.reserve(entries.size());
  auto next = converted.begin();
  for (const ProjectEntry& entry : entries) {
    if (entry.failure) {
      outcomes.push_back(FailedOutcome(*entry.failure, entry.path));
    } else if (entry.left_out) {
      // A left-out entry gets a default outcome only to keep `outcomes` indexed like `entries`.
      outcomes.emplace_back();
    } else {
      outcomes.push_back(std::move(*next++));
    }
  }
  return outcomes;
}

}  // namespace

ConversionRun ConvertProjects(TextFiles& text, Folders& folders, const std::string& KeyFile,
                              const std::vector<std::string>& paths, bool Backup, char separator,
                              const GroupEncoding& group_encoding, std::ostream& out,
                              bool windows_on_screen) {
  const std::vector<ProjectEntry> entries =
      ListProjects(paths, folders, text, separator, group_encoding);
  std::vector<ConversionOutcome> outcomes = ConvertEntries(text, KeyFile, entries, Backup);
  // The user named the one project: its outcome says all there is.
  if (entries.size() == 1 && entries.front().named) {
    // Nothing is printed for a single named project; its outcome is the whole report.
    const int status = outcomes.front().succeeded() ? kExitSuccess : kExitFailure;
    return {status, std::move(outcomes.front())};
  }

  std::size_t converted = 0;
  std::size_t unchanged = 0;
  std::size_t failed = 0;
  std::size_t left_out = 0;
  std::optional<ConversionOutcome> first_failure;
  std::optional<ConversionOutcome> last_success;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ProjectEntry& entry = entries[i];
    ConversionOutcome& outcome = outcomes[i];
    if (entry.left_out) {
      ++left_out;
      out << LeftOutLine(entry.path, *entry.left_out, separator) << '\n';
      continue;
    }
    if (!outcome.succeeded()) {
      ++failed;
      out << FailedLine(entry.path, *outcome.failure, separator) << '\n';
      // Only the first failure is kept for the results window; later ones are still printed and
      // counted.
      if (!first_failure) first_failure = std::move(outcome);
      continue;
    }
    out << ShownPath(entry.path, separator) << ": ";
    // An outcome that was not rewritten is unchanged; one rewritten with no removed line only had
    // its line ends changed.
    if (!outcome.rewritten) {
      ++unchanged;
      out << "unchanged";
    } else {
      ++converted;
      out << "converted, ";
      if (outcome.removed_lines > 0) {
        out << Counted(outcome.removed_lines, "line", "lines") << " removed";
      } else {
        out << "line ends made CR LF";
      }
    }
    out << '\n';
    // Each success overwrites the one before, so the last success is what remains.
    last_success = std::move(outcome);
  }
  // Left-out entries are reported apart and are not in the project total.
  out << Counted(converted + unchanged + failed, "project", "projects") << ": " << converted
      << " converted, " << unchanged << " unchanged, " << failed << " failed";
  if (left_out > 0) out << ", " << left_out << " left out";
  out << std::endl;

  ConversionRun run;
  // Unlike a check, a conversion that changed projects still succeeds; only a failure fails it.
  run.exit_status = failed == 0 ? kExitSuccess : kExitFailure;
  // The first failure is preferred over the last success; with neither, no results window is
  // shown.
  if (windows_on_screen) run.results = first_failure ? first_failure : last_success;
  return run;
}

}  // namespace pruneway
