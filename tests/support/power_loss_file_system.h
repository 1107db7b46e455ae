#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace pruneway::testing {

// Thrown at the step where the power goes.
struct PowerCut {};

// Files in memory, with what would survive a loss of power beside what is seen: a file's bytes
// once it was flushed, a name once its folder was flushed. Every write, flush, rename and
// flush of a folder is a step; the run can be stopped before any of them.
class PowerLossFileSystem final : public FileSystem {
 public:
  // Both seen and durable.
  void Put(const std::string& path, const std::string& bytes);
  // What the disk holds after a power cut: the durable bytes of each durable name.
  std::map<std::string, std::string> Durable() const;
  // Cuts the power instead of taking step `step` (counted from 1); 0 never does.
  void CutAt(int step) { cut_at_ = step; }
  int steps() const { return steps_; }
  void set_replacements_at_once(std::size_t count) { at_once_ = count; }

  std::unique_ptr<InputFile> OpenInput(const std::string& path) override;
  using FileSystem::CreateReplacement;
  std::unique_ptr<ReplacementFile> CreateReplacement(const std::string& target,
                                                     const ReplaceRules& rules) override;
  std::string NameKey(const std::string& path) override { return path; }
  bool SameFile(const std::string& a, const std::string& b) override;
  std::size_t ReplacementsAtOnce() override { return at_once_; }
  // As the machine's file system does it: every file flushed, then every rename, then each
  // folder flushed once.
  std::vector<std::optional<Failure>> CommitAll(
      std::span<const std::unique_ptr<ReplacementFile>> files) override;

  // For the files it makes.
  struct Node {
    std::uint64_t index = 0;
    std::string seen;
    std::string durable;
  };
  void Step();  // throws PowerCut at the chosen step
  std::shared_ptr<Node> NewNode();
  void Rename(const std::shared_ptr<Node>& node, const std::string& target,
              const std::optional<FileStamp>& read);
  void FlushFolder(const std::string& folder);
  static FileStamp StampOf(const Node& node);

 private:
  std::map<std::string, std::shared_ptr<Node>> seen_;
  std::map<std::string, std::shared_ptr<Node>> durable_;
  std::uint64_t nodes_made_ = 0;
  int steps_ = 0;
  int cut_at_ = 0;
  std::size_t at_once_ = 3;
};

}  // namespace pruneway::testing
