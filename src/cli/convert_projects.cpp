#include "cli/convert_projects.h"

#include "cli/project_list.h"
#include "cli/report_line.h"

namespace pruneway {
namespace {

// The outcome of every entry, in the entries' order: the projects found are converted together.
std::vector<ConversionOutcome> ConvertEntries(TextChannels& channels, const std::string& KeyFile,
                                              const std::vector<ProjectEntry>& entries,
                                              bool Backup) {
  std::vector<std::string> found;
  for (const ProjectEntry& entry : entries) {
    if (!entry.failure) found.push_back(entry.path);
  }
  RunKeywords keywords(KeyFile);
  std::vector<ConversionOutcome> converted = ConvertTogether(channels, keywords, found, Backup);
  std::vector<ConversionOutcome> outcomes;
  outcomes.reserve(entries.size());
  auto next = converted.begin();
  for (const ProjectEntry& entry : entries) {
    outcomes.push_back(entry.failure ? FailedOutcome(*entry.failure, entry.path)
                                     : std::move(*next++));
  }
  return outcomes;
}

}  // namespace

ConversionRun ConvertProjects(TextChannels& channels, Folders& folders, const std::string& KeyFile,
                              const std::vector<std::string>& paths, bool Backup, char separator,
                              const GroupEncoding& group_encoding, std::ostream& out,
                              bool windows_on_screen) {
  const std::vector<ProjectEntry> entries =
      ListProjects(paths, folders, channels, separator, group_encoding);
  std::vector<ConversionOutcome> outcomes = ConvertEntries(channels, KeyFile, entries, Backup);
  if (entries.size() == 1) {
    const int status = outcomes.front().succeeded() ? 0 : 1;
    return {status, std::move(outcomes.front())};
  }

  std::size_t converted = 0;
  std::size_t unchanged = 0;
  std::size_t failed = 0;
  std::optional<ConversionOutcome> first_failure;
  std::optional<ConversionOutcome> last_success;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    ConversionOutcome& outcome = outcomes[i];
    out << entries[i].path << ": ";
    if (!outcome.succeeded()) {
      ++failed;
      out << "failed: " << FailureSummary(*outcome.failure, entries[i].path);
      if (!first_failure) first_failure = std::move(outcome);
    } else if (outcome.removed_lines == 0) {
      ++unchanged;
      out << "unchanged";
      last_success = std::move(outcome);
    } else {
      ++converted;
      out << "converted, " << Counted(outcome.removed_lines, "line", "lines") << " removed";
      last_success = std::move(outcome);
    }
    out << '\n';
  }
  out << Counted(entries.size(), "project", "projects") << ": " << converted << " converted, "
      << unchanged << " unchanged, " << failed << " failed" << std::endl;

  ConversionRun run;
  run.exit_status = failed == 0 ? 0 : 1;
  if (windows_on_screen) run.results = first_failure ? first_failure : last_success;
  return run;
}

}  // namespace pruneway
