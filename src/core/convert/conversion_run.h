#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/convert/convert.h"
#include "core/convert/run_progress.h"
#include "core/projects/project_list.h"

namespace pruneway {

// What a run is asked to convert, and how.
struct RunRequest {
  // Projects, groups and folders, as given.
  std::vector<std::string> paths;
  bool backup = false;
  // The keyword file named for this run, instead of the one beside the program.
  std::optional<std::string> keyword_file;
  // The code page for group member paths that are not UTF-8; the system's when none is named.
  std::optional<unsigned> group_code_page;
};

// What became of each path of a conversion run.
struct RunResults {
  std::vector<ProjectEntry> entries;
  // One for each entry: none for a project that a stop came before; a path that gave no project
  // has its failure, and one left out an empty outcome.
  std::vector<std::optional<ConversionOutcome>> outcomes;
  char separator = '/';  // of the system's paths

  bool Failed(std::size_t entry) const;
  // The project that Visual Basic can open for the entry: one that was converted or left as it
  // was. None for the others.
  std::optional<std::string> Openable(std::size_t entry) const;
  // Whether the run is of one project that the user named itself.
  bool OneNamedProject() const { return entries.size() == 1 && entries.front().named; }
  // The entry a results window shows of the whole run: the first that failed, else the last
  // converted or left as it was. None when there is neither.
  std::optional<std::size_t> Shown() const;
  RunTally Tally() const;
};

// Converts the projects of `entries` together (ConvertTogether) with the keywords of `KeyFile`;
// the entries that are not projects keep what they say. `progress` may stop the run between two
// projects.
RunResults ConvertAll(TextFiles& text, const std::string& KeyFile,
                      std::vector<ProjectEntry> entries, bool Backup, char separator,
                      RunProgress& progress);

}  // namespace pruneway
