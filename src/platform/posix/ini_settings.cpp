/*
 * Stores settings as key=value lines under [section] groups, in one INI file per application. Read
 * scans the lines for the first matching key inside the matching group. Write reads every line,
 * replaces or inserts the entry, and writes the whole text to a .tmp file. That file is flushed
 * and then renamed over the settings file. A missing or unreadable file reads as having no lines,
 * so Read returns the fallback and Write starts a new file.
 */
#include "platform/posix/ini_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/failure.h"

namespace pruneway {
namespace {

Failure StoreFailure(const std::string& what) {
  // This uses errno as it is at the time of the call, so it must be built right after the call
  // that failed.
  return Failure(ErrorNumber::kPathFileAccess, what + ": " + std::strerror(errno));
}

std::string DefaultConfigHome() {
  // An empty or relative XDG_CONFIG_HOME is ignored. With no HOME either, the path becomes
  // "/.config".
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.config";
}

void MakeFolders(const std::string& path) {
  // The search starts at index 1, so a leading slash never yields an empty prefix. For "/a/b", it
  // makes "/a" and then "/a/b", and a folder that already exists is fine.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) throw StoreFailure(folder);
    if (slash == std::string::npos) return;
  }
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool IsGroup(const std::string& line, const std::string& section) {
  return line == "[" + section + "]";
}

bool IsKey(const std::string& line, const std::string& key) {
  // The key must be followed directly by '='. So "key=v" matches "key", while "key =v" and
  // "keys=v" do not.
  return line.size() > key.size() && line.compare(0, key.size(), key) == 0 &&
         line[key.size()] == '=';
}

}  // namespace

IniSettings::IniSettings(std::string config_home)
    : config_home_(config_home.empty() ? DefaultConfigHome() : std::move(config_home)) {}

std::string IniSettings::PathOf(const std::string& application) const {
  return config_home_ + "/" + application + "/settings.ini";
}

std::string IniSettings::Read(const std::string& application, const std::string& section,
                              const std::string& key, const std::string& fallback) {
  bool in_section = false;
  for (const std::string& line : ReadLines(PathOf(application))) {
    if (!line.empty() && line.front() == '[') {
      // Any line that starts with '[' ends the group before it, matching or not.
      in_section = IsGroup(line, section);
    } else if (in_section && IsKey(line, key)) {
      // The value is everything after the first '=', kept exactly as written.
      return line.substr(key.size() + 1);
    }
  }
  return fallback;
}

void IniSettings::Write(const std::string& application, const std::string& section,
                        const std::string& key, const std::string& value) {
  // A line break would split the value into lines that later read as keys or groups.
  if (value.find_first_of("\r\n") != std::string::npos) {
    throw Failure(ErrorNumber::kInvalidArgument, "a setting holds one line");
  }
  const std::string path = PathOf(application);
  std::vector<std::string> lines = ReadLines(path);

  // Replace the key in its group, or add it at the group's end, or add the group.
  const std::string entry = key + "=" + value;
  std::size_t insert_at = lines.size();
  bool found_group = false;
  bool done = false;
  for (std::size_t i = 0; i < lines.size() && !done; ++i) {
    if (!lines[i].empty() && lines[i].front() == '[') {
      if (found_group) {
        // The next group's header marks where the current group ends, so the entry is inserted
        // just before that header.
        insert_at = i;
        break;
      }
      found_group = IsGroup(lines[i], section);
    } else if (found_group && IsKey(lines[i], key)) {
      lines[i] = entry;
      done = true;
    }
  }
  if (!done) {
    // With no such group, the group is added at the end and the entry follows it. For example, a
    // missing file becomes the two lines "[s]" and "k=v".
    if (!found_group) lines.push_back("[" + section + "]");
    if (!found_group) insert_at = lines.size();
    // If the group was found and it is the last one, insert_at is still lines.size(), so the entry
    // is appended.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at), entry);
  }

  std::ostringstream text;
  for (const std::string& line : lines) text << line << '\n';
  const std::string content = text.str();

  MakeFolders(config_home_ + "/" + application);
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw StoreFailure(temporary);
  // A short write counts as a failure and is not retried.
  const bool written =
      ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size()) &&
      ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  // On any failure, the temporary file is removed and the settings file is left as it was. The
  // Failure is built before unlink so that unlink cannot change errno first.
  if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
    const Failure failure = StoreFailure(path);
    ::unlink(temporary.c_str());
    throw failure;
  }
}

}  // namespace pruneway
