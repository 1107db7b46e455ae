/*
 * Reports what a conversion would do without changing any file. The keyword file is read first,
 * and if it cannot be read the run stops with failure before any project is listed. Each listed
 * entry is then reported as left out, failed, or checked, and each removable line is printed.
 * Running counts feed a closing summary and the exit status.
 */
#include "cli/check_projects.h"

#include <optional>

#include "cli/exit_status.h"
#include "cli/report_line.h"
#include "core/convert/check_project.h"
#include "core/keywords/keyword_file.h"
#include "core/projects/project_list.h"

namespace pruneway {

int CheckProjects(TextFiles& text, Folders& folders, const std::string& KeyFile,
                  const std::vector<std::string>& paths, char separator,
                  const GroupEncoding& group_encoding, std::ostream& out) {
  std::optional<LinePrefixes> keywords;
  // The keywords must be read before any project can be checked, so a failure here ends the run
  // with kExitFailure.
  if (const std::optional<Failure> failure =
          FailureOf([&] { keywords.emplace(ReadKeywords(text, KeyFile)); })) {
    out << FailedLine(KeyFile, *failure, separator) << std::endl;
    return kExitFailure;
  }

  const std::vector<ProjectEntry> entries =
      ListProjects(paths, folders, text, separator, group_encoding);
  std::size_t changing = 0;
  std::size_t clean = 0;
  std::size_t failed = 0;
  std::size_t left_out = 0;
  std::size_t removable_lines = 0;
  for (const ProjectEntry& entry : entries) {
    if (entry.left_out) {
      ++left_out;
      out << LeftOutLine(entry.path, *entry.left_out, separator) << '\n';
      continue;
    }
    ProjectCheck check;
    // An entry that already carries a failure from listing, such as an unreadable folder or group,
    // is reported as failed without being checked.
    std::optional<Failure> failure = entry.failure;
    if (!failure) {
      failure = FailureOf([&] { check = CheckProject(text, *keywords, entry.path); });
    }
    if (failure) {
      ++failed;
      out << FailedLine(entry.path, *failure, separator) << '\n';
      continue;
    }
    const std::string shown_path = ShownPath(entry.path, separator);
    for (const RemovableLine& line : check.removable) {
      out << shown_path << ':' << line.number << ':' << ShownText(line.text, separator) << '\n';
    }
    // A note, not a finding: a repository may keep its projects with other line ends.
    if (check.removable.empty() && check.rewritten) {
      out << shown_path << ": line ends would be made CR LF\n";
    }
    removable_lines += check.removable.size();
    // A project with no removable line counts as clean, even when its line ends would be
    // rewritten.
    ++(check.removable.empty() ? clean : changing);
  }
  // Left-out entries are not in the project total. Example: 2 changing, 3 clean and 1 failed give
  // a total of 6.
  out << "Checked " << Counted(changing + clean + failed, "project", "projects") << ": " << changing
      << " with lines to remove (" << Counted(removable_lines, "line", "lines") << "), " << clean
      << " clean (no line to remove), " << failed << " failed";
  if (left_out > 0) out << ", " << left_out << " left out";
  out << std::endl;
  // Exit success needs no failure and no line to remove; left-out entries and line-end rewrites
  // alone do not fail the check.
  return changing == 0 && failed == 0 ? kExitSuccess : kExitFailure;
}

}  // namespace pruneway
