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
std::string ErrorText(const Failure& failure);

// Rewrites `Project` in place without the lines that begin with a keyword of `KeyFile`, after
// copying it to its backup file when `Backup` is set. The filtered text goes to a temporary
// file beside the project, reaches the disk, and then takes the project's place in one atomic
// step: whatever fails, and whenever, the project is either its old text or its new text.
ConversionOutcome Convert(TextChannels& channels, const std::string& KeyFile,
                          const std::string& Project, bool Backup);

// Copies a text file line by line onto the disk, replacing OutputFile. Returns the failure, if
// any; channels it leaves open are closed by the next Destroy or failing conversion.
std::optional<Failure> CopyFile(TextChannels& channels, const std::string& InputFile,
                                const std::string& OutputFile);

// Closes every channel, then deletes FileName. Returns "ok", or the failure's description.
std::string Destroy(TextChannels& channels, const std::string& FileName);

}  // namespace pruneway
