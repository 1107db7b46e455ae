// The Windows program, built twice: pruneway.exe for the desktop, and pruneway.com, its console
// companion, which every shell finds first and waits for.
#include <windows.h>

#include <memory>

#include "app/run_program.h"
#include "cli/command_line_request.h"
#include "cli/usage.h"
#include "core/convert/exit_status.h"
#include "platform/console/console_desktop.h"
#include "platform/platform.h"
#include "platform/win32/win32_console.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_program_info.h"
#include "platform/win32/win32_registry_settings.h"

#ifndef PRUNEWAY_CONSOLE_PROGRAM
#error "PRUNEWAY_CONSOLE_PROGRAM must say which of the two programs this is"
#endif

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  using namespace pruneway;
  constexpr bool kConsoleProgram = PRUNEWAY_CONSOLE_PROGRAM != 0;
  try {
    ProgramInfo info = ReadProgramInfo();
    const CommandLineRequest request =
        kConsoleProgram ? ForConsoleCompanion(ReadCommandLine(info)) : ReadCommandLine(info);
    const bool console = kConsoleProgram || ConnectConsole();
    if (request.action == CommandLineAction::kFilter) UseBinaryStandardStreams();
    const Utf8ConsoleOutput utf8_console;
    // Nobody to answer a window: the console desktop answers for them, never waiting.
    std::unique_ptr<Desktop> desktop = RunsUnattended(request, kConsoleProgram)
                                           ? MakeConsoleDesktop(false)
                                           : MakeWin32Desktop(instance);
    std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
    std::unique_ptr<Folders> folders = MakeNativeFolders();
    std::unique_ptr<CodePages> code_pages = MakeNativeCodePages();
    RegistrySettings settings;
    Platform platform{*files, *folders, *code_pages, settings, *desktop, std::move(info)};
    platform.console.attached = console;
    platform.console.err_is_terminal = console && StandardErrorIsConsole();
    platform.console.interrupts = &InterruptsOfRuns();
    return RunProgram(platform, request);
  } catch (const std::exception& error) {
    // Only the desktop itself can fail here (no window class, no first window).
    ::MessageBoxA(nullptr, error.what(), kAppTitle, MB_OK);
    return kExitFailure;
  }
}
