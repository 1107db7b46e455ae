#pragma once

#include <optional>
#include <string>

#include "platform/failure.h"
#include "platform/text_channels.h"

namespace pruneway {

// What a conversion hands to the results window.
struct ConversionOutcome {
  bool succeeded = false;
  std::string text;                    // the outcome text
  std::optional<std::string> project;  // the project path for the launch link, once known
  std::size_t removed_lines = 0;       // after a success
};

std::string SuccessText();
// The error text of a failed conversion of `project`; a failure about another file (the backup,
// the temporary file, the keyword file) names that file.
std::string ErrorText(const Failure& failure, const std::string& project);

// Rewrites `Project` in place without the lines that begin with a keyword of `KeyFile`, after
// copying it to its backup file when `Backup` is set. The filtered text goes to a new file
// beside the project, reaches the disk, and then takes the project's place in one atomic step:
// whatever fails, and whenever, the project is either its old text or its new text, and no
// file but the project and its backup is ever changed.
ConversionOutcome Convert(TextChannels& channels, const std::string& KeyFile,
                          const std::string& Project, bool Backup);

// Copies a text file line by line onto the disk, replacing OutputFile in one atomic step. Returns
// the failure, if any; a failed copy leaves OutputFile as it was.
std::optional<Failure> CopyFile(TextChannels& channels, const std::string& InputFile,
                                const std::string& OutputFile);

}  // namespace pruneway
