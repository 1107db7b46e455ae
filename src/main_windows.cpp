// The Windows program.
#include <windows.h>

#include <memory>

#include "platform/platform.h"
#include "platform/win32/console_win32.h"
#include "platform/win32/program_info_win32.h"
#include "platform/win32/registry_settings.h"
#include "platform/win32/win32_desktop.h"
#include "shell/run_program.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  using namespace pruneway;
  try {
    const bool console = ConnectConsole();
    std::unique_ptr<Desktop> desktop = MakeWin32Desktop(instance);
    std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
    std::unique_ptr<Folders> folders = MakeNativeFolders();
    std::unique_ptr<CodePages> code_pages = MakeNativeCodePages();
    RegistrySettings settings;
    Platform platform{*files, *folders, *code_pages, settings, *desktop, ReadProgramInfo()};
    platform.console.attached = console;
    return RunProgram(platform);
  } catch (const std::exception& error) {
    // Only the desktop itself can fail here (no window class, no first window).
    ::MessageBoxA(nullptr, error.what(), kAppTitle, MB_OK);
    return 1;
  }
}
