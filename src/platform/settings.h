#pragma once

#include <string>

namespace pruneway {

// The per-user settings store, addressed as application, section and key. Both operations throw
// Failure when the store cannot be read or written.
class Settings {
 public:
  virtual ~Settings() = default;
  virtual std::string Read(const std::string& application, const std::string& section,
                           const std::string& key, const std::string& fallback) = 0;
  virtual void Write(const std::string& application, const std::string& section,
                     const std::string& key, const std::string& value) = 0;
};

}  // namespace pruneway
