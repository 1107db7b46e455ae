// The Linux program: the GTK desktop when a display is there, the console otherwise.
#include <cstdio>
#include <cstdlib>

#include "platform/console/console_desktop.h"
#include "platform/posix/desktop_module.h"
#include "platform/posix/ini_settings.h"
#include "platform/posix/program_info_posix.h"
#include "shell/frm_main.h"

namespace {

constexpr const char* kUsage = "Usage: pruneway [/b] \"Project.vbp\"";
constexpr const char* kGtkModule = "pruneway-gtk.so";

bool DisplayPresent() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pruneway;
  const ProgramInfo info = ReadProgramInfo(argc, argv);

  ModuleDesktop gtk;
  if (DisplayPresent()) {
    std::string problem;
    gtk = LoadDesktopModule(info.folder, kGtkModule, &argc, &argv, problem);
    if (gtk.get() == nullptr) std::fprintf(stderr, "pruneway: console mode: %s\n", problem.c_str());
  }
  std::unique_ptr<Desktop> console = gtk.get() ? nullptr : MakeConsoleDesktop(kUsage);
  Desktop& desktop = gtk.get() ? *gtk.get() : *console;

  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  IniSettings settings(*files);
  Platform platform{*files, settings, desktop, info};

  frmMain main_window(platform);
  main_window.Load();
  const int desktop_status = main_window.Ended() ? 0 : desktop.Run();
  return desktop_status != 0 ? desktop_status : main_window.ExitStatus();
}
