#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/convert/conversion_run.h"
#include "core/convert/exit_status.h"
#include "platform/failure.h"
#include "platform/platform.h"
#include "ui/cls_open_save.h"
#include "ui/form_host.h"
#include "ui/frm_about.h"
#include "ui/frm_finish.h"
#include "ui/frm_progress.h"
#include "ui/frm_results.h"

namespace pruneway {

const FormDesc& frmMainForm();

// The program's one working window. Loading it runs the start-up sequence; the program ends
// only through CloseMe.
class frmMain final : public WindowEvents, public FormHost {
 public:
  // `request` is what start-up converts, and with which keyword file; `show_results` keeps that
  // run's results on screen until the user closes them, and asks before a group or folder
  // writes. `start_progress` watches start-up's run where no window does (a terminal).
  frmMain(Platform& platform, RunRequest request, bool show_results = false,
          RunProgress* start_progress = nullptr);
  ~frmMain() override;

  // Creates the window, runs the start-up sequence and shows the window unless the program
  // ended meanwhile. The platform's event loop runs after this.
  void Load();
  bool Ended() const { return ended_; }
  // 0 after a normal end or a successful conversion; 1 after a failed command-line conversion
  // or a keyword file that could not be found or rebuilt.
  int ExitStatus() const { return exit_status_; }
  // What start-up's conversion did, once it has run.
  const std::optional<RunResults>& StartRun() const { return start_run_; }

  // The keyword file in use, set by start-up; every conversion reads it.
  std::string KeyFile;

  // FormHost
  Window& MainWindow() override { return *window_; }
  const std::string& VBPath() const override { return vb_path_; }
  void CloseMe() override;

  // WindowEvents
  void OnClick(const std::string& control) noexcept override;
  std::vector<std::string_view> ClickHandlers() const override;
  void OnClose() noexcept override;
  void OnDrop(const DroppedFiles& Data) noexcept override;

  void Form_Load();
  void Form_Unload();
  void Form_OLEDragDrop(const DroppedFiles& Data);
  void cmdBrowseInput_Click();
  void cmdConvert_Click();
  void mnuConvert_Click();
  void mnuExit_Click();
  void mnuRepairPRW_Click();
  void mnuFindVB_Click();
  void mnuAbout_Click();
  void mnuHalvenmoor_Click();
  void mnuPRW_Click();
  void mnuSopport_Click();
  void mnuEmail_Click();

  void StartConvert();
  void FindVBPath();
  std::string MakePRW(bool file_present);
  // Converts and shows the outcome in the results window.
  void Convert(const std::string& Project, bool Backup);
  // Converts what several paths, a group or a folder stand for, once the user agrees to what
  // a group or folder brings; the results list tells what happened.
  void ConvertPaths(const std::vector<std::string>& paths, bool Backup);

 private:
  // Start-up steps.
  void ReadVBPathSetting();

  // The one file-dialog object, shared by the project browse and the Visual Basic path prompt.
  clsOpenSave& Dialog();
  // The text box's one project, as the Convert button and Edit > Convert name it.
  std::string OneProject() const;
  // Whether the text box holds more than one project: several paths, a group or a folder.
  bool StandsForSeveral(const std::vector<std::string>& paths);
  // Asks before a group or folder brings projects the user did not name. True to go on.
  bool AgreeToConvert(const std::vector<std::string>& paths,
                      const std::vector<ProjectEntry>& entries);
  std::vector<ProjectEntry> ListPaths(const std::vector<std::string>& paths);
  // Converts with the progress window watching: events are delivered between the projects, and
  // the main window starts no other run meanwhile.
  RunResults ConvertShowingProgress(std::vector<ProjectEntry> entries, bool Backup);

  Platform& platform_;
  const RunRequest request_;
  const bool show_results_;
  NoRunProgress nobody_;
  RunProgress& start_progress_;
  TextFiles text_;
  // Visual Basic's path, or a marker; the program's other windows read it through FormHost.
  std::string vb_path_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<clsOpenSave> dialog_;
  frmFinish finish_;
  frmResults results_;
  frmAbout about_;
  frmProgress progress_;
  bool ended_ = false;
  // A run is converting: the main window's commands wait, and its close cancels the run.
  bool running_ = false;
  bool close_after_run_ = false;
  // A command-line run that keeps its results on screen: the main window is never shown.
  bool results_only_ = false;
  int exit_status_ = kExitSuccess;
  std::optional<RunResults> start_run_;
};

}  // namespace pruneway
