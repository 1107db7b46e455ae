/*
 * Gathers what the program knows of itself at start: the text after its own name on the command
 * line, the folder of its executable, and the file version from that executable's version
 * resource. The path from ExecutablePath feeds both the folder and the version lookup, and the
 * path separator is always the backslash.
 */
#include "platform/win32/program_info_win32.h"

#include <windows.h>

#include <vector>

#include "platform/path_text.h"

namespace pruneway {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string ExecutablePath() {
  // Starts at MAX_PATH and doubles whenever the name fills the whole buffer, which is how
  // GetModuleFileNameA reports a name cut short; a 300-character path fits on the second try, at
  // 520.
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);  // cut short: try a larger buffer
  }
}

// The numbers of the resource's fixed file version; zeros when the file has none.
Version ResourceVersion(const std::string& executable) {
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeA(executable.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<char> block(size);
  if (!::GetFileVersionInfoA(executable.c_str(), 0, size, block.data())) return {};
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixed_size = 0;
  if (!::VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &fixed_size) ||
      fixed == nullptr || fixed_size < sizeof(VS_FIXEDFILEINFO)) {
    return {};
  }
  return Version{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                 LOWORD(fixed->dwFileVersionLS)};
}

}  // namespace

// A quoted name runs to its closing quote, anything up to the next blank is skipped too, and then
// the blanks after it; "\"C:\\a b\\p.exe\" -x y" gives "-x y", and an unclosed quote gives an
// empty text.
std::string TextAfterProgramName(std::string_view command_line) {
  std::size_t at = 0;
  if (!command_line.empty() && command_line[0] == '"') {
    const std::size_t closing = command_line.find('"', 1);
    at = closing == std::string_view::npos ? command_line.size() : closing + 1;
  }
  while (at < command_line.size() && !IsBlank(command_line[at])) ++at;
  while (at < command_line.size() && IsBlank(command_line[at])) ++at;
  return std::string(command_line.substr(at));
}

ProgramInfo ReadProgramInfo() {
  const std::string executable = ExecutablePath();
  ProgramInfo info;
  info.command_line = TextAfterProgramName(::GetCommandLineA());
  info.folder = ContainingFolder(executable, '\\');
  info.version = ResourceVersion(executable);
  info.separator = '\\';
  return info;
}

}  // namespace pruneway
