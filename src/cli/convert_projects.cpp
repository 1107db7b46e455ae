#include "cli/convert_projects.h"

#include "cli/project_list.h"
#include "cli/report_line.h"

namespace pruneway {
namespace {

ConversionOutcome ConvertEntry(TextChannels& channels, const std::string& KeyFile,
                               const ProjectEntry& entry, bool Backup) {
  if (!entry.failure) return Convert(channels, KeyFile, entry.path, Backup);
  ConversionOutcome outcome;
  outcome.text = ErrorText(*entry.failure, entry.path);
  return outcome;
}

}  // namespace

ConversionRun ConvertProjects(TextChannels& channels, Folders& folders, const std::string& KeyFile,
                              const std::vector<std::string>& paths, bool Backup, char separator,
                              std::ostream& out, bool windows_on_screen) {
  const std::vector<ProjectEntry> entries = ListProjects(paths, folders, channels, separator);
  if (entries.size() == 1) {
    ConversionOutcome outcome = ConvertEntry(channels, KeyFile, entries[0], Backup);
    return {outcome.succeeded ? 0 : 1, std::move(outcome)};
  }

  std::size_t converted = 0;
  std::size_t unchanged = 0;
  std::size_t failed = 0;
  std::optional<ConversionOutcome> first_failure;
  std::optional<ConversionOutcome> last_success;
  for (const ProjectEntry& entry : entries) {
    ConversionOutcome outcome = ConvertEntry(channels, KeyFile, entry, Backup);
    out << entry.path << ": ";
    if (!outcome.succeeded) {
      ++failed;
      out << "failed: " << FailureSummary(outcome.text);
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
    // Line by line on a terminal, in blocks into a file or pipe, as the stream buffers it.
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
