#include "core/convert/convert.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "base/path_text.h"
#include "core/keywords/keyword_file.h"
#include "platform/build_info.h"

namespace pruneway {
namespace {

// Never through a link: a link at the backup's name is replaced by the backup.
ReplaceRules BackupRules() {
  ReplaceRules rules;
  rules.through_link = false;
  return rules;
}

// A path shorter than a name's ending has nothing to cut a base name from, whatever it names.
void RefuseTooShort(const std::string& project) {
  if (project.size() < kNameEndingLength) {
    throw Failure(ErrorNumber::kInvalidArgument, "the project path is too short");
  }
}

// The backup's path: the project's, with ".bak" for the dot and three characters that end its
// name. Any other ending would put the backup outside the project's folder, or on its name.
std::string BackupPath(const std::string& project) {
  RefuseTooShort(project);
  const std::size_t ending = NameEndingStart(project);
  if (ending == std::string::npos || project[ending] != '.') {
    throw Failure(ErrorNumber::kPathFileAccess,
                  "the name does not end in a dot and three characters, so no backup can be "
                  "made beside it");
  }
  return project.substr(0, ending) + ".bak";
}

// Finds each project's backup, before anything is written: no two projects of a run may write
// one backup, and none may write over itself.
class RunBackups {
 public:
  explicit RunBackups(FileSystem& files) : files_(files) {}

  // Throws Failure.
  std::string Claim(const std::string& project) {
    std::string backup;
    if (const std::optional<Failure> unnamed = FailureOf([&] { backup = BackupPath(project); })) {
      files_.OpenInput(project);  // a project that is not there says so first
      throw *unnamed;
    }
    // A project named *.bak, or a backup that links to the project, would be overwritten by its
    // own copy.
    if (files_.SameFile(backup, project)) {
      throw Failure(ErrorNumber::kPathFileAccess, "the backup file is the project itself")
          .About(backup);
    }
    const auto [claimed, first] = owners_.try_emplace(files_.NameKey(backup), project);
    if (!first) {
      throw Failure(ErrorNumber::kPathFileAccess,
                    "it is also the backup of " + claimed->second + ", converted before")
          .About(backup);
    }
    return backup;
  }

 private:
  FileSystem& files_;
  std::map<std::string, std::string> owners_;  // by the backup's name key
};

bool Exists(FileSystem& files, const std::string& path) {
  return !FailureOf([&] { files.OpenInput(path); });
}

// One project's way through a batch.
struct Step {
  const std::string* project = nullptr;
  std::string backup;              // with a backup
  std::optional<Failure> failure;  // ends the way
  // Written, until committed.
  std::unique_ptr<ReplacementFile> backup_file;
  std::unique_ptr<ReplacementFile> converted_file;
  bool read = false;
  bool rewritten = false;
  std::size_t removed = 0;
};

// Reads the project once and writes what is to replace it, and its backup. Up to its first line
// that may change, the project is only read; from there on both files are written as it is read,
// the bytes before that line first. A project whose text would come back as it is gets no new
// file, and keeps a backup it has.
void WriteStep(TextFiles& text, RunKeywords& keywords, Step& step, bool Backup) {
  const std::string& project = *step.project;
  LineReader in(text, project);
  const FileStamp read = in.stamp();
  if (read.links > 1) {
    throw Failure(ErrorNumber::kPathFileAccess,
                  "the file has other hard links, which a new file would part from it")
        .About(project);
  }
  step.read = true;
  // A project of no lines never needs the keyword file.
  static const LinePrefixes kNone;
  const LinePrefixes& dropped = in.AtEnd() ? kNone : keywords.Get(text);
  std::optional<LineWriter> backup;
  std::optional<LineWriter> converted;
  if (in.SkipUnchangedLines(dropped)) {
    if (Backup) backup.emplace(text, step.backup, BackupRules());
    ReplaceRules rules;
    rules.read = read;
    converted.emplace(text, project, rules);
    in.Replay(&*converted, backup ? &*backup : nullptr);
    step.removed = in.CopyLines(*converted, dropped);
    // A line that only looked as if it could change (a long one) may have come back as it was:
    // nothing is ever taken out but a dropped line, nor added but a line end.
    step.rewritten = step.removed > 0 || converted->written() != in.bytes_read();
  }
  if (Backup && !step.rewritten) {
    if (Exists(text.files(), step.backup)) {
      backup.reset();
    } else if (!backup) {
      backup.emplace(text, step.backup, BackupRules());
      in.Replay(nullptr, &*backup);
    }
  }
  if (backup) step.backup_file = backup->TakeReplacement();
  if (step.rewritten) step.converted_file = converted->TakeReplacement();
}

bool HoldsFiles(const Step& step) {
  return step.backup_file || step.converted_file;
}

// Writes the steps' files until the system will open no more files; the steps from there on are
// left for a smaller batch, unless nothing else of the batch is held open. Returns how many
// steps were done.
std::size_t WriteSteps(TextFiles& text, RunKeywords& keywords, std::span<Step> steps, bool Backup) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    Step& step = steps[i];
    if (step.failure) continue;
    step.failure = FailureOf([&] { WriteStep(text, keywords, step, Backup); });
    if (!step.failure) continue;
    const bool too_many_files =
        step.failure->number() == static_cast<int>(ErrorNumber::kTooManyFiles);
    if (too_many_files && std::ranges::any_of(steps.first(i), HoldsFiles)) {
      Step again;
      again.project = step.project;
      again.backup = std::move(step.backup);
      step = std::move(again);
      return i;
    }
  }
  return steps.size();
}

