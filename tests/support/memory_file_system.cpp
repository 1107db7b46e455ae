#include "support/memory_file_system.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/failure.h"

namespace pruneway::testing {
namespace {

class MemoryInput final : public InputFile {
 public:
  explicit MemoryInput(std::shared_ptr<const std::string> bytes)
      : bytes_(std::move(bytes)), rest_(*bytes_) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t got = std::min(size, rest_.size());
    std::memcpy(buffer, rest_.data(), got);
    rest_.remove_prefix(got);
    return got;
  }

 private:
  std::shared_ptr<const std::string> bytes_;
  std::string_view rest_;
};

class MemoryReplacement final : public ReplacementFile {
 public:
  MemoryReplacement(MemoryFileSystem& files, std::string target)
      : files_(files), target_(std::move(target)) {
    // Grown write by write, the bytes would be copied over and over: room up front for as much
    // as the file it replaces, which a new file mostly is, or for a small one.
    constexpr std::size_t kSmallFile = 1024;
    bytes_.reserve(std::max(files_.Bytes(target_).size(), kSmallFile));
  }

  void Write(const char* data, std::size_t size) override {
    if (committed_) throw Failure(ErrorNumber::kBadFileName, "written after its commit");
    bytes_.append(data, size);
  }
  void Flush() override {}
  void Commit() override {
    if (committed_) throw Failure(ErrorNumber::kBadFileName, "committed twice");
    committed_ = true;
    files_.Put(target_, std::move(bytes_));
  }

 private:
  MemoryFileSystem& files_;
  std::string target_;
  std::string bytes_;
  bool committed_ = false;
};

}  // namespace

void MemoryFileSystem::Put(const std::string& path, std::string bytes) {
  files_[path] = std::make_shared<const std::string>(std::move(bytes));
}

const std::string& MemoryFileSystem::Bytes(const std::string& path) const {
  static const std::string kNone;
  const auto found = files_.find(path);
  return found != files_.end() ? *found->second : kNone;
}

bool MemoryFileSystem::Exists(const std::string& path) const {
  return files_.contains(path);
}

std::vector<std::string> MemoryFileSystem::Listing() const {
  std::vector<std::string> paths;
  for (const auto& [path, bytes] : files_) paths.push_back(path);
  return paths;
}

void MemoryFileSystem::Clear() {
  files_.clear();
}

std::unique_ptr<InputFile> MemoryFileSystem::OpenInput(const std::string& path) {
  const auto found = files_.find(path);
  if (found == files_.end()) throw Failure(ErrorNumber::kFileNotFound).About(path);
  return std::make_unique<MemoryInput>(found->second);
}

std::unique_ptr<ReplacementFile> MemoryFileSystem::CreateReplacement(const std::string& target) {
  return std::make_unique<MemoryReplacement>(*this, target);
}

bool MemoryFileSystem::SameFile(const std::string& a, const std::string& b) {
  return a == b && Exists(a);
}

}  // namespace pruneway::testing
