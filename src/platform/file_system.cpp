/*
 * Gives the default file-system behaviour: a failure for a target that changed meanwhile, no
 * folder making, and replacements committed one by one.
 */
#include "platform/file_system.h"

namespace pruneway {

Failure ChangedMeanwhile(const std::string& target) {
  return Failure(ErrorNumber::kPathFileAccess,
                 "it changed during the conversion and is left as the other program saved it")
      .About(target);
}

void FileSystem::MakeFolders(const std::string& path) {
  throw Failure(ErrorNumber::kPathNotFound, "no folder can be made here").About(path);
}

std::vector<std::optional<Failure>> FileSystem::CommitAll(
    std::span<const std::unique_ptr<ReplacementFile>> files) {
  std::vector<std::optional<Failure>> failures;
  failures.reserve(files.size());
  for (const std::unique_ptr<ReplacementFile>& file : files) {
    // Each file is flushed, committed, then checked for a late save. A failure ends only that
    // file's steps and is kept at its index.
    failures.push_back(FailureOf([&] {
      file->Flush();
      file->Commit();
      file->KeepLateSave();
    }));
  }
  return failures;
}

}  // namespace pruneway
