#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pruneway {

// ASCII letters compared without their case; other bytes as they are.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix);

// Paths as text, with `separator` the platform's: on Windows ('\') a "/" separates too.
std::string JoinPath(const std::string& folder, const std::string& name, char separator);
// The folder part of a path, without its last separator; empty for a bare name.
std::string FolderOf(const std::string& path, char separator);
// The file name of a path: what follows its last separator; all of it for a bare name.
std::string_view NameOf(std::string_view path, char separator);
// The folder that holds the file at `path`, as a path to open: "." for a bare name.
std::string ContainingFolder(const std::string& path, char separator);
// A path that does not depend on the folder it is read from: from a root, or on Windows from a
// drive ("C:").
bool IsAbsolutePath(std::string_view path, char separator);
// The root such a path begins with ("/", "C:\\", "C:"); empty for any other path.
std::string_view RootOf(std::string_view path, char separator);
// The names a path is made of, between its separators.
std::vector<std::string> PathNames(std::string_view path, char separator);

// A file name's ending is its last four characters, the dot and three characters of "App.vbp".
inline constexpr std::size_t kNameEndingLength = 4;
// Where the ending of the path's file name begins; npos when the name is shorter. '/' and '\\'
// end a folder on every system here, so that an ending never reaches into a folder's name.
std::size_t NameEndingStart(std::string_view path);

}  // namespace pruneway
