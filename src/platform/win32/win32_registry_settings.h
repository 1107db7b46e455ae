#pragma once

#include <string>

#include "platform/settings.h"

namespace pruneway {

// The store Visual Basic programs use: one REG_SZ value per key, in the key
// HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<application>\<section>.
class RegistrySettings final : public Settings {
 public:
  static constexpr const char* kRoot = "Software\\VB and VBA Program Settings";

  std::string Read(const std::string& application, const std::string& section,
                   const std::string& key, const std::string& fallback) override;
  void Write(const std::string& application, const std::string& section, const std::string& key,
             const std::string& value) override;
};

}  // namespace pruneway
