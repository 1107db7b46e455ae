#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace pruneway::win32 {

// The program holds paths as the user gave them; the system's wide file functions take them at
// any length only in the "\\?\" form, whatever the long-path policy of the machine says. These
// turn one into the other.

// The path that the wide file functions take for `path`: its full path in the "\\?\" form. A
// path that names a device, or that is already in the "\\?\" form, is left as it is; so is a
// path the system cannot make full, so that the call it is for reports what is wrong with it.
std::wstring SystemPath(std::string_view path);

// The "\\?\" form of a full path: "\\?\C:\..." for a drive, "\\?\UNC\server\share\..." for
// "\\server\share\...". Paths in a device namespace ("\\.\", "\\?\") come back as they are.
std::wstring LongPathForm(std::wstring_view full);

// A path the system gave in the "\\?\" form, as a user writes it: "C:\..." or "\\server\...".
std::string PathAsWritten(std::wstring_view path);

// The full path of `path` (the current folder before a relative one, "." and ".." taken out,
// devices as "\\.\NAME"); nothing when the system cannot make it.
std::optional<std::wstring> FullPath(std::string_view path);

// The path of the file an open handle stands for, after every link, in the "\\?\" form;
// `opened` is the path in that form it was opened by. Throws Failure.
std::wstring FinalPathOf(HANDLE file, std::wstring_view opened);

// Whether two paths in the "\\?\" form are one, as Windows compares names: in any letter case.
bool SamePathText(std::wstring_view a, std::wstring_view b);

}  // namespace pruneway::win32
