#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/settings.h"

namespace pruneway {

// $XDG_CONFIG_HOME, else the .config folder in $HOME or in the home folder the user database
// gives; empty when no home folder is known (a bare cron job), so that nothing is written to
// "/.config".
std::string UserConfigHome();

// Settings in $XDG_CONFIG_HOME/<application>/settings.ini (or ~/.config/...): one group per
// section, values kept raw, the file replaced atomically on every write. A file that cannot be
// read, or is not made of groups, keys, comments and blank lines, is a failure, never taken for
// an empty store; so is a user without a home folder.
class IniSettings final : public Settings {
 public:
  // `config_home` empty: from the environment, or the user's home folder.
  explicit IniSettings(FileSystem& files, std::string config_home = {});

  std::string Read(const std::string& application, const std::string& section,
                   const std::string& key, const std::string& fallback) override;
  void Write(const std::string& application, const std::string& section, const std::string& key,
             const std::string& value) override;

  std::string PathOf(const std::string& application) const;

 private:
  // The store's lines; none when it does not exist yet.
  std::vector<std::string> ReadLines(const std::string& path);

  FileSystem& files_;
  std::string config_home_;
};

}  // namespace pruneway
