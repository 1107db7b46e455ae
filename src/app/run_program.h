#pragma once

#include "cli/command_line_request.h"
#include "platform/platform.h"
#include "ui/frm_main.h"

namespace pruneway {

// Loads the main window, whose start-up may convert what its request names, and reports that
// run on the console.
void LoadMainWindow(Platform& platform, frmMain& main_window);

// Whether nobody watches the run: --check and --filter always, and a conversion of named
// projects by a program that runs in a console. Such a run shows no window and no dialog, and
// answers start-up's questions itself.
bool RunsUnattended(const CommandLineRequest& request, bool console_program);

// The console companion's reading of a request: scripts run it, and a script whose list of
// projects came out empty must not find itself waiting on a window. A switch with no path is a
// usage error there; only a command line with nothing on it opens the main window.
CommandLineRequest ForConsoleCompanion(CommandLineRequest request);

// The whole program after the platform is set up, for the command line the entry point read:
// help, version and usage errors are answered at once, a check and a filter run on their own,
// anything else loads the main window, whose start-up may convert what the command line names.
// Returns the exit status.
int RunProgram(Platform& platform, CommandLineRequest request);

}  // namespace pruneway
