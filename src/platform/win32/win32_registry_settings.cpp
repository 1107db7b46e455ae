/*
 * Reads and writes string settings under HKEY_CURRENT_USER at the path that SectionPath builds,
 * opening a key for each call and closing it through RegistryKey. Read returns the fallback for a
 * missing key, a missing value or a non-string type, and throws for any other error. Write creates
 * the key where needed and stores the value as REG_SZ.
 */
#include "platform/win32/win32_registry_settings.h"

#include <windows.h>

#include <utility>

#include "platform/win32/win32_failure.h"

namespace pruneway {
namespace {

// Owns one open registry key.
class RegistryKey {
 public:
  RegistryKey() = default;
  ~RegistryKey() {
    if (key_ != nullptr) ::RegCloseKey(key_);
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  HKEY get() const { return key_; }
  // Lets the RegOpenKeyExA and RegCreateKeyExA calls write the opened key straight into its owner.
  HKEY* out() { return &key_; }

 private:
  HKEY key_ = nullptr;
};

std::string SectionPath(const std::string& application, const std::string& section) {
  return std::string(RegistrySettings::kRoot) + "\\" + application + "\\" + section;
}

// A failure names the key it is about, so that it is not taken for a file's.
void ThrowUnlessDone(LSTATUS status, const std::string& application, const std::string& section) {
  if (status != ERROR_SUCCESS) {
    throw win32::FailureFromError(static_cast<DWORD>(status))
        .About("HKEY_CURRENT_USER\\" + SectionPath(application, section));
  }
}

}  // namespace

std::string RegistrySettings::Read(const std::string& application, const std::string& section,
                                   const std::string& key, const std::string& fallback) {
  RegistryKey opened;
  const LSTATUS status =
      ::RegOpenKeyExA(HKEY_CURRENT_USER, SectionPath(application, section).c_str(), 0,
                      KEY_QUERY_VALUE, opened.out());
  // A section that was never written is not an error.
  if (status == ERROR_FILE_NOT_FOUND) return fallback;
  ThrowUnlessDone(status, application, section);

  std::string value;
  for (;;) {
    DWORD type = 0;
    // The buffer starts empty, so the first query asks with size 0: for a stored "abc" plus its
    // NUL, it answers ERROR_MORE_DATA with size 4, the buffer grows to 4, and the second round
    // reads the value.
    DWORD size = static_cast<DWORD>(value.size());
    const LSTATUS read = ::RegQueryValueExA(opened.get(), key.c_str(), nullptr, &type,
                                            reinterpret_cast<BYTE*>(value.data()), &size);
    if (read == ERROR_FILE_NOT_FOUND) return fallback;
    // The first round only learns the size; the value may also grow between two rounds.
    if (read == ERROR_MORE_DATA) {
      value.resize(size);
      continue;
    }
    ThrowUnlessDone(read, application, section);
    // An REG_EXPAND_SZ value is returned as stored, without expanding it.
    if (type != REG_SZ && type != REG_EXPAND_SZ) return fallback;
    value.resize(size);
    // Stored strings usually, but not always, end with their NUL.
    const std::size_t nul = value.find('\0');
    // Continuing the example, the NUL at index 3 leaves "abc".
    if (nul != std::string::npos) value.resize(nul);
    return value;
  }
}

void RegistrySettings::Write(const std::string& application, const std::string& section,
                             const std::string& key, const std::string& value) {
  // An embedded NUL would silently cut the stored string short.
  if (value.find('\0') != std::string::npos) {
    throw Failure(ErrorNumber::kInvalidArgument, "a setting holds no NUL");
  }
  RegistryKey created;
  ThrowUnlessDone(
      ::RegCreateKeyExA(HKEY_CURRENT_USER, SectionPath(application, section).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, created.out(), nullptr),
      application, section);
  // The size counts the terminating NUL, as REG_SZ data holds it.
  ThrowUnlessDone(::RegSetValueExA(created.get(), key.c_str(), 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(value.c_str()),
                                   static_cast<DWORD>(value.size() + 1)),
                  application, section);
}

}  // namespace pruneway
