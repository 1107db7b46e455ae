#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/convert/convert.h"
#include "core/projects/project_list.h"

namespace pruneway {

// What a run of several projects hands to the results list: each path of the run, and what
// became of it (none where a cancel stopped the run before it).
struct RunResults {
  std::vector<ProjectEntry> entries;
  std::vector<std::optional<ConversionOutcome>> outcomes;  // one for each entry
  char separator = '/';                                    // of the system's paths

  bool Failed(std::size_t entry) const;
  // The project that Visual Basic can open for the entry: one that was converted or left as it
  // was. None for the others.
  std::optional<std::string> Openable(std::size_t entry) const;
};

// What became of one entry, as the report words it: "converted, 2 lines removed", "unchanged",
// "failed: File not found (error 53)", "left out: a link to a folder", "not reached".
std::string OutcomeWords(const RunResults& results, std::size_t entry);

// "4 projects: 1 converted, 1 unchanged, 2 failed", with the entries left out and those not
// reached where there are any.
std::string SummaryLine(const RunResults& results);

// The report as the terminal prints it: a line for each entry, in the run's order, then the
// summary. Lines end as the system's text files end them.
std::string ReportText(const RunResults& results);

}  // namespace pruneway
