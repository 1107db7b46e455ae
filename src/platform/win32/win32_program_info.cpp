#include "platform/win32/win32_program_info.h"

#include <windows.h>

#include <vector>

#include "base/path_text.h"
#include "platform/win32/win32_system_path.h"

namespace pruneway {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Asked in wide text, which holds the path at any length and in every script.
std::string ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return win32::PathAsWritten(path);
    }
    path.resize(path.size() * 2);  // cut short: try a larger buffer
  }
}

// The numbers of the program's own fixed file version, read from its resources, where no path
// can be too long for the reading; zeros when it has none.
Version ResourceVersion() {
  const HRSRC found = ::FindResourceA(nullptr, MAKEINTRESOURCEA(VS_VERSION_INFO), RT_VERSION);
  const HGLOBAL loaded = found != nullptr ? ::LoadResource(nullptr, found) : nullptr;
  const void* data = loaded != nullptr ? ::LockResource(loaded) : nullptr;
  if (data == nullptr) return {};
  // VerQueryValue may write into the block: a copy of the resource is read.
  const auto* bytes = static_cast<const char*>(data);
  std::vector<char> block(bytes, bytes + ::SizeofResource(nullptr, found));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixed_size = 0;
  if (!::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixed_size) ||
      fixed == nullptr || fixed_size < sizeof(VS_FIXEDFILEINFO)) {
    return {};
  }
  return Version{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                 LOWORD(fixed->dwFileVersionLS)};
}

}  // namespace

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
  info.version = ResourceVersion();
  info.separator = '\\';
  return info;
}

}  // namespace pruneway
