#include "ui/open_in_vb.h"

#include "platform/failure.h"
#include "platform/platform.h"
#include "ui/vb_path.h"

namespace pruneway {
namespace {

constexpr const char* kNotStarted =
    "Visual Basic could not be started. Use Edit > Find VB Path to choose its executable.";
constexpr const char* kWineNeeded =
    "Visual Basic could not be started: it is a Windows program, and Wine is needed to run it "
    "here. Install Wine, or use Edit > Find VB Path to choose another executable.";

}  // namespace

bool StartVisualBasic(Desktop& desktop, const std::string& vb_path, const std::string& project) {
  try {
    if (vb_path.empty() || vb_path == kVBPathNeverAsked || vb_path == kVBPathDeclined) {
      throw Failure(ErrorNumber::kFileNotFound);
    }
    // Each path one word of the command line: the project always quoted, Visual Basic's own
    // path where it holds a blank, as it usually does ("C:\Program Files\...").
    const std::string program =
        vb_path.find(' ') == std::string::npos ? vb_path : '"' + vb_path + '"';
    ProgramLaunch launch{vb_path, program + " \"" + project + "\"", project};
    launch.windows_program = IsWindowsProgram(vb_path);
    desktop.StartProgram(launch);
    return true;
  } catch (const Failure& failure) {
    desktop.ShowMessage(failure.file() == kWine ? kWineNeeded : kNotStarted, kAppTitle,
                        MessageButtons::kOk);
    return false;
  }
}

}  // namespace pruneway
