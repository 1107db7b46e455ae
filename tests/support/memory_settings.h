/*
 * Keeps settings in a plain map keyed by application, section and key joined with backslashes. Two
 * flags make every read or every write throw a permission Failure. A failed read is about
 * kStoreName.
 */
#pragma once

#include <map>
#include <string>

#include "platform/failure.h"
#include "platform/settings.h"

namespace pruneway::testing {

// A settings store in memory, which can be made to fail.
class MemorySettings final : public Settings {
 public:
  std::string Read(const std::string& application, const std::string& section,
                   const std::string& key, const std::string& fallback) override {
    if (fail_reads) throw Failure(ErrorNumber::kPermissionDenied).About(kStoreName);
    const auto it = values.find(application + "\\" + section + "\\" + key);
    // A key never written reads as the caller's fallback.
    return it == values.end() ? fallback : it->second;
  }
  void Write(const std::string& application, const std::string& section, const std::string& key,
             const std::string& value) override {
    if (fail_writes) throw Failure(ErrorNumber::kPermissionDenied);
    values[application + "\\" + section + "\\" + key] = value;
  }

  // Keys are "application\section\key".
  std::map<std::string, std::string> values;
  bool fail_reads = false;
  bool fail_writes = false;
  static constexpr const char* kStoreName = "the test's settings";
};

// The map key of the VB entry in the PRW application's Program section, in the form values uses.
inline constexpr const char* kVBSetting = "PRW\\Program\\VB";

}  // namespace pruneway::testing
