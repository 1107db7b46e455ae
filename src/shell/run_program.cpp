/*
 * Turns the parsed command line into one path through the program and returns its exit status.
 * Help and version print their text and give 0, and a usage error gives 2. A check lists what
 * conversion would remove, and a conversion hands over to the main window and the desktop's event
 * loop. Output goes to an attached console, or else into a message box.
 */
#include "shell/run_program.h"

#include <sstream>

#include "cli/check_projects.h"
#include "cli/command_line_request.h"
#include "cli/usage.h"
#include "conversion/keyword_file.h"
#include "shell/frm_main.h"

namespace pruneway {
namespace {

constexpr int kUsageErrorStatus = 2;

// To the console where there is one, else in a message box.
void Tell(Platform& platform, std::ostream& stream, const std::string& text) {
  if (platform.console.attached) {
    stream << text << std::flush;
  } else {
    platform.desktop.ShowMessage(text, kAppTitle, MessageButtons::kOk);
  }
}

// Lists what converting the projects would remove, and changes nothing.
int RunCheck(Platform& platform, const CommandLineRequest& request) {
  TextChannels channels(platform.files);
  std::ostringstream report;
  // Without a console, the check writes into a string that is shown as one message box once it has
  // finished.
  std::ostream& out = platform.console.attached ? platform.console.Out() : report;
  const int status = CheckProjects(
      channels, platform.folders, KeywordFilePath(platform.info), request.paths,
      platform.info.separator, GroupEncoding(platform.code_pages, request.group_code_page), out);
  if (!platform.console.attached) {
    platform.desktop.ShowMessage(report.str(), kAppTitle, MessageButtons::kOk);
  }
  return status;
}

}  // namespace

int RunProgram(Platform& platform) {
  CommandLineRequest request = ReadCommandLine(platform.info);
  // An unreadable group code page becomes a usage error here, so it takes the same path as any
  // command-line mistake and ends with status 2.
  if (request.group_code_page && !platform.code_pages.CanRead(*request.group_code_page)) {
    request.action = CommandLineAction::kUsageError;
    request.problem = "unknown group encoding 'cp" + std::to_string(*request.group_code_page) + "'";
  }
  switch (request.action) {
    case CommandLineAction::kHelp:
      Tell(platform, platform.console.Out(), HelpText(request.windows_spellings));
      return 0;
    case CommandLineAction::kVersion:
      Tell(platform, platform.console.Out(), VersionLine(platform.info.version));
      return 0;
    case CommandLineAction::kUsageError:
      Tell(platform, platform.console.Err(),
           "pruneway: " + request.problem + "\n" + UsageLine() +
               "\nTry 'pruneway --help' for more information.\n");
      return kUsageErrorStatus;
    case CommandLineAction::kCheck:
      return RunCheck(platform, request);
    case CommandLineAction::kConvert:
      // Only kConvert leaves the switch; every other action has already returned.
      break;
  }
  frmMain main_window(platform);
  main_window.Load();
  // If Load already ended the program, for instance after a command-line run finished, the event
  // loop is skipped and its status counts as 0.
  const int desktop_status = main_window.Ended() ? 0 : platform.desktop.Run();
  // A nonzero status from the event loop wins; otherwise the status the main window set while
  // converting is returned.
  return desktop_status != 0 ? desktop_status : main_window.ExitStatus();
}

}  // namespace pruneway
