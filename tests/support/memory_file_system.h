#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace pruneway::testing {

// Files held in memory by path, with no folders: fast enough to run a conversion many thousand
// times a second. A replacement becomes its target's content only when committed.
class MemoryFileSystem final : public FileSystem {
 public:
  void Put(const std::string& path, std::string bytes);
  // The file's bytes; empty when there is no such file.
  const std::string& Bytes(const std::string& path) const;
  FileStamp Stamp(const std::string& path) const;
  bool Exists(const std::string& path) const;
  // The paths of every file, sorted.
  std::vector<std::string> Listing() const;
  void Clear();
  // How many bytes every file opened for reading gave.
  std::uint64_t bytes_read = 0;

  std::unique_ptr<InputFile> OpenInput(const std::string& path) override;
  using FileSystem::CreateReplacement;
  std::unique_ptr<ReplacementFile> CreateReplacement(const std::string& target,
                                                     const ReplaceRules& rules) override;
  std::string NameKey(const std::string& path) override;
  bool SameFile(const std::string& a, const std::string& b) override;

 private:
  // Shared, so that a file being read keeps the bytes it was opened with when it is replaced.
  struct File {
    std::shared_ptr<const std::string> bytes;
    FileStamp stamp;
  };
  std::map<std::string, File> files_;
  std::uint64_t files_made_ = 0;
};

}  // namespace pruneway::testing
