/*
 * Simulates a file system in memory for power-cut tests by keeping two maps from name to Node:
 * seen_ for what the program reads back, and durable_ for what would be left after a cut. A Node
 * holds its seen bytes and the durable copy made by its last flush, and the maps share Node
 * pointers. A replacement writes into a fresh node, and Rename puts that node under its name in
 * seen_ only. FlushFolder alone copies a folder's names into durable_. Every write, flush, rename
 * and folder flush goes through Step, which throws PowerCut at the chosen step.
 */
#include "support/power_loss_file_system.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string_view>

#include "base/path_text.h"
#include "platform/failure.h"

namespace pruneway::testing {
namespace {

class SnapshotInput final : public InputFile {
 public:
  // rest_ is a view into this object's own bytes_ and holds the part not yet read. The bytes are
  // copied in at open, so later writes or renames in the file system do not change what this
  // reader returns.
  SnapshotInput(std::string bytes, const FileStamp& stamp)
      : bytes_(std::move(bytes)), rest_(bytes_), stamp_(stamp) {}

  // Reads up to size bytes and returns how many it read. Over 5 bytes, Read(…, 3) returns 3, the
  // next returns 2, and any after that return 0.
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t got = std::min(size, rest_.size());
    std::memcpy(buffer, rest_.data(), got);
    rest_.remove_prefix(got);
    return got;
  }
  // An offset past the end is clamped to the size, so the next Read returns 0. A smaller offset
  // makes the bytes readable again.
  void Seek(std::uint64_t offset) override {
    rest_ = std::string_view(bytes_).substr(std::min<std::size_t>(offset, bytes_.size()));
  }
  const FileStamp& stamp() const override { return stamp_; }

 private:
  std::string bytes_;
  std::string_view rest_;
  FileStamp stamp_;
};

class NodeReplacement final : public ReplacementFile {
 public:
  // The node belongs to no name until PutInPlace. read_ is the stamp the caller saw when it read
  // the target, if it read it.
  NodeReplacement(PowerLossFileSystem& files, std::string target, std::optional<FileStamp> read)
      : files_(files), target_(std::move(target)), read_(std::move(read)), node_(files.NewNode()) {}

  void Write(const char* data, std::size_t size) override {
    // The step is taken before the append, so a cut at this step loses this write.
    files_.Step();
    node_->seen.append(data, size);
  }
  void Flush() override {
    files_.Step();
    // Flushing makes only this node's bytes durable; Durable() does not report them until a folder
    // flush also puts the name into durable_.
    node_->durable = node_->seen;
  }
  // Each of the three calls takes its own step. A cut after the rename but before the folder flush
  // leaves the new bytes seen while durable_ still holds the old node.
  void Commit() override {
    Flush();
    PutInPlace();
    files_.FlushFolder(FolderOf(target_, '/'));
  }
  // Kept apart from Commit so that CommitAll can flush every file before any rename.
  void PutInPlace() { files_.Rename(node_, target_, read_); }
  const std::string& target() const { return target_; }

 private:
  PowerLossFileSystem& files_;
  std::string target_;
  std::optional<FileStamp> read_;
  std::shared_ptr<PowerLossFileSystem::Node> node_;
};

}  // namespace

// Sets both maps and both copies without taking a step, so that a test can set up a disk before
// counting starts.
void PowerLossFileSystem::Put(const std::string& path, const std::string& bytes) {
  std::shared_ptr<Node> node = NewNode();
  node->seen = node->durable = bytes;
  seen_[path] = durable_[path] = node;
}

std::map<std::string, std::string> PowerLossFileSystem::Durable() const {
  std::map<std::string, std::string> disk;
  // A name that became durable before its node was ever flushed gives an empty string here.
  for (const auto& [path, node] : durable_) disk[path] = node->durable;
  return disk;
}

void PowerLossFileSystem::Step() {
  // The step that throws is still counted. After CutAt(3), two steps pass, the third throws, and
  // steps() is 3. With cut_at_ at 0, no step matches, because the count starts at 1.
  if (++steps_ == cut_at_) throw PowerCut{};
}

std::shared_ptr<PowerLossFileSystem::Node> PowerLossFileSystem::NewNode() {
  auto node = std::make_shared<Node>();
  // Indexes start at 1 and are never reused, so stamps can tell two files of equal size apart.
  node->index = ++nodes_made_;
  return node;
}

FileStamp PowerLossFileSystem::StampOf(const Node& node) {
  return {.index = node.index, .size = node.seen.size()};
}

void PowerLossFileSystem::Rename(const std::shared_ptr<Node>& node, const std::string& target,
                                 const std::optional<FileStamp>& read) {
  // The step comes before the check, so a refused rename still uses up a step.
  Step();
  const auto found = seen_.find(target);
  // With a stamp given, the target must still be present and its current stamp must pass
  // Unchanged. Without a stamp, any target is replaced.
  if (read && (found == seen_.end() || !read->Unchanged(StampOf(*found->second)))) {
    throw ChangedMeanwhile(target);
  }
  // Only seen_ changes; durable_ keeps the old node until its folder is flushed.
  seen_[target] = node;
}

void PowerLossFileSystem::FlushFolder(const std::string& folder) {
  Step();
  // Erasing first makes removals durable as well as additions. For a folder d with durable
  // d/a→node 1 and seen d/a→node 4, afterwards durable d/a→node 4. Folder names are compared as
  // exact strings.
  std::erase_if(durable_, [&](const auto& entry) { return FolderOf(entry.first, '/') == folder; });
  for (const auto& [name, node] : seen_) {
    if (FolderOf(name, '/') == folder) durable_[name] = node;
  }
}

std::unique_ptr<InputFile> PowerLossFileSystem::OpenInput(const std::string& path) {
  const auto found = seen_.find(path);
  if (found == seen_.end()) throw Failure(ErrorNumber::kFileNotFound).About(path);
  return std::make_unique<SnapshotInput>(found->second->seen, StampOf(*found->second));
}

std::unique_ptr<ReplacementFile> PowerLossFileSystem::CreateReplacement(const std::string& target,
                                                                        const ReplaceRules& rules) {
  return std::make_unique<NodeReplacement>(*this, target, rules.read);
}

// Names are their own keys, so only two equal names of an existing file count as the same file.
bool PowerLossFileSystem::SameFile(const std::string& a, const std::string& b) {
  return a == b && seen_.contains(a);
}

std::vector<std::optional<Failure>> PowerLossFileSystem::CommitAll(
    std::span<const std::unique_ptr<ReplacementFile>> files) {
  std::vector<std::optional<Failure>> failures(files.size());
  // Every file is flushed before any rename. A throw here leaves every target as it was.
  for (const std::unique_ptr<ReplacementFile>& file : files) file->Flush();
  std::set<std::string> folders;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Every file must have come from this system's CreateReplacement, because the cast is
    // unchecked.
    auto& ours = static_cast<NodeReplacement&>(*files[i]);
    // A failed rename fills its own slot, and the remaining files are still put in place.
    failures[i] = FailureOf([&] { ours.PutInPlace(); });
    folders.insert(FolderOf(ours.target(), '/'));
  }
  // The set flushes each folder once, in sorted order, after all renames.
  for (const std::string& folder : folders) FlushFolder(folder);
  return failures;
}

}  // namespace pruneway::testing
