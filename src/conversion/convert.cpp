#include "conversion/convert.h"

#include <cstring>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "conversion/keyword_file.h"
#include "conversion/keyword_matcher.h"
#include "platform/build_info.h"

namespace pruneway {
namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Paths that differ only in letter case name one file on Windows.
bool SamePathIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Returns the number of lines removed.
std::size_t FilterLines(TextChannels& channels, const std::string& key_file) {
  std::optional<KeywordMatcher> keywords;
  std::size_t removed = 0;
  std::string_view line;
  while (channels.NextLine(1, line)) {
    // Read on the first line only: a project of no lines never needs the keyword file.
    if (!keywords) keywords.emplace(ReadKeywords(channels, key_file));
    if (keywords->StartsAnyOf(line)) {
      ++removed;
    } else {
      channels.WriteLine(2, line);
    }
  }
  return removed;
}

}  // namespace

std::string SuccessText() {
  return "Pruneway scanned this file and removed all non-compatable lines." + std::string(74, ' ') +
         "If the converted file does not work, please email " + build::kAuthorMail +
         " describing the problem.";
}

std::string ErrorText(const Failure& failure) {
  return "There was an error converting the project.\r\nError Code: " +
         std::to_string(failure.number()) + "\r\nDescription: " + failure.description();
}

ConversionOutcome Convert(TextChannels& channels, const std::string& KeyFile,
                          const std::string& Project, bool Backup) {
  ConversionOutcome outcome;
  std::string temporary;
  bool temporary_written = false;
  try {
    try {
      if (Project.size() < 4) {
        throw Failure(ErrorNumber::kInvalidArgument, "the project path is too short");
      }
      const std::string base = Project.substr(0, Project.size() - 4);
      temporary = base + " temp.vbp";
      const std::string backup = base + ".bak";

      if (Backup) {
        // A project named *.bak would be its own backup, emptied before it is read.
        if (SamePathIgnoringCase(backup, Project)) {
          throw Failure(ErrorNumber::kPathFileAccess, "the backup file would be the project");
        }
        if (std::optional<Failure> failure = CopyFile(channels, Project, backup)) {
          // A backup cut short (a full disk) is no backup: it goes, rather than pass for one.
          const bool partial = channels.IsOpen(2);
          channels.CloseAll();
          if (partial) Destroy(channels, backup);
          throw *failure;
        }
      }

      channels.OpenInput(1, Project);
      channels.OpenOutput(2, temporary);
      temporary_written = true;
      outcome.removed_lines = FilterLines(channels, KeyFile);
      channels.Close(1);
      channels.Flush(2);
      channels.Close(2);

      outcome.project = Project;
      channels.files().Replace(temporary, Project);
      temporary_written = false;
    } catch (const std::bad_alloc&) {
      throw Failure(ErrorNumber::kOutOfMemory);
    }
    outcome.succeeded = true;
    outcome.text = SuccessText();
  } catch (const Failure& failure) {
    channels.CloseAll();
    if (temporary_written) {
      try {
        channels.files().Remove(temporary);
      } catch (const Failure&) {
        // The project is intact; a leftover temporary file is replaced by the next run.
      }
    }
    outcome.text = ErrorText(failure);
  }
  return outcome;
}

std::optional<Failure> CopyFile(TextChannels& channels, const std::string& InputFile,
                                const std::string& OutputFile) {
  try {
    channels.OpenInput(1, InputFile);
    channels.OpenOutput(2, OutputFile);
    std::string_view line;
    while (channels.NextLine(1, line)) channels.WriteLine(2, line);
    channels.Close(1);
    channels.Flush(2);
    channels.Close(2);
    return std::nullopt;
  } catch (const Failure& failure) {
    return failure;
  } catch (const std::bad_alloc&) {
    return Failure(ErrorNumber::kOutOfMemory);
  }
}

std::string Destroy(TextChannels& channels, const std::string& FileName) {
  channels.CloseAll();
  try {
    channels.files().Remove(FileName);
    return kStatusOk;
  } catch (const Failure& failure) {
    return failure.description();
  }
}

}  // namespace pruneway
