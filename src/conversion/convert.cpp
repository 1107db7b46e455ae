#include "conversion/convert.h"

#include <new>
#include <optional>
#include <string_view>

#include "conversion/keyword_file.h"
#include "conversion/keyword_matcher.h"
#include "platform/build_info.h"

namespace pruneway {
namespace {

// The project's name without its last four characters, whatever they are.
std::string BaseName(const std::string& project) {
  if (project.size() < 4) {
    throw Failure(ErrorNumber::kInvalidArgument, "the project path is too short");
  }
  return project.substr(0, project.size() - 4);
}

void BackUp(TextChannels& channels, const std::string& project) {
  const std::string backup = BaseName(project) + ".bak";
  // A project named *.bak, or a backup that links to the project, would be overwritten by its
  // own copy.
  if (channels.files().SameFile(backup, project)) {
    throw Failure(ErrorNumber::kPathFileAccess, "the backup file is the project itself")
        .About(backup);
  }
  if (std::optional<Failure> failure = CopyFile(channels, project, backup)) throw *failure;
}

void KeepEncodingMark(TextChannels& channels) {
  if (channels.HasUtf8Mark(1)) channels.WriteUtf8Mark(2);
}

// Copies the lines of channel 1 that begin with no keyword to channel 2; returns how many it
// left out.
std::size_t FilterLines(TextChannels& channels, const std::string& key_file) {
  // Read only when there is a line: a project of no lines never needs the keyword file.
  if (channels.AtEnd(1)) return 0;
  const KeywordMatcher keywords(ReadKeywords(channels, key_file));
  return channels.CopyLines(1, 2, keywords.longest(),
                            [&](std::string_view start) { return keywords.StartsAnyOf(start); });
}

}  // namespace

std::string SuccessText() {
  return "Pruneway scanned this file and removed all non-compatable lines." + std::string(74, ' ') +
         "If the converted file does not work, please email " + build::kAuthorMail +
         " describing the problem.";
}

std::string ErrorText(const Failure& failure, const std::string& project) {
  std::string description = failure.description();
  if (!failure.file().empty() && failure.file() != project) {
    description = failure.file() + ": " + description;
  }
  return "There was an error converting the project.\r\nError Code: " +
         std::to_string(failure.number()) + "\r\nDescription: " + description;
}

ConversionOutcome Convert(TextChannels& channels, const std::string& KeyFile,
                          const std::string& Project, bool Backup) {
  ConversionOutcome outcome;
  try {
    BaseName(Project);
    if (Backup) BackUp(channels, Project);
    channels.OpenInput(1, Project);
    channels.OpenReplacement(2, Project);
    KeepEncodingMark(channels);
    outcome.removed_lines = FilterLines(channels, KeyFile);
    channels.Close(1);
    outcome.project = Project;
    channels.Commit(2);
    outcome.succeeded = true;
    outcome.text = SuccessText();
  } catch (const Failure& failure) {
    outcome.text = ErrorText(failure, Project);
  } catch (const std::bad_alloc&) {
    outcome.text = ErrorText(Failure(ErrorNumber::kOutOfMemory), Project);
  }
  // Discards a new file that was not committed: the only file a failed run can have made.
  channels.CloseAll();
  return outcome;
}

std::optional<Failure> CopyFile(TextChannels& channels, const std::string& InputFile,
                                const std::string& OutputFile) {
  try {
    channels.OpenInput(1, InputFile);
    channels.OpenReplacement(2, OutputFile);
    KeepEncodingMark(channels);
    channels.CopyLines(1, 2, 0, [](std::string_view) { return false; });
    channels.Close(1);
    channels.Commit(2);
    return std::nullopt;
  } catch (const Failure& failure) {
    channels.CloseAll();
    return failure;
  } catch (const std::bad_alloc&) {
    channels.CloseAll();
    return Failure(ErrorNumber::kOutOfMemory);
  }
}

}  // namespace pruneway
