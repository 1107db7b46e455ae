#pragma once

#include <string>

#include "platform/settings.h"

namespace pruneway {

// Settings in $XDG_CONFIG_HOME/<application>/settings.ini (or ~/.config/...): one group per
// section, values kept raw, the file replaced atomically on every write.
class IniSettings final : public Settings {
 public:
  // `config_home` empty: from the environment.
  explicit IniSettings(std::string config_home = {});

  std::string Read(const std::string& application, const std::string& section,
                   const std::string& key, const std::string& fallback) override;
  void Write(const std::string& application, const std::string& section, const std::string& key,
             const std::string& value) override;

  std::string PathOf(const std::string& application) const;

 private:
  std::string config_home_;
};

}  // namespace pruneway
