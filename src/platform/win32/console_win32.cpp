#include "platform/win32/console_win32.h"

#include <windows.h>

#include <cstdio>

namespace pruneway {
namespace {

bool IsUsable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

bool ConnectConsole() {
  if (IsUsable(::GetStdHandle(STD_OUTPUT_HANDLE))) return true;
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return false;
  // The C library set its streams up before there was a console: open them on it now.
  return std::freopen("CONOUT$", "w", stdout) != nullptr &&
         std::freopen("CONOUT$", "w", stderr) != nullptr;
}

}  // namespace pruneway
