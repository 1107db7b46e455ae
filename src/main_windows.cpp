// The Windows program.
#include <windows.h>

#include <memory>

#include "platform/platform.h"
#include "platform/win32/program_info_win32.h"
#include "platform/win32/registry_settings.h"
#include "platform/win32/win32_desktop.h"
#include "shell/frm_main.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  using namespace pruneway;
  try {
    const ProgramInfo info = ReadProgramInfo();
    std::unique_ptr<Desktop> desktop = MakeWin32Desktop(instance);
    std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
    RegistrySettings settings;
    Platform platform{*files, settings, *desktop, info};

    frmMain main_window(platform);
    main_window.Load();
    const int desktop_status = main_window.Ended() ? 0 : desktop->Run();
    return desktop_status != 0 ? desktop_status : main_window.ExitStatus();
  } catch (const std::exception& error) {
    // Only the desktop itself can fail here (no window class, no first window).
    ::MessageBoxA(nullptr, error.what(), kAppTitle, MB_OK);
    return 1;
  }
}
