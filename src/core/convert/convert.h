#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/convert/run_progress.h"
#include "core/keywords/line_prefixes.h"
#include "core/lines/line_reader.h"
#include "platform/failure.h"

namespace pruneway {

// What a conversion did; each face words it.
struct ConversionOutcome {
  std::optional<std::string> project;  // the project path for the launch link, once read
  std::size_t removed_lines = 0;       // after a success
  bool rewritten = false;              // whether a success gave the project new bytes
  std::optional<Failure> failure;      // what ended a failed conversion

  static ConversionOutcome Failed(Failure failure) {
    ConversionOutcome outcome;
    outcome.failure = std::move(failure);
    return outcome;
  }
  bool succeeded() const { return !failure; }
  ProjectEnd end() const {
    return failure     ? ProjectEnd::kFailed
           : rewritten ? ProjectEnd::kChanged
                       : ProjectEnd::kUnchanged;
  }
};

// The keywords of a run, read from the keyword file when a project with a line first needs
// them and kept for the projects after it. A keyword file that cannot be read fails each project
// that needs it.
class RunKeywords {
 public:
  explicit RunKeywords(std::string key_file) : key_file_(std::move(key_file)) {}
  // Throws Failure.
  const LinePrefixes& Get(TextFiles& text);

 private:
  std::string key_file_;
  std::optional<LinePrefixes> matcher_;
  std::optional<Failure> failure_;
};

// Rewrites `Project` in place without the lines that begin with a keyword of `KeyFile`, after
// copying it to its backup file when `Backup` is set. The filtered text goes to a new file
// beside the project, reaches the disk, and then takes the project's place in one atomic step:
// whatever fails, and whenever, the project is either its old text or its new text, and no
// file but the project and its backup is ever changed. A path of fewer than four characters
// gives no base name, and fails.
ConversionOutcome ConvertProject(TextFiles& text, const std::string& KeyFile,
                                 const std::string& Project, bool Backup);

// Converts each project as ConvertProject does, one failure stopping no other, with the new
// files of many projects flushed to the disk together (FileSystem::CommitAll): every backup is
// in place before its project is read, every project's new text on the disk before it replaces
// the project. A path is converted whatever its length; only a backup's name needs a base name.
// `progress` hears of each project and may stop the run before any of them: the outcomes are
// those of the projects reached, in their order.
std::vector<ConversionOutcome> ConvertTogether(TextFiles& text, RunKeywords& keywords,
                                               std::span<const std::string> projects, bool Backup,
                                               RunProgress& progress);
// As above, with nobody watching: every project is reached.
std::vector<ConversionOutcome> ConvertTogether(TextFiles& text, RunKeywords& keywords,
                                               std::span<const std::string> projects, bool Backup);

}  // namespace pruneway
