/*
 * Runs RegistrySettings against the real current-user registry under an application name unique to
 * the process, and deletes that tree when each fixture is destroyed. Tests write through the class
 * and check the raw value with Win32 calls. They also plant values the class did not write: a
 * DWORD, a string without its terminator, and a 5000-character string. Finally they take read
 * access away from a key, expecting a Failure that carries the key's full path instead of the
 * fallback.
 */
#include "platform/win32/win32_registry_settings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/failure.h"

namespace pruneway::testing {
namespace {

// Works under an application name of its own and removes it afterwards.
class RegistrySettingsTest : public ::testing::Test {
 protected:
  // Deleting in the destructor cleans up even when an assertion ends a test early.
  ~RegistrySettingsTest() override {
    ::RegDeleteTreeA(HKEY_CURRENT_USER, ApplicationKey().c_str());
  }

  std::string ApplicationKey() const {
    return std::string(RegistrySettings::kRoot) + "\\" + application_;
  }

  // The process id keeps two runs at once from sharing or deleting each other's keys.
  const std::string application_ = "PrunewayTest" + std::to_string(::GetCurrentProcessId());
  RegistrySettings settings_;
};

TEST_F(RegistrySettingsTest, WritesAStringWhereVisualBasicProgramsKeepThem) {
  const std::string value = "C:\\Program Files\\Microsoft Visual Studio\\VB98\\VB6.EXE";
  settings_.Write(application_, "Program", "VB", value);

  char stored[MAX_PATH] = {};
  DWORD size = sizeof stored;
  ASSERT_EQ(::RegGetValueA(HKEY_CURRENT_USER, (ApplicationKey() + "\\Program").c_str(), "VB",
                           RRF_RT_REG_SZ, nullptr, stored, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::string(stored), value);
  EXPECT_EQ(settings_.Read(application_, "Program", "VB", "none"), value);

  settings_.Write(application_, "Program", "VB", "novb");
  EXPECT_EQ(settings_.Read(application_, "Program", "VB", "none"), "novb");
}

TEST_F(RegistrySettingsTest, AbsentOrForeignValuesReadAsTheFallback) {
  EXPECT_EQ(settings_.Read(application_, "Program", "VB", "none"), "none");

  settings_.Write(application_, "Program", "Other", "x");
  EXPECT_EQ(settings_.Read(application_, "Program", "VB", "none"), "none");

  const DWORD number = 7;
  ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, (ApplicationKey() + "\\Program").c_str(), "VB",
                              REG_DWORD, &number, sizeof number),
            ERROR_SUCCESS);
  EXPECT_EQ(settings_.Read(application_, "Program", "VB", "none"), "none");
}

TEST_F(RegistrySettingsTest, ValuesWithoutTheirNulAndLongValuesReadWhole) {
  const std::string subkey = ApplicationKey() + "\\Program";
  // The length 9 covers the nine characters of C:\vb.exe but not a terminator, so the read must
  // not rely on the stored value ending in NUL.
  ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, subkey.c_str(), "VB", REG_SZ, "C:\\vb.exe", 9),
            ERROR_SUCCESS);
  EXPECT_EQ(settings_.Read(application_, "Program", "VB", "none"), "C:\\vb.exe");

  const std::string long_value(5000, 'v');
  settings_.Write(application_, "Program", "VB", long_value);
  EXPECT_EQ(settings_.Read(application_, "Program", "VB", "none"), long_value);
}

TEST_F(RegistrySettingsTest, ValueWithANulIsRefused) {
  using namespace std::string_literals;
  try {
    // The s suffix keeps the embedded NUL, giving a 3-character string; a plain literal would end
    // at the NUL.
    settings_.Write(application_, "Program", "VB", "a\0b"s);
    FAIL() << "a value with a NUL was written";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), 5);
  }
  // A refused write must leave no value behind, so the read still gives the fallback.
  EXPECT_EQ(settings_.Read(application_, "Program", "VB", "none"), "none");
}

// Sets a key's access list: empty denies everyone, null lets everyone in.
bool SetAccessList(const std::string& subkey, bool empty) {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, subkey.c_str(), 0, WRITE_DAC, &key) != ERROR_SUCCESS) {
    return false;
  }
  // A freshly initialized ACL has no entries. Set as the DACL it grants nobody access, while a
  // null DACL grants everyone.
  ACL acl{};
  SECURITY_DESCRIPTOR descriptor{};
  ::InitializeAcl(&acl, sizeof acl, ACL_REVISION);
  ::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
  ::SetSecurityDescriptorDacl(&descriptor, TRUE, empty ? &acl : nullptr, FALSE);
  const bool set =
      ::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor) == ERROR_SUCCESS;
  ::RegCloseKey(key);
  return set;
}

// A key the user may not read is a failure that names the key, never "never asked".
TEST_F(RegistrySettingsTest, KeyThatCannotBeReadIsAFailureNamingIt) {
  settings_.Write(application_, "Program", "VB", "novb");
  const std::string subkey = ApplicationKey() + "\\Program";
  ASSERT_TRUE(SetAccessList(subkey, true));
  HKEY probe = nullptr;
  const LSTATUS denied =
      ::RegOpenKeyExA(HKEY_CURRENT_USER, subkey.c_str(), 0, KEY_QUERY_VALUE, &probe);
  // If the key still opens under an empty list, access is restored so the destructor can delete
  // the tree, and the test is skipped.
  if (denied == ERROR_SUCCESS) {
    ::RegCloseKey(probe);
    SetAccessList(subkey, false);
    GTEST_SKIP() << "this registry does not enforce access lists";
  }
  try {
    settings_.Read(application_, "Program", "VB", "none");
    ADD_FAILURE() << "an unreadable key was read";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), 75);
    EXPECT_EQ(failure.file(), "HKEY_CURRENT_USER\\" + subkey);
  }
  // A null access list again lets the fixture's destructor delete the key.
  SetAccessList(subkey, false);
}

}  // namespace
}  // namespace pruneway::testing
