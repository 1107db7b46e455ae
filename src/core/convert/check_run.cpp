/*
 * Checks each listed project against the keyword file and writes nothing, keeping one optional
 * outcome per entry, in the entries' order. The keyword file is read once, before any project; if
 * that fails, CheckAll returns with no entries and no outcomes.
 */
#include "core/convert/check_run.h"

#include <utility>

#include "core/keywords/keyword_file.h"

namespace pruneway {

RunTally CheckResults::Tally() const {
  return RunTally::Of(entries, outcomes,
                      [](const CheckOutcome& outcome) { return outcome.check.removable.size(); });
}

CheckResults CheckAll(TextFiles& text, const std::string& KeyFile,
                      std::vector<ProjectEntry> entries, RunProgress& progress) {
  CheckResults results;
  results.key_file = KeyFile;
  std::optional<LinePrefixes> keywords;
  results.key_file_failure = FailureOf([&] { keywords.emplace(ReadKeywords(text, KeyFile)); });
  if (results.key_file_failure) return results;

  std::size_t count = 0;
  // count is the number of entries that are projects, given to the watcher as the total; index
  // moves on only for a project actually checked.
  for (const ProjectEntry& entry : entries) count += entry.is_project() ? 1 : 0;
  results.outcomes.resize(entries.size());
  std::size_t index = 0;
  bool stopped = false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ProjectEntry& entry = entries[i];
    if (entry.failure) {
      results.outcomes[i].emplace().failure = entry.failure;
      continue;
    }
    if (entry.left_out) continue;
    // Once set, stopped stays set, so ShouldStop is not asked again; later projects keep no
    // outcome, but later failed entries still get theirs.
    stopped = stopped || progress.ShouldStop();
    if (stopped) continue;
    progress.Starting(index, count, entry.path);
    CheckOutcome& outcome = results.outcomes[i].emplace();
    outcome.failure = FailureOf([&] { outcome.check = CheckProject(text, *keywords, entry.path); });
    progress.Done(index++, outcome.end());
  }
  results.entries = std::move(entries);
  return results;
}

}  // namespace pruneway
