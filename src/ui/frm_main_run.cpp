// The main window's runs of several projects: what a group or folder brings is listed and
// agreed to, then converted together, and reported in the results list.
#include <algorithm>
#include <utility>

#include "base/text.h"
#include "cli/report_line.h"
#include "core/projects/group_file.h"
#include "core/projects/project_list.h"
#include "ui/frm_main.h"

namespace pruneway {
namespace {

// The question lists this many projects; the rest are counted.
constexpr std::size_t kListedInQuestion = 15;

}  // namespace

bool frmMain::StandsForSeveral(const std::vector<std::string>& paths) {
  if (paths.size() != 1) return paths.size() > 1;
  return IsGroupPath(paths.front()) || platform_.folders.IsFolder(paths.front());
}

bool frmMain::AgreeToConvert(const std::vector<std::string>& paths,
                             const std::vector<ProjectEntry>& entries) {
  std::vector<std::string> places;
  for (const std::string& path : paths) {
    if (IsGroupPath(path) || platform_.folders.IsFolder(path)) places.push_back(path);
  }
  std::vector<std::string> projects;
  for (const ProjectEntry& entry : entries) {
    if (entry.is_project()) projects.push_back(entry.path);
  }
  // Projects named one by one convert at once; nothing found, nothing to write.
  if (places.empty() || projects.empty()) return true;

  std::string question = "Found " + Counted(projects.size(), "project", "projects") + " in " +
                         ListedWith(places, "and") + ":\r\n";
  const std::size_t listed = std::min(projects.size(), kListedInQuestion);
  for (std::size_t i = 0; i < listed; ++i) question += "\r\n" + projects[i];
  if (projects.size() > listed) {
    question += "\r\n... and " + std::to_string(projects.size() - listed) + " more";
  }
  question += "\r\n\r\nConvert them?";
  return platform_.desktop.ShowMessage(question, kAppTitle, MessageButtons::kYesNoDestructive) ==
         MessageAnswer::kYes;
}

void frmMain::ConvertPaths(const std::vector<std::string>& paths, bool Backup) {
  std::vector<ProjectEntry> entries =
      ListProjects(paths, platform_.folders, text_, platform_.info.separator,
                   GroupEncoding(platform_.code_pages, request_.group_code_page));
  if (!AgreeToConvert(paths, entries)) return;
  results_.Present(ConvertListed(std::move(entries), Backup));
}

RunResults frmMain::ConvertListed(std::vector<ProjectEntry> entries, bool Backup) {
  RunResults results;
  results.separator = platform_.info.separator;
  results.outcomes.resize(entries.size());
  std::vector<std::string> projects;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].is_project()) {
      projects.push_back(entries[i].path);
    } else if (entries[i].failure) {
      results.outcomes[i] = FailedOutcome(*entries[i].failure, entries[i].path);
    } else {
      results.outcomes[i] = ConversionOutcome{};
    }
  }
  RunKeywords keywords(KeyFile);
  std::vector<ConversionOutcome> converted = ConvertTogether(text_, keywords, projects, Backup);
  auto next = converted.begin();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].is_project()) results.outcomes[i] = std::move(*next++);
  }
  results.entries = std::move(entries);
  return results;
}

}  // namespace pruneway
