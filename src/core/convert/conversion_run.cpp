/*
 * Runs a conversion over a run's entries and lays the results back onto them by index. ConvertAll
 * gathers the project paths, converts them together, then walks the entries in order. It gives
 * each entry that neither failed nor was left out the next outcome from the converted list.
 * RunResults' queries then read entries and outcomes at the same index.
 */
#include "core/convert/conversion_run.h"

#include <utility>

namespace pruneway {

bool RunResults::Failed(std::size_t entry) const {
  const std::optional<ConversionOutcome>& outcome = outcomes[entry];
  return outcome && !outcome->succeeded();
}

// Needs an entry that is a project and an outcome with no failure; an entry never reached has no
// outcome, so it gives none.
std::optional<std::string> RunResults::Openable(std::size_t entry) const {
  const std::optional<ConversionOutcome>& outcome = outcomes[entry];
  if (!entries[entry].is_project() || !outcome || !outcome->succeeded()) return std::nullopt;
  return entries[entry].path;
}

// The first failure wins at once. Example: results of success, failure, success give 1; three
// successes give 2.
std::optional<std::size_t> RunResults::Shown() const {
  std::optional<std::size_t> last_success;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (Failed(i)) return i;
    if (Openable(i)) last_success = i;
  }
  return last_success;
}

RunTally RunResults::Tally() const {
  return RunTally::Of(entries, outcomes,
                      [](const ConversionOutcome& outcome) { return outcome.removed_lines; });
}

RunResults ConvertAll(TextFiles& text, const std::string& KeyFile,
                      std::vector<ProjectEntry> entries, bool Backup, char separator,
                      RunProgress& progress) {
  std::vector<std::string> projects;
  for (const ProjectEntry& entry : entries) {
    if (entry.is_project()) projects.push_back(entry.path);
  }
  RunKeywords keywords(KeyFile);
  std::vector<ConversionOutcome> converted =
      ConvertTogether(text, keywords, projects, Backup, progress);

  RunResults results;
  results.separator = separator;
  results.outcomes.resize(entries.size());
  // The converted outcomes are in the order the projects were passed, and exist only for the
  // projects reached. Once they run out, the remaining entries keep no outcome, which the report
  // words as not reached.
  auto next = converted.begin();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].failure) {
      results.outcomes[i] = ConversionOutcome::Failed(*entries[i].failure);
    } else if (entries[i].left_out) {
      results.outcomes[i] = ConversionOutcome{};
    } else if (next != converted.end()) {
      results.outcomes[i] = std::move(*next++);
    }
  }
  results.entries = std::move(entries);
  return results;
}

}  // namespace pruneway
