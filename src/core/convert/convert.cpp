#include "core/convert/convert.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "base/path_text.h"
#include "core/keywords/keyword_file.h"

namespace pruneway {
namespace {

// Never through a link: a link at the backup's name is replaced by the backup. A new backup is
// as private as the project it copies.
ReplaceRules BackupRules(const FileStamp& project) {
  ReplaceRules rules;
  rules.through_link = false;
  rules.copy_of = project;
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
  // A lone project's backup has no other project's to be told from.
  RunBackups(FileSystem& files, bool alone) : files_(files), alone_(alone) {}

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
    if (alone_) return backup;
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
  bool alone_;
  std::map<std::string, std::string> owners_;  // by the backup's name key
};

bool Exists(FileSystem& files, const std::string& path) {
  return !FailureOf([&] { files.OpenInput(path); });
}

// One project's way through a batch.
struct Step {
  std::size_t index = 0;  // in the run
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
    if (Backup) backup.emplace(text, step.backup, BackupRules(read));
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
      backup.emplace(text, step.backup, BackupRules(read));
      in.Replay(nullptr, &*backup);
    }
  }
  if (backup) step.backup_file = backup->TakeReplacement();
  if (step.rewritten) {
    step.converted_file = converted->TakeReplacement();
    step.converted_file->TakeReplacedInput(in.TakeInput());
  }
}

bool HoldsFiles(const Step& step) {
  return step.backup_file || step.converted_file;
}

// The run's watcher, and how many projects it goes through.
struct Watch {
  RunProgress& progress;
  std::size_t count;
};

// How far a batch got.
struct BatchEnd {
  std::size_t done = 0;  // steps; the rest are for another batch
  bool stopped = false;  // the watcher stopped the run before the step after them
};

// Writes the steps' files until the system will open no more files, or the watcher stops the
// run; after too many files, the steps from there on are left for a smaller batch, unless
// nothing else of the batch is held open.
BatchEnd WriteSteps(TextFiles& text, RunKeywords& keywords, std::span<Step> steps, bool Backup,
                    const Watch& watch) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    Step& step = steps[i];
    if (watch.progress.ShouldStop()) return {i, true};
    watch.progress.Starting(step.index, watch.count, *step.project);
    if (step.failure) continue;
    step.failure = FailureOf([&] { WriteStep(text, keywords, step, Backup); });
    if (!step.failure) continue;
    const bool too_many_files =
        step.failure->number() == static_cast<int>(ErrorNumber::kTooManyFiles);
    if (too_many_files && std::ranges::any_of(steps.first(i), HoldsFiles)) {
      Step again;
      again.index = step.index;
      again.project = step.project;
      again.backup = std::move(step.backup);
      step = std::move(again);
      return {i, false};
    }
  }
  return {steps.size(), false};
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

ConversionOutcome OutcomeOf(const Step& step) {
  ConversionOutcome outcome;
  if (step.failure) {
    outcome = ConversionOutcome::Failed(*step.failure);
  } else {
    outcome.removed_lines = step.removed;
    outcome.rewritten = step.rewritten;
  }
  if (step.read) outcome.project = *step.project;
  return outcome;
}

// Every backup is on the disk before its project is replaced; the watcher hears of the steps
// done once all of them are.
BatchEnd ConvertBatch(TextFiles& text, RunKeywords& keywords, std::span<Step> steps, bool Backup,
                      const Watch& watch) {
  const BatchEnd end = WriteSteps(text, keywords, steps, Backup, watch);
  CommitEach(text.files(), steps, &Step::backup_file);
  CommitEach(text.files(), steps, &Step::converted_file);
  for (const Step& step : steps.first(end.done)) {
    watch.progress.Done(step.index, OutcomeOf(step).end());
  }
  return end;
}

}  // namespace

const LinePrefixes& RunKeywords::Get(TextFiles& text) {
  if (!matcher_ && !failure_) {
    failure_ = FailureOf([&] { matcher_.emplace(ReadKeywords(text, key_file_)); });
  }
  if (failure_) throw *failure_;
  return *matcher_;
}

ConversionOutcome ConvertProject(TextFiles& text, const std::string& KeyFile,
                                 const std::string& Project, bool Backup) {
  if (std::optional<Failure> failure = FailureOf([&] { RefuseTooShort(Project); })) {
    return ConversionOutcome::Failed(std::move(*failure));
  }
  RunKeywords keywords(KeyFile);
  return ConvertTogether(text, keywords, std::span(&Project, 1), Backup).front();
}

std::vector<ConversionOutcome> ConvertTogether(TextFiles& text, RunKeywords& keywords,
                                               std::span<const std::string> projects, bool Backup,
                                               RunProgress& progress) {
  std::vector<Step> steps(projects.size());
  RunBackups backups(text.files(), projects.size() == 1);
  for (std::size_t i = 0; i < projects.size(); ++i) {
    Step& step = steps[i];
    step.index = i;
    step.project = &projects[i];
    if (Backup) step.failure = FailureOf([&] { step.backup = backups.Claim(*step.project); });
  }
  // As many projects to a batch as may hold their new files open, to share a flush of the disk;
  // fewer once the system would open no more.
  const Watch watch{progress, steps.size()};
  std::size_t per_batch =
      std::max<std::size_t>(text.files().ReplacementsAtOnce() / (Backup ? 2 : 1), 1);
  std::size_t reached = 0;
  while (reached < steps.size()) {
    const std::span<Step> batch =
        std::span(steps).subspan(reached, std::min(per_batch, steps.size() - reached));
    const BatchEnd end = ConvertBatch(text, keywords, batch, Backup, watch);
    reached += end.done;
    if (end.stopped) break;
    if (end.done < batch.size()) per_batch = std::max<std::size_t>(end.done / 2, 1);
  }
  std::vector<ConversionOutcome> outcomes;
  outcomes.reserve(reached);
  for (const Step& step : std::span(steps).first(reached)) outcomes.push_back(OutcomeOf(step));
  return outcomes;
}

std::vector<ConversionOutcome> ConvertTogether(TextFiles& text, RunKeywords& keywords,
                                               std::span<const std::string> projects, bool Backup) {
  NoRunProgress nobody;
  return ConvertTogether(text, keywords, projects, Backup, nobody);
}

}  // namespace pruneway
