/*
 * Puts the whole program together for a test in its own temp folder. Start gathers the members
 * into one Platform along with the command-line info, then builds and loads the main window. files
 * and folders are owned pointers that Start only dereferences, so a test can replace them
 * beforehand.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/run_program.h"
#include "support/memory_settings.h"
#include "support/plain_code_pages.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"
#include "ui/frm_main.h"

namespace pruneway::testing {

// Each name, the last one included, ends with CR LF.
inline const std::string kDefaultKeywordText =
    "Retained\r\nMaxNumberOfThreads\r\nThreadsPerObject\r\nDebugStartup\r\nThreadingModel\r\n";

// The whole program on the scripted desktop, in a folder of its own that holds the keyword
// file unless a test removes it.
class Program {
 public:
  Program() {
    WriteBytes(KeyFilePath(), kDefaultKeywordText);
    settings.values[kVBSetting] = "novb";
  }

  std::string KeyFilePath() const { return folder / "default.prw"; }

  // Loads the main window with the given command-line text.
  frmMain& Start(const std::string& command_line = "") {
    // info is filled again on each Start, with the folder's path and the platform's preferred
    // separator.
    info.command_line = command_line;
    info.folder = folder.path().string();
    info.separator = static_cast<char>(std::filesystem::path::preferred_separator);
    info.version = Version{3, 0, 12};
    // The Platform is built from references to these members, so the Program must outlive it. A
    // second Start replaces both platform and main.
    platform = std::make_unique<Platform>(
        Platform{*files, *folders, code_pages, settings, desktop, info, console});
    const CommandLineRequest request = ReadCommandLine(info);
    main = std::make_unique<frmMain>(*platform, request, request.show_results);
    LoadMainWindow(*platform, *main);
    return *main;
  }

  bool MainEnabled() const {
    const ScriptedWindowState* state = desktop.Find("frmMain");
    return state != nullptr && state->enabled;
  }
  bool Visible(const std::string& form) const {
    const ScriptedWindowState* state = desktop.Find(form);
    return state != nullptr && state->visible;
  }

  // Members are destroyed in reverse order, so main goes first while the desktop that its windows
  // remove themselves from still exists. folder goes last.
  TempFolder folder;
  ScriptedDesktop desktop;
  MemorySettings settings;
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  std::unique_ptr<Folders> folders = MakeNativeFolders();
  PlainCodePages code_pages;
  ProgramInfo info;
  Console console;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<frmMain> main;
};

}  // namespace pruneway::testing
