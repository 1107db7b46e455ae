#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace pruneway::testing {

enum class FileOperation { kOpenInput, kRead, kCreate, kWrite, kFlush, kCommit };

inline constexpr FileOperation kEveryFileOperation[] = {
    FileOperation::kOpenInput, FileOperation::kRead,  FileOperation::kCreate,
    FileOperation::kWrite,     FileOperation::kFlush, FileOperation::kCommit};

// The machine's file system, with one chosen operation made to fail.
class FaultyFileSystem final : public FileSystem {
 public:
  FaultyFileSystem();
  ~FaultyFileSystem() override;

  // Makes the `occurrence`-th call (counted from 1) of `operation` fail.
  void FailAt(FileOperation operation, int occurrence);
  int calls(FileOperation operation) const;
  void Count(FileOperation operation);  // throws at the chosen call

  std::unique_ptr<InputFile> OpenInput(const std::string& path) override;
  using FileSystem::CreateReplacement;
  std::unique_ptr<ReplacementFile> CreateReplacement(const std::string& target,
                                                     const ReplaceRules& rules) override;
  std::string NameKey(const std::string& path) override;
  bool SameFile(const std::string& a, const std::string& b) override;
  void MakeFolders(const std::string& path) override;

  // Run before and after each commit (the rename, before the last look at the file it replaced),
  // given how many came before it: another program's chance to write.
  std::function<void(int)> before_commit;
  std::function<void(int)> after_commit;

 private:
  std::unique_ptr<FileSystem> real_;
  std::map<FileOperation, int> calls_;
  FileOperation failing_ = FileOperation::kOpenInput;
  int failing_occurrence_ = 0;
};

}  // namespace pruneway::testing
