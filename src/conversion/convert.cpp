#include "conversion/convert.h"

#include <algorithm>
#include <memory>

#include "conversion/keyword_file.h"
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

void KeepEncodingMark(TextChannels& channels) {
  if (channels.HasUtf8Mark(1)) channels.WriteUtf8Mark(2);
}

// Writes InputFile's lines to a new file that is to replace OutputFile, and hands it over.
std::unique_ptr<ReplacementFile> CopyFile(TextChannels& channels, const std::string& InputFile,
                                          const std::string& OutputFile) {
  channels.OpenInput(1, InputFile);
  channels.OpenReplacement(2, OutputFile);
  KeepEncodingMark(channels);
  channels.CopyLines(1, 2, LinePrefixes());
  channels.Close(1);
  return channels.TakeReplacement(2);
}

std::unique_ptr<ReplacementFile> WriteBackup(TextChannels& channels, const std::string& project) {
  const std::string backup = BaseName(project) + ".bak";
  // A project named *.bak, or a backup that links to the project, would be overwritten by its
  // own copy.
  if (channels.files().SameFile(backup, project)) {
    throw Failure(ErrorNumber::kPathFileAccess, "the backup file is the project itself")
        .About(backup);
  }
  return CopyFile(channels, project, backup);
}

// Writes the project's lines that begin with no keyword to a new file that is to replace it,
// and hands it over; `removed` counts the lines left out.
std::unique_ptr<ReplacementFile> WriteConverted(TextChannels& channels, RunKeywords& keywords,
                                                const std::string& project, std::size_t& removed) {
  channels.OpenInput(1, project);
  channels.OpenReplacement(2, project);
  KeepEncodingMark(channels);
  // Read only when there is a line: a project of no lines never needs the keyword file.
  if (!channels.AtEnd(1)) {
    removed = channels.CopyLines(1, 2, keywords.Get(channels));
  }
  channels.Close(1);
  return channels.TakeReplacement(2);
}

// One project's way through a batch.
struct Step {
  const std::string* project = nullptr;
  std::optional<Failure> failure;            // ends the way
  std::unique_ptr<ReplacementFile> written;  // until it is committed
  bool converted_text_written = false;
  std::size_t removed = 0;
};

// Writes a file for every step still on its way; a failure ends that step and leaves no
// channel open.
template <typename Write>
void WriteEach(TextChannels& channels, std::span<Step> steps, const Write& write) {
  for (Step& step : steps) {
    if (step.failure) continue;
    step.failure = FailureOf([&] { step.written = write(step); });
    if (step.failure) channels.CloseAll();
  }
}

// Commits the files the steps wrote, together; a file that fails ends its step and is discarded.
void CommitEach(FileSystem& files, std::span<Step> steps) {
  std::vector<std::unique_ptr<ReplacementFile>> written;
  std::vector<Step*> writers;
  for (Step& step : steps) {
    if (!step.written) continue;
    written.push_back(std::move(step.written));
    writers.push_back(&step);
  }
  std::vector<std::optional<Failure>> failures = files.CommitAll(written);
  for (std::size_t i = 0; i < writers.size(); ++i) writers[i]->failure = std::move(failures[i]);
}

void ConvertBatch(TextChannels& channels, RunKeywords& keywords, std::span<Step> steps,
                  bool Backup) {
  for (Step& step : steps) step.failure = FailureOf([&] { BaseName(*step.project); });
  if (Backup) {
    WriteEach(channels, steps, [&](Step& step) { return WriteBackup(channels, *step.project); });
    CommitEach(channels.files(), steps);
  }
  WriteEach(channels, steps, [&](Step& step) {
    std::unique_ptr<ReplacementFile> file =
        WriteConverted(channels, keywords, *step.project, step.removed);
    step.converted_text_written = true;
    return file;
  });
  CommitEach(channels.files(), steps);
}

ConversionOutcome OutcomeOf(const Step& step) {
  ConversionOutcome outcome;
  if (step.failure) {
    outcome = FailedOutcome(*step.failure, *step.project);
  } else {
    outcome.text = SuccessText();
    outcome.removed_lines = step.removed;
  }
  if (step.converted_text_written) outcome.project = *step.project;
  return outcome;
}

// The error text of a failed conversion of `project`.
std::string ErrorText(const Failure& failure, const std::string& project) {
  return "There was an error converting the project.\r\nError Code: " +
         std::to_string(failure.number()) +
         "\r\nDescription: " + FailureDescription(failure, project);
}

}  // namespace

const LinePrefixes& RunKeywords::Get(TextChannels& channels) {
  if (!matcher_ && !failure_) {
    failure_ = FailureOf([&] { matcher_.emplace(ReadKeywords(channels, key_file_)); });
  }
  if (failure_) throw *failure_;
  return *matcher_;
}

std::string SuccessText() {
  return "Pruneway scanned this file and removed all non-compatable lines." + std::string(74, ' ') +
         "If the converted file does not work, please email " + build::kAuthorMail +
         " describing the problem.";
}

std::string FailureDescription(const Failure& failure, const std::string& project) {
  if (failure.file().empty() || failure.file() == project) return failure.description();
  return failure.file() + ": " + failure.description();
}

ConversionOutcome FailedOutcome(const Failure& failure, const std::string& project) {
  ConversionOutcome outcome;
  outcome.text = ErrorText(failure, project);
  outcome.failure = failure;
  return outcome;
}

ConversionOutcome ConvertProject(TextChannels& channels, const std::string& KeyFile,
                                 const std::string& Project, bool Backup) {
  RunKeywords keywords(KeyFile);
  return ConvertTogether(channels, keywords, std::span(&Project, 1), Backup).front();
}

std::vector<ConversionOutcome> ConvertTogether(TextChannels& channels, RunKeywords& keywords,
                                               std::span<const std::string> projects, bool Backup) {
  std::vector<ConversionOutcome> outcomes;
  outcomes.reserve(projects.size());
  // As many projects to a batch as may hold their new files open, to share a flush of the disk.
  const std::size_t per_batch = channels.files().ReplacementsAtOnce();
  std::vector<Step> steps;
  for (std::size_t first = 0; first < projects.size(); first += per_batch) {
    const std::span<const std::string> batch =
        projects.subspan(first, std::min(per_batch, projects.size() - first));
    steps.clear();
    steps.resize(batch.size());
    for (std::size_t i = 0; i < batch.size(); ++i) steps[i].project = &batch[i];
    ConvertBatch(channels, keywords, steps, Backup);
    for (const Step& step : steps) outcomes.push_back(OutcomeOf(step));
  }
  return outcomes;
}

}  // namespace pruneway
