#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"

namespace pruneway {

// The files of a run that reads one text from the standard input and writes it to the standard
// output: those two by their names below, every other file read through `files`, and none
// written. The output's commit flushes it; nothing is renamed.
class StandardStreamFiles final : public FileSystem {
 public:
  static constexpr const char* kInputName = "<stdin>";
  static constexpr const char* kOutputName = "<stdout>";

  explicit StandardStreamFiles(FileSystem& files) : files_(files) {}

  std::unique_ptr<InputFile> OpenInput(const std::string& path) override;
  std::unique_ptr<ReplacementFile> CreateReplacement(const std::string& target,
                                                     const ReplaceRules& rules) override;
  std::string NameKey(const std::string& path) override;
  bool SameFile(const std::string& a, const std::string& b) override;

 private:
  FileSystem& files_;
};

}  // namespace pruneway
