// The main window's runs of several projects: what a group or folder brings is listed and
// agreed to, then converted together, and reported in the results list.
#include <algorithm>
#include <utility>

#include "base/text.h"
#include "core/convert/report_line.h"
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
  // What the places stand for is asked about; projects named one by one go along with them.
  std::vector<std::string> projects;
  std::size_t named = 0;
  for (const ProjectEntry& entry : entries) {
    if (!entry.is_project()) continue;
    if (entry.named) {
      ++named;
    } else {
      projects.push_back(entry.path);
    }
  }
  // Projects named one by one convert at once; nothing found, nothing more to write.
  if (places.empty() || projects.empty()) return true;

  std::string question = "Found " + Counted(projects.size(), "project", "projects") + " in " +
                         ListedWith(places, "and") + ":\r\n";
  const std::size_t listed = std::min(projects.size(), kListedInQuestion);
  for (std::size_t i = 0; i < listed; ++i) question += "\r\n" + projects[i];
  if (projects.size() > listed) {
    question += "\r\n... and " + std::to_string(projects.size() - listed) + " more";
  }
  const std::string found = projects.size() == 1 ? "it" : "them";
  question += "\r\n\r\nConvert " + found;
  if (named == 1) question += ", and the project named with " + found;
  if (named > 1) question += ", and the " + std::to_string(named) + " projects named with " + found;
  question += "?";
  return platform_.desktop.ShowMessage(question, kAppTitle, MessageButtons::kYesNoDestructive) ==
         MessageAnswer::kYes;
}

std::vector<ProjectEntry> frmMain::ListPaths(const std::vector<std::string>& paths) {
  return ListProjects(paths, platform_.folders, text_, platform_.info.separator,
                      GroupEncoding(platform_.code_pages, request_.group_code_page));
}

void frmMain::ConvertPaths(const std::vector<std::string>& paths, bool Backup) {
  std::vector<ProjectEntry> entries = ListPaths(paths);
  if (!AgreeToConvert(paths, entries)) return;
  RunResults results = ConvertShowingProgress(std::move(entries), Backup);
  // The main window was closed meanwhile: its close waited for the project in flight.
  if (close_after_run_) {
    CloseMe();
    return;
  }
  results_.Present(std::move(results));
}

RunResults frmMain::ConvertShowingProgress(std::vector<ProjectEntry> entries, bool Backup) {
  // However the run ends, the progress window goes and the main window takes runs again.
  struct Running {
    frmMain& main;
    explicit Running(frmMain& m) : main(m) {
      main.running_ = true;
      main.progress_.Begin();
    }
    ~Running() {
      main.progress_.End();
      main.running_ = false;
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
  } running(*this);
  return ConvertAll(text_, KeyFile, std::move(entries), Backup, platform_.info.separator,
                    progress_);
}

}  // namespace pruneway
