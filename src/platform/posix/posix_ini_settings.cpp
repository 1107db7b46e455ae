/*
 * Keeps each application's settings in an INI-style text file under the user's config folder. Read
 * and Write both find the file through PathOf, which throws when no home is known, and load it
 * with ReadLines, which treats a missing file as no lines and rejects any line that is not blank,
 * a comment, a group or something holding '='. Write edits the lines in memory, then writes the
 * whole text through a replacement file that is flushed before it is committed.
 */
#include "platform/posix/posix_ini_settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "base/text.h"
#include "platform/failure.h"

namespace pruneway {
std::string UserConfigHome() {
  // A relative or empty XDG_CONFIG_HOME is ignored rather than taken relative to the working
  // folder.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home != '/') {
    // Without a usable HOME, the home folder comes from the user database for the effective user.
    const struct passwd* user = ::getpwuid(::geteuid());
    home = user != nullptr ? user->pw_dir : nullptr;
  }
  if (home == nullptr || *home != '/') return {};
  return std::string(home) + "/.config";
}

namespace {

bool IsGroup(const std::string& line) {
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// The match is exact: "[ main ]" is not the group "main".
bool IsGroup(const std::string& line, const std::string& section) {
  return line == "[" + section + "]";
}

bool IsKey(const std::string& line, const std::string& key) {
  // For key "name", "name=x" matches, while "names=x" and "name = x" do not.
  return line.size() > key.size() && line.compare(0, key.size(), key) == 0 &&
         line[key.size()] == '=';
}

bool IsComment(const std::string& line) {
  // Only reached for a non-empty line, since WellFormed tests for a blank line first.
  return line.front() == ';' || line.front() == '#';
}

bool WellFormed(const std::string& line) {
  return TrimBlanks(line).empty() || IsComment(line) || IsGroup(line) ||
         line.find('=') != std::string::npos;
}

}  // namespace

IniSettings::IniSettings(FileSystem& files, std::string config_home)
    : files_(files),
      config_home_(config_home.empty() ? UserConfigHome() : std::move(config_home)) {}

std::string IniSettings::PathOf(const std::string& application) const {
  if (config_home_.empty()) {
    throw Failure(ErrorNumber::kPathNotFound, "no home folder is known")
        .About("~/.config/" + application + "/settings.ini");
  }
  return config_home_ + "/" + application + "/settings.ini";
}

std::vector<std::string> IniSettings::ReadLines(const std::string& path) {
  std::string text;
  try {
    // Refused unless a regular file, so a pipe in its place cannot stall the start.
    const std::unique_ptr<InputFile> file = files_.OpenInput(path);
    char block[4096];
    while (const std::size_t got = file->Read(block, sizeof block)) text.append(block, got);
  } catch (const Failure& failure) {
    // Only a missing file counts as an empty store; any other read failure propagates.
    if (failure.IsMissingFile()) return {};
    throw;
  }
  std::vector<std::string> lines;
  for (const std::string_view line : SplitLines(text)) {
    lines.emplace_back(line);
    if (!WellFormed(lines.back())) {
      throw Failure(ErrorNumber::kInvalidFileFormat,
                    "line " + std::to_string(lines.size()) + " is no group, key or comment")
          .About(path);
    }
  }
  return lines;
}

std::string IniSettings::Read(const std::string& application, const std::string& section,
                              const std::string& key, const std::string& fallback) {
  bool in_section = false;
  for (const std::string& line : ReadLines(PathOf(application))) {
    if (IsGroup(line)) {
      in_section = IsGroup(line, section);
    } else if (in_section && IsKey(line, key)) {
      // Everything after the first '=' is kept, so "k=a=b" reads as "a=b".
      return line.substr(key.size() + 1);
    }
  }
  return fallback;
}

void IniSettings::Write(const std::string& application, const std::string& section,
                        const std::string& key, const std::string& value) {
  if (value.find_first_of("\r\n") != std::string::npos) {
    // A line break would split the value into lines that the next read would parse as other
    // entries.
    throw Failure(ErrorNumber::kInvalidArgument, "a setting holds one line");
  }
  const std::string path = PathOf(application);
  std::vector<std::string> lines = ReadLines(path);

  // Replace the key in its group, or add it at the group's end, or add the group.
  const std::string entry = key + "=" + value;
  std::size_t insert_at = lines.size();
  bool found_group = false;
  bool done = false;
  // For lines "[a]", "x=1", "[b]" and section "a" with a new key, the group starts at 0 and "[b]"
  // stops the scan with insert_at 2, so the entry lands just before "[b]"; a later repeat of "[a]"
  // is never reached.
  for (std::size_t i = 0; i < lines.size() && !done; ++i) {
    if (IsGroup(lines[i])) {
      if (found_group) {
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
    if (!found_group) lines.push_back("[" + section + "]");
    // A missing group is appended first, so the entry goes right after its new header at the end.
    if (!found_group) insert_at = lines.size();
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at), entry);
  }

  std::string content;
  for (const std::string& line : lines) content += line + '\n';
  // The application's folder is created before the replacement file, which may not exist yet on a
  // first write.
  files_.MakeFolders(config_home_ + "/" + application);
  const std::unique_ptr<ReplacementFile> file = files_.CreateReplacement(path);
  file->Write(content.data(), content.size());
  // Flushing before the commit puts the new text on disk before it takes the old file's name.
  file->Flush();
  file->Commit();
}

}  // namespace pruneway
