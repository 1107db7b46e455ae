#include "platform/file_system.h"

namespace pruneway {

std::vector<std::optional<Failure>> FileSystem::CommitAll(
    std::span<const std::unique_ptr<ReplacementFile>> files) {
  std::vector<std::optional<Failure>> failures;
  failures.reserve(files.size());
  for (const std::unique_ptr<ReplacementFile>& file : files) {
    failures.push_back(FailureOf([&] {
      file->Flush();
      file->Commit();
    }));
  }
  return failures;
}

}  // namespace pruneway
