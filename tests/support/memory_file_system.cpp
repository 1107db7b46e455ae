/*
 * Keeps files as shared, immutable byte strings in a map by path. Put stores new bytes and gives
 * the file a fresh stamp from a counter, so every write looks like a new file. An open input holds
 * its own pointer to the bytes it opened, so later Puts do not affect it. A replacement gathers
 * writes privately and Puts them only at Commit. When its rules carry a read stamp, it first
 * requires the target to still exist unchanged, else it throws ChangedMeanwhile.
 */
#include "support/memory_file_system.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/failure.h"

namespace pruneway::testing {
namespace {

class MemoryInput final : public InputFile {
 public:
  MemoryInput(std::shared_ptr<const std::string> bytes, const FileStamp& stamp,
              std::uint64_t& bytes_read)
      : bytes_(std::move(bytes)), rest_(*bytes_), stamp_(stamp), bytes_read_(bytes_read) {}

  // Gives at most what is left, 0 at the end, and adds every byte handed out to the owning file
  // system's bytes_read.
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t got = std::min(size, rest_.size());
    bytes_read_ += got;
    std::memcpy(buffer, rest_.data(), got);
    rest_.remove_prefix(got);
    return got;
  }
  void Seek(std::uint64_t offset) override {
    // An offset past the end is clamped to the size, so later reads return 0 rather than failing.
    rest_ = std::string_view(*bytes_).substr(std::min<std::size_t>(offset, bytes_->size()));
  }
  const FileStamp& stamp() const override { return stamp_; }

 private:
  std::shared_ptr<const std::string> bytes_;
  std::string_view rest_;
  FileStamp stamp_;
  std::uint64_t& bytes_read_;
};

class MemoryReplacement final : public ReplacementFile {
 public:
  MemoryReplacement(MemoryFileSystem& files, std::string target, std::optional<FileStamp> read)
      : files_(files), target_(std::move(target)), read_(std::move(read)) {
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
    // A target that was deleted or rewritten since the recorded read counts as changed.
    if (read_ && !(files_.Exists(target_) && read_->Unchanged(files_.Stamp(target_)))) {
      throw ChangedMeanwhile(target_);
    }
    // Once committed, further Write or Commit calls throw; the bytes are moved into the store, not
    // copied.
    committed_ = true;
    files_.Put(target_, std::move(bytes_));
  }

 private:
  MemoryFileSystem& files_;
  std::string target_;
  std::optional<FileStamp> read_;
  std::string bytes_;
  bool committed_ = false;
};

}  // namespace

void MemoryFileSystem::Put(const std::string& path, std::string bytes) {
  File& file = files_[path];
  file.bytes = std::make_shared<const std::string>(std::move(bytes));
  // Each file written is a new one, as a replace makes it.
  file.stamp = {.index = ++files_made_,
                .size = file.bytes->size(),
                .modified = static_cast<std::int64_t>(files_made_)};
}

FileStamp MemoryFileSystem::Stamp(const std::string& path) const {
  const auto found = files_.find(path);
  return found != files_.end() ? found->second.stamp : FileStamp{};
}

const std::string& MemoryFileSystem::Bytes(const std::string& path) const {
  // A function-local static lets a missing path return a reference that stays valid.
  static const std::string kNone;
  const auto found = files_.find(path);
  return found != files_.end() ? *found->second.bytes : kNone;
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
  return std::make_unique<MemoryInput>(found->second.bytes, found->second.stamp, bytes_read);
}

std::unique_ptr<ReplacementFile> MemoryFileSystem::CreateReplacement(const std::string& target,
                                                                     const ReplaceRules& rules) {
  return std::make_unique<MemoryReplacement>(*this, target, rules.read);
}

std::string MemoryFileSystem::NameKey(const std::string& path) {
  return path;
}

// Paths are their own name keys, so two paths are the same file only when equal and present.
bool MemoryFileSystem::SameFile(const std::string& a, const std::string& b) {
  return a == b && Exists(a);
}

}  // namespace pruneway::testing
