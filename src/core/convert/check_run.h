#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/convert/check_project.h"
#include "core/convert/run_progress.h"
#include "core/projects/project_list.h"
#include "platform/failure.h"

namespace pruneway {

// What a check found in one project: the lines a conversion would remove, or why it could not
// be read.
struct CheckOutcome {
  ProjectCheck check;
  std::optional<Failure> failure;

  ProjectEnd end() const {
    return failure                   ? ProjectEnd::kFailed
           : check.removable.empty() ? ProjectEnd::kUnchanged
                                     : ProjectEnd::kChanged;
  }
};

// What a check found in each path of a run.
struct CheckResults {
  std::string key_file;
  std::optional<Failure> key_file_failure;  // the keyword file could not be read: nothing checked
  std::vector<ProjectEntry> entries;
  // One for each entry that is a project or gave none; none for a path left out, or for a
  // project that a stop came before.
  std::vector<std::optional<CheckOutcome>> outcomes;

  RunTally Tally() const;
};

// Checks every project of `entries` with the keywords of `KeyFile`, changing nothing. `progress`
// may stop the check between two projects.
CheckResults CheckAll(TextFiles& text, const std::string& KeyFile,
                      std::vector<ProjectEntry> entries, RunProgress& progress);

}  // namespace pruneway
