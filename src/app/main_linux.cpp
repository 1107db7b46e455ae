// The Linux program: the GTK desktop when a display is there, the console otherwise.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/run_program.h"
#include "cli/command_line_request.h"
#include "platform/console/console_desktop.h"
#include "platform/posix/posix_desktop_module.h"
#include "platform/posix/posix_ini_settings.h"
#include "platform/posix/posix_interrupt_cleanup.h"
#include "platform/posix/posix_program_info.h"
#include "platform/posix/posix_standard_descriptors.h"

namespace {

constexpr const char* kGtkModule = "pruneway-gtk.so";

// A display in the environment, or one named by GTK's own --display option.
bool DisplayNamed(int argc, char** argv) {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--display") == 0 || std::strncmp(argv[i], "--display=", 10) == 0) {
      return true;
    }
  }
  return false;
}

// Whether the words as typed ask for a run nobody watches (--check, --filter), which needs no
// windows: GTK is then not even loaded. The request itself is read once GTK has taken its own
// options out of the words.
bool AsksForUnattendedRun(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
  return pruneway::RunsUnattended(pruneway::ParseArguments(arguments), false);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pruneway;
  posix::ReserveStandardDescriptors();
  // GTK takes its own options out of argv before the program reads its arguments.
  ModuleDesktop gtk;
  if (DisplayNamed(argc, argv) && !AsksForUnattendedRun(argc, argv)) {
    std::string problem;
    gtk = LoadDesktopModule(ProgramFolder(argc > 0 ? argv[0] : nullptr), kGtkModule, &argc, &argv,
                            problem);
    if (gtk.get() == nullptr) std::fprintf(stderr, "pruneway: console mode: %s\n", problem.c_str());
  }
  ProgramInfo info = ReadProgramInfo(argc, argv);
  const CommandLineRequest request = ReadCommandLine(info);
  // GTK's options are gone by now: a request they hid may yet ask for an unattended run.
  const bool unattended = RunsUnattended(request, false);
  const bool windows = gtk.get() != nullptr && !unattended;
  std::unique_ptr<Desktop> console =
      windows ? nullptr : MakeConsoleDesktop(::isatty(STDIN_FILENO) == 1 && !unattended);
  Desktop& desktop = windows ? *gtk.get() : *console;

  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  std::unique_ptr<Folders> folders = MakeNativeFolders();
  std::unique_ptr<CodePages> code_pages = MakeNativeCodePages();
  IniSettings settings(*files);
  Platform platform{*files, *folders, *code_pages, settings, desktop, std::move(info)};
  platform.console.err_is_terminal = ::isatty(STDERR_FILENO) == 1;
  platform.console.interrupts = &posix::InterruptsOfRuns();
  return RunProgram(platform, request);
}
