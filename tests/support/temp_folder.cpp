/*
 * Test file helpers. TempFolder makes a folder with a random name under the system temp folder and
 * removes it with everything in it when destroyed. The free functions read and write whole files
 * as bytes, list names in sorted order, and take away or give back write permission, ignoring
 * permission and removal errors.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace pruneway::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::random_device random;
  // create_directory returns false when the name is already taken, so the loop tries fresh random
  // names until one is new.
  for (;;) {
    path_ = fs::temp_directory_path() / ("pruneway-test-" + std::to_string(random()));
    if (fs::create_directory(path_)) return;
  }
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Owner write is given back to every entry and the folder itself before removal, since read-only
  // folders made by SetReadOnly would otherwise block remove_all.
  for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
    SetReadOnly(entry.path().string(), false);
  }
  SetReadOnly(path_.string(), false);
  fs::remove_all(path_, ignored);
}

std::string TempFolder::operator/(const std::string& name) const {
  return (path_ / name).string();
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  // A file that cannot be opened gives an empty string.
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // Truncates, so the file holds exactly these bytes afterwards.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool Exists(const std::string& path) {
  return fs::exists(path);
}

std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Sorted so that results do not depend on the order the directory yields.
  std::sort(names.begin(), names.end());
  return names;
}

void SetReadOnly(const std::string& path, bool read_only) {
  std::error_code ignored;
  if (read_only) {
    // Making a path read-only clears all three write bits, while undoing it gives back only the
    // owner's.
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, ignored);
  } else {
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ignored);
  }
}

}  // namespace pruneway::testing
