#include "cli/check_projects.h"

#include <optional>

#include "cli/project_list.h"
#include "cli/report_line.h"
#include "conversion/check_project.h"
#include "conversion/keyword_file.h"

namespace pruneway {

int CheckProjects(TextChannels& channels, Folders& folders, const std::string& KeyFile,
                  const std::vector<std::string>& paths, char separator,
                  const GroupEncoding& group_encoding, std::ostream& out) {
  std::optional<LinePrefixes> keywords;
  try {
    keywords.emplace(ReadKeywords(channels, KeyFile));
  } catch (const Failure& failure) {
    channels.CloseAll();
    out << KeyFile << ": failed: " << FailureSummary(failure, KeyFile) << std::endl;
    return 1;
  }

  const std::vector<ProjectEntry> entries =
      ListProjects(paths, folders, channels, separator, group_encoding);
  std::size_t changing = 0;
  std::size_t clean = 0;
  std::size_t failed = 0;
  std::size_t removable_lines = 0;
  for (const ProjectEntry& entry : entries) {
    try {
      if (entry.failure) throw *entry.failure;
      const std::vector<RemovableLine> lines = CheckProject(channels, *keywords, entry.path);
      for (const RemovableLine& line : lines) {
        out << entry.path << ':' << line.number << ':' << line.text << '\n';
      }
      removable_lines += lines.size();
      ++(lines.empty() ? clean : changing);
    } catch (const Failure& failure) {
      ++failed;
      out << entry.path << ": failed: " << FailureSummary(failure, entry.path) << '\n';
    }
  }
  out << "Checked " << Counted(entries.size(), "project", "projects") << ": " << changing
      << " would change (" << Counted(removable_lines, "line", "lines") << "), " << clean
      << " clean, " << failed << " failed" << std::endl;
  return changing == 0 && failed == 0 ? 0 : 1;
}

}  // namespace pruneway
