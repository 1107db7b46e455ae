#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pruneway {

enum class FolderEntryKind {
  kFolder,        // a folder itself, not a link to one
  kLinkToFolder,  // a symbolic link (or junction) that leads to a folder
  kLink,          // a symbolic link to anything else, or to nothing
  kFile,          // a regular file that the system itself says is no link of any kind
  kOther,         // files the system does not vouch for, devices
};

struct FolderEntry {
  std::string name;
  FolderEntryKind kind;
  // The file's number on its volume, as the listing tells it, for a file (kFile); 0 when the
  // listing does not tell. Two names of one file are listed with one number.
  std::uint64_t number = 0;
};

// What one look at a path tells.
struct PathLook {
  bool folder = false;  // `path` names a folder, through links
  // The path's FileKey, where the same look told it; nothing where it did not.
  std::optional<std::string> key;
};

// What the program reads of folders: where a folder stands for the projects below it.
class Folders {
 public:
  virtual ~Folders() = default;
  // One look at `path`, through links.
  virtual PathLook Look(const std::string& path) = 0;
  // Whether `path` names a folder, through links.
  bool IsFolder(const std::string& path) { return Look(path).folder; }
  // The entries of a folder, in no particular order, without "." and "..". Throws Failure.
  virtual std::vector<FolderEntry> List(const std::string& path) = 0;
  // A key that two paths share exactly when they lead to one existing file (through links, and
  // on Windows whatever their letter case); nothing when `path` leads to no file.
  virtual std::optional<std::string> FileKey(const std::string& path) = 0;
  // The path of the file `path` leads to, through every link; nothing when it leads to none.
  virtual std::optional<std::string> FinalPath(const std::string& path) = 0;
};

// The folders of the machine the program runs on.
std::unique_ptr<Folders> MakeNativeFolders();

}  // namespace pruneway
