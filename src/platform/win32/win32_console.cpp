#include "platform/win32/win32_console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cstdio>

namespace pruneway {
namespace {

bool IsUsable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

bool IsConsole(DWORD which) {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(which), &mode) != 0;
}

// The console's own output code page, while the program has set another; 0 otherwise.
std::atomic<UINT> g_saved_code_page{0};

void GiveCodePageBack() {
  if (const UINT saved = g_saved_code_page.exchange(0)) ::SetConsoleOutputCP(saved);
}

// Runs before the system ends the program for Ctrl+C, Ctrl+Break or a closed console. The files
// the run was writing are removed by the system as their handles close.
BOOL WINAPI OnConsoleEnd(DWORD) {
  GiveCodePageBack();
  return FALSE;  // the system's own handling goes on and ends the program
}

std::atomic<bool> g_watching{false};
std::atomic<bool> g_requested{false};

BOOL WINAPI OnInterrupt(DWORD event) {
  const bool interrupt = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
  return interrupt && g_watching && !g_requested.exchange(true) ? TRUE : FALSE;
}

class WatchedInterrupts final : public RunInterrupts {
 public:
  void Watch(bool watching) override {
    // Asked first, being the last one added: a noted press goes no further.
    static const bool added = ::SetConsoleCtrlHandler(OnInterrupt, TRUE) != 0;
    static_cast<void>(added);
    g_requested = false;
    g_watching = watching;
  }
  bool Requested() const override { return g_requested; }
};

}  // namespace

bool StandardErrorIsConsole() {
  return IsConsole(STD_ERROR_HANDLE);
}

RunInterrupts& InterruptsOfRuns() {
  static WatchedInterrupts interrupts;
  return interrupts;
}

bool ConnectConsole() {
  if (IsUsable(::GetStdHandle(STD_OUTPUT_HANDLE))) return true;
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return false;
  // The C library set its streams up before there was a console: open them on it now.
  return std::freopen("CONOUT$", "w", stdout) != nullptr &&
         std::freopen("CONOUT$", "w", stderr) != nullptr;
}

void UseBinaryStandardStreams() {
  ::_setmode(::_fileno(stdin), _O_BINARY);
  ::_setmode(::_fileno(stdout), _O_BINARY);
}

Utf8ConsoleOutput::Utf8ConsoleOutput() {
  if (!IsConsole(STD_OUTPUT_HANDLE) && !IsConsole(STD_ERROR_HANDLE)) return;
  const UINT current = ::GetConsoleOutputCP();
  if (current == 0 || current == CP_UTF8) return;
  ::SetConsoleCtrlHandler(OnConsoleEnd, TRUE);
  if (::SetConsoleOutputCP(CP_UTF8)) g_saved_code_page = current;
}

Utf8ConsoleOutput::~Utf8ConsoleOutput() {
  GiveCodePageBack();
  ::SetConsoleCtrlHandler(OnConsoleEnd, FALSE);
}

}  // namespace pruneway
