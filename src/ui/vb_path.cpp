/*
 * Keeps the Visual Basic executable's path in the settings under one application, section and key.
 * Reading defaults to the never-asked marker. Asking goes through the open dialog and records
 * either the chosen file or the declined marker.
 */
#include "ui/vb_path.h"

#include "base/path_text.h"
#include "platform/platform.h"

namespace pruneway {
namespace {

constexpr const char* kApplication = "PRW";
constexpr const char* kSection = "Program";
constexpr const char* kKey = "VB";

}  // namespace

std::string ReadVBPath(Settings& settings) {
  return settings.Read(kApplication, kSection, kKey, kVBPathNeverAsked);
}

void AskForVBPath(Desktop& desktop, Settings& settings, clsOpenSave& dialog, std::string& VBPath) {
  try {
    desktop.ShowMessage(
        "Please find the path to your copy of Visual Basic. If you do not have a copy of Visual "
        "Basic or do not want to specify it, click cancel on the next screen.",
        kAppTitle, MessageButtons::kOk);
    dialog.SetFileName("");
    dialog.SetDefaultExt("*.exe");
    dialog.SetDialogTitle("Visual Basic Path");
    dialog.SetFilter("Visual Basic Path (*.exe)|*.exe*");
    dialog.ShowOpen();

    const std::string& chosen = dialog.FileName();
    // An empty name, the dialog's cancel marker, or a name shorter than two characters counts as a
    // decline.
    if (chosen.empty() || chosen == clsOpenSave::kOpenCancelled || chosen.size() < 2) {
      settings.Write(kApplication, kSection, kKey, kVBPathDeclined);
    } else {
      VBPath = chosen;
      settings.Write(kApplication, kSection, kKey, VBPath);
    }
  } catch (...) {
    desktop.ShowMessage("There was an error trying to set the VB Path", kAppTitle,
                        MessageButtons::kOk);
  }
}

// Only the extension decides, in any letter case: "VB6.EXE" counts, and a path without ".exe" does
// not.
bool IsWindowsProgram(std::string_view path) {
  return EndsWithIgnoringCase(path, ".exe");
}

}  // namespace pruneway
