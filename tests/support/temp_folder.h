#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pruneway::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of `name` inside the folder, as the program takes paths.
  std::string operator/(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);
// Files in the folder, by name.
std::vector<std::string> Listing(const std::filesystem::path& folder);
// Takes every write permission away, or gives the owner's back.
void SetReadOnly(const std::string& path, bool read_only);

}  // namespace pruneway::testing
