/*
 * RunProgram hands the request to Dispatch, which turns an unreadable group code page into a usage
 * error and then chooses by action. Help, version and usage errors are answered through Tell. A
 * check and a filter run on their own, while a conversion builds the main window with a terminal
 * progress and lets the desktop run it. Once Dispatch returns, an attached console whose output
 * failed turns a success into a failure. The entry points call RunsUnattended and
 * ForConsoleCompanion before the platform is built, to choose a desktop.
 */
#include "app/run_program.h"

#include <optional>
#include <utility>

#include "app/standard_stream_files.h"
#include "cli/check_report.h"
#include "cli/conversion_report.h"
#include "cli/terminal_progress.h"
#include "cli/usage.h"
#include "core/convert/check_run.h"
#include "core/convert/exit_status.h"
#include "core/convert/filter_text.h"
#include "core/convert/report_line.h"
#include "core/keywords/keyword_file.h"
#include "ui/frm_main.h"
#include "ui/key_file_start.h"

namespace pruneway {
namespace {

// To the console where there is one, else in a message box.
void Tell(Platform& platform, std::ostream& stream, const std::string& text) {
  // Without a console, the text goes to a message box under the program's title, and `stream` is
  // not used.
  if (platform.console.attached) {
    stream << text << std::flush;
  } else {
    platform.desktop.ShowMessage(text, kAppTitle, MessageButtons::kOk);
  }
}

// Lists what converting the projects would remove, and changes nothing but a keyword file
// that start-up had to rebuild.
int RunCheck(Platform& platform, const CommandLineRequest& request) {
  TextFiles text(platform.files);
  std::string KeyFile;
  // Rebuilding the keyword file ends the run with a failure before any project is checked. kEnd
  // also fails, with no message here.
  switch (StartWithKeyFile(platform, text, request.keyword_file, KeyFile)) {
    case KeyFileStart::kFound:
      break;
    case KeyFileStart::kRebuilt:
      platform.desktop.ShowMessage(
          "The projects were not checked, because the keyword file had to be rebuilt first. "
          "Run the command again to check them.",
          kAppTitle, MessageButtons::kOk);
      return kExitFailure;
    case KeyFileStart::kEnd:
      return kExitFailure;
  }
  const char separator = platform.info.separator;
  NoRunProgress nobody;
  const CheckResults results =
      CheckAll(text, KeyFile,
               ListProjects(request.paths, platform.folders, text, separator,
                            GroupEncoding(platform.code_pages, request.group_code_page)),
               nobody);
  return ReportCheck(results, separator, platform.console.Out());
}

// Writes the project read on stdin to stdout without its keyword lines. Reads no file but the
// keyword file, writes none, asks nothing and repairs nothing.
int RunFilter(Platform& platform, const CommandLineRequest& request) {
  StandardStreamFiles streams(platform.files);
  TextFiles text(streams);
  // A keyword file named in the request comes first. No start-up runs here, so unlike a check,
  // nothing is rebuilt.
  const std::string key_file =
      request.keyword_file.value_or(KeywordFileInUse(platform.files, platform.info));
  // A Failure thrown while reading the keywords or filtering is caught by FailureOf and reported
  // as one line on stderr.
  const std::optional<Failure> failure = FailureOf([&] {
    const LinePrefixes keywords(ReadKeywords(text, key_file));
    FilterText(text, keywords, StandardStreamFiles::kInputName, StandardStreamFiles::kOutputName);
  });
  if (!failure) return kExitSuccess;
  platform.console.Err() << "pruneway: "
                         << ShownPath(FailureSummary(*failure, std::string()),
                                      platform.info.separator)
                         << '\n'
                         << std::flush;
  return kExitFailure;
}

// Runs what the request asks for; returns the exit status.
int Dispatch(Platform& platform, CommandLineRequest request) {
  // This runs before the switch, so an unknown code page is a usage error whatever the action,
  // even help.
  if (request.group_code_page && !platform.code_pages.CanRead(*request.group_code_page)) {
    request.action = CommandLineAction::kUsageError;
    request.problem = "unknown group encoding 'cp" + std::to_string(*request.group_code_page) + "'";
  }
  switch (request.action) {
    case CommandLineAction::kHelp:
      Tell(platform, platform.console.Out(), HelpText(request.windows_spellings));
      return kExitSuccess;
    case CommandLineAction::kVersion:
      Tell(platform, platform.console.Out(), VersionLine(platform.info.version));
      return kExitSuccess;
    case CommandLineAction::kUsageError:
      Tell(platform, platform.console.Err(),
           "pruneway: " + request.problem + "\n" + UsageLine() +
               "\nTry 'pruneway --help' for more information.\n");
      return kExitUsage;
    case CommandLineAction::kCheck:
      return RunCheck(platform, request);
    case CommandLineAction::kFilter:
      return RunFilter(platform, request);
    case CommandLineAction::kConvert:
      break;
  }
  // Only kConvert reaches this point.
  TerminalProgress terminal(platform.console, platform.info.separator);
  frmMain main_window(platform, request, request.show_results, &terminal);
  LoadMainWindow(platform, main_window);
  // Load may already have ended the window after a start-up run. Otherwise a desktop that cannot
  // show windows has nothing to offer, so the missing project is reported as a usage error.
  if (!main_window.Ended() && !platform.desktop.CanShowWindows()) {
    // The window to work in cannot be shown: what the run lacks is a project to convert.
    platform.console.Err() << UsageLine() << '\n' << std::flush;
    return kExitUsage;
  }
  // A failing desktop status wins over the window's own status.
  const int desktop_status = main_window.Ended() ? kExitSuccess : platform.desktop.Run();
  return desktop_status != kExitSuccess ? desktop_status : main_window.ExitStatus();
}

}  // namespace

void LoadMainWindow(Platform& platform, frmMain& main_window) {
  main_window.Load();
  // StartRun is read only after Load, where start-up may have converted. No run means nothing to
  // report.
  if (main_window.StartRun()) {
    ReportConversion(*main_window.StartRun(), platform.desktop.CanShowWindows(),
                     platform.console.Out(), platform.console.Err());
  }
}

bool RunsUnattended(const CommandLineRequest& request, bool console_program) {
  switch (request.action) {
    case CommandLineAction::kCheck:
    case CommandLineAction::kFilter:
      return true;
    case CommandLineAction::kConvert:
      // For example, the console program with no paths returns false, so the main window may open.
      return console_program && !request.paths.empty();
    default:
      return false;
  }
}

CommandLineRequest ForConsoleCompanion(CommandLineRequest request) {
  // An empty first_option means the command line held nothing, which still opens the main window.
  // For example, "-x" alone becomes the problem "-x needs a project, a group or a folder".
  if (request.action == CommandLineAction::kConvert && request.paths.empty() &&
      !request.first_option.empty()) {
    request.action = CommandLineAction::kUsageError;
    request.problem = request.first_option + " needs a project, a group or a folder";
  }
  return request;
}

int RunProgram(Platform& platform, CommandLineRequest request) {
  const int status = Dispatch(platform, std::move(request));
  // Without a console there is no output stream whose failure could be checked.
  if (!platform.console.attached) return status;
  // A report that did not reach its reader (a full disk, a closed output) is a failure.
  const std::string failure = platform.console.OutFailure();
  if (failure.empty()) return status;
  platform.console.Err() << "pruneway: the output could not be written: " << failure << '\n'
                         << std::flush;
  // A status that already failed is kept; only a success becomes kExitFailure.
  return status == kExitSuccess ? kExitFailure : status;
}

}  // namespace pruneway