// Commits the files the steps wrote, together; a file that fails ends its step, and a step that
// failed commits nothing more.
void CommitEach(FileSystem& files, std::span<Step> steps,
                std::unique_ptr<ReplacementFile> Step::*file) {
  std::vector<std::unique_ptr<ReplacementFile>> written;
  std::vector<Step*> writers;
  for (Step& step : steps) {
    std::unique_ptr<ReplacementFile> taken = std::move(step.*file);
    if (!taken || step.failure) continue;
    written.push_back(std::move(taken));
    writers.push_back(&step);
  }
  std::vector<std::optional<Failure>> failures = files.CommitAll(written);
  for (std::size_t i = 0; i < writers.size(); ++i) writers[i]->failure = std::move(failures[i]);
}

// Every backup is on the disk before its project is replaced. Returns how many steps were
// done; the rest are for another batch.
std::size_t ConvertBatch(TextFiles& text, RunKeywords& keywords, std::span<Step> steps,
                         bool Backup) {
  const std::size_t done = WriteSteps(text, keywords, steps, Backup);
  CommitEach(text.files(), steps, &Step::backup_file);
  CommitEach(text.files(), steps, &Step::converted_file);
  return done;
}

ConversionOutcome OutcomeOf(const Step& step) {
  ConversionOutcome outcome;
  if (step.failure) {
    outcome = FailedOutcome(*step.failure, *step.project);
  } else {
    outcome.text = SuccessText();
    outcome.removed_lines = step.removed;
    outcome.rewritten = step.rewritten;
  }
  if (step.read) outcome.project = *step.project;
  return outcome;
}

// The error text of a failed conversion of `project`.
std::string ErrorText(const Failure& failure, const std::string& project) {
  return "There was an error converting the project.\r\nError Code: " +
         std::to_string(failure.number()) +
         "\r\nDescription: " + FailureDescription(failure, project);
}

}  // namespace

const LinePrefixes& RunKeywords::Get(TextFiles& text) {
  if (!matcher_ && !failure_) {
    failure_ = FailureOf([&] { matcher_.emplace(ReadKeywords(text, key_file_)); });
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

ConversionOutcome ConvertProject(TextFiles& text, const std::string& KeyFile,
                                 const std::string& Project, bool Backup) {
  if (const std::optional<Failure> failure = FailureOf([&] { RefuseTooShort(Project); })) {
    return FailedOutcome(*failure, Project);
  }
  RunKeywords keywords(KeyFile);
  return ConvertTogether(text, keywords, std::span(&Project, 1), Backup).front();
}

std::vector<ConversionOutcome> ConvertTogether(TextFiles& text, RunKeywords& keywords,
                                               std::span<const std::string> projects, bool Backup) {
  std::vector<Step> steps(projects.size());
  RunBackups backups(text.files());
  for (std::size_t i = 0; i < projects.size(); ++i) {
    Step& step = steps[i];
    step.project = &projects[i];
    if (Backup) step.failure = FailureOf([&] { step.backup = backups.Claim(*step.project); });
  }
  // As many projects to a batch as may hold their new files open, to share a flush of the disk;
  // fewer once the system would open no more.
  std::size_t per_batch =
      std::max<std::size_t>(text.files().ReplacementsAtOnce() / (Backup ? 2 : 1), 1);
  for (std::size_t first = 0; first < steps.size();) {
    const std::span<Step> batch =
        std::span(steps).subspan(first, std::min(per_batch, steps.size() - first));
    const std::size_t done = ConvertBatch(text, keywords, batch, Backup);
    if (done < batch.size()) per_batch = std::max<std::size_t>(done / 2, 1);
    first += done;
  }
  std::vector<ConversionOutcome> outcomes;
  outcomes.reserve(steps.size());
  for (const Step& step : steps) outcomes.push_back(OutcomeOf(step));
  return outcomes;
}

}  // namespace pruneway
