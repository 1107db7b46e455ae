#include <gtest/gtest.h>

#include "platform/build_info.h"
#include "support/case_name.h"
#include "support/program.h"

namespace pruneway::testing {
namespace {

// A started program with a project ready to convert from the main window.
struct Converting : Program {
  Converting() {
    Start();
    WriteBytes(folder / "App.vbp", "Retained=0\r\nName=A\r\n");
    desktop.Type("frmMain", "txtInput", folder / "App.vbp");
  }
  void ConvertNow() { ASSERT_TRUE(desktop.Click("frmMain", "cmdConvert")); }
};

TEST(ResultsWindow, LifecycleAcrossConversionsOkAndCloseBox) {
  Converting program;

  program.ConvertNow();
  EXPECT_TRUE(program.Visible("frmFinish"));
  EXPECT_FALSE(program.MainEnabled());
  EXPECT_EQ(program.desktop.Text("frmFinish", "lblPRW"), SuccessText());
  EXPECT_TRUE(program.desktop.ControlVisible("frmFinish", "lblVB"));
  EXPECT_EQ(program.desktop.focused(), "frmFinish");
  EXPECT_FALSE(program.desktop.Click("frmMain", "cmdConvert"));  // the main window takes no input

  ASSERT_TRUE(program.desktop.Click("frmFinish", "cmdOK"));
  EXPECT_FALSE(program.Visible("frmFinish"));
  EXPECT_TRUE(program.MainEnabled());
  EXPECT_EQ(program.desktop.focused(), "frmMain");

  // Shown again, not created again: the main window stays enabled.
  program.ConvertNow();
  EXPECT_TRUE(program.Visible("frmFinish"));
  EXPECT_TRUE(program.MainEnabled());
  EXPECT_EQ(program.desktop.created("frmFinish"), 1);

  // The close box destroys it; the next conversion creates it and disables the main window.
  ASSERT_TRUE(program.desktop.CloseBox("frmFinish"));
  EXPECT_EQ(program.desktop.Find("frmFinish"), nullptr);
  EXPECT_TRUE(program.MainEnabled());
  std::filesystem::remove(program.folder / "App.vbp");
  program.desktop.Click("frmMain", "mnuConvert");
  EXPECT_EQ(program.desktop.created("frmFinish"), 2);
  EXPECT_FALSE(program.MainEnabled());
  EXPECT_FALSE(program.desktop.ControlVisible("frmFinish", "lblVB"));
}

TEST(ResultsWindow, EnterAndEscapeBothActAsOk) {
  for (const bool enter : {true, false}) {
    SCOPED_TRACE(enter ? "Enter" : "Esc");
    Converting program;
    program.ConvertNow();
    ASSERT_TRUE(enter ? program.desktop.PressEnter("frmFinish")
                      : program.desktop.PressEscape("frmFinish"));
    EXPECT_FALSE(program.Visible("frmFinish"));
    EXPECT_TRUE(program.MainEnabled());
  }
}

TEST(ResultsWindow, LaunchPassesTheProjectAsOneQuotedArgumentAndEnds) {
  Converting program;
  program.main.reset();
  program.settings.values[kVBSetting] = "C:\\Program Files\\VB98\\VB6.EXE";
  program.Start();
  const std::string project = program.folder / "My App.vbp";
  WriteBytes(project, "Name=A\r\n");
  program.desktop.Type("frmMain", "txtInput", project);
  program.ConvertNow();

  ASSERT_TRUE(program.desktop.Click("frmFinish", "lblVB"));

  ASSERT_EQ(program.desktop.launches.size(), 1u);
  const ProgramLaunch& launch = program.desktop.launches[0];
  EXPECT_EQ(launch.executable, "C:\\Program Files\\VB98\\VB6.EXE");
  // A Visual Basic path with a blank is quoted too, or it would reach the child as two words.
  EXPECT_EQ(launch.command_line, "\"C:\\Program Files\\VB98\\VB6.EXE\" \"" + project + "\"");
  EXPECT_EQ(launch.argument, project);
  EXPECT_TRUE(program.main->Ended());
  EXPECT_FALSE(program.Visible("frmFinish"));
  EXPECT_FALSE(program.Visible("frmMain"));
}

const std::string kNotStarted =
    "Visual Basic could not be started. Use Edit > Find VB Path to choose its executable.";
const std::string kWineNeeded =
    "Visual Basic could not be started: it is a Windows program, and Wine is needed to run it "
    "here. Install Wine, or use Edit > Find VB Path to choose another executable.";

// The message sends the user to Edit > Find VB Path, so the program stays open for it.
TEST(ResultsWindow, LaunchThatCannotStartIsExplainedAndTheProgramStays) {
  struct Case {
    const char* vb_path;
    std::optional<Failure> start_failure;
    const std::string& message;
  };
  const Failure no_wine = Failure(ErrorNumber::kFileNotFound).About(std::string(kWine));
  for (const Case& c :
       {Case{"novb", std::nullopt, kNotStarted}, Case{"none", std::nullopt, kNotStarted},
        Case{"C:\\gone.exe", Failure(ErrorNumber::kFileNotFound), kNotStarted},
        Case{"/opt/vb98/VB6.EXE", no_wine, kWineNeeded}}) {
    SCOPED_TRACE(c.vb_path);
    Program program;
    program.settings.values[kVBSetting] = c.vb_path;
    if (std::string(c.vb_path) == "none") {
      program.desktop.OnNextDialog(
          [](FileDialogKind, const FileDialogRequest&) { return std::nullopt; });
    }
    if (c.start_failure) program.desktop.FailStarts(*c.start_failure);
    program.Start();
    WriteBytes(program.folder / "App.vbp", "Name=A\r\n");
    program.desktop.Type("frmMain", "txtInput", program.folder / "App.vbp");
    program.desktop.Click("frmMain", "cmdConvert");
    ASSERT_TRUE(program.desktop.Click("frmFinish", "lblVB"));

    EXPECT_TRUE(program.desktop.launches.empty());
    EXPECT_EQ(program.desktop.messages.back().text, c.message);
    EXPECT_FALSE(program.main->Ended());
    EXPECT_TRUE(program.Visible("frmFinish"));
    ASSERT_TRUE(program.desktop.Click("frmFinish", "cmdOK"));
    program.desktop.OnNextDialog(
        [](FileDialogKind, const FileDialogRequest&) { return std::nullopt; });
    EXPECT_TRUE(program.desktop.Click("frmMain", "mnuFindVB"));
  }
}

// Started from a file manager, the results window was all there was: a launch that fails shows
// the main window, where the advice can be followed, and OK no longer ends the program.
TEST(ResultsWindow, LaunchThatCannotStartAfterShowResultsOpensTheMainWindow) {
  Program program;
  const std::string project = program.folder / "App.vbp";
  WriteBytes(project, "Name=A\r\n");
  frmMain& main = program.Start("--show-results \"" + project + "\"");
  ASSERT_FALSE(program.Visible("frmMain"));
  ASSERT_TRUE(program.desktop.Click("frmFinish", "lblVB"));
  EXPECT_EQ(program.desktop.messages.back().text, kNotStarted);
  EXPECT_TRUE(program.Visible("frmMain"));
  ASSERT_TRUE(program.desktop.Click("frmFinish", "cmdOK"));
  EXPECT_FALSE(main.Ended());
  EXPECT_TRUE(program.MainEnabled());
}

// VB6 itself runs under Wine where the system is not Windows: the desktop is told which paths
// name a Windows program.
TEST(ResultsWindow, LaunchSaysWhetherVisualBasicIsAWindowsProgram) {
  for (const auto& [vb_path, windows] :
       {std::pair{"C:\\VB98\\VB6.EXE", true}, std::pair{"/opt/vb98/vb6.exe", true},
        std::pair{"/opt/vb98/Vb6.Exe", true}, std::pair{"/usr/local/bin/vb6", false},
        std::pair{"/opt/exe", false}}) {
    SCOPED_TRACE(vb_path);
    Converting program;
    program.main.reset();
    program.settings.values[kVBSetting] = vb_path;
    program.Start();
    program.desktop.Type("frmMain", "txtInput", program.folder / "App.vbp");
    program.ConvertNow();
    ASSERT_TRUE(program.desktop.Click("frmFinish", "lblVB"));
    ASSERT_EQ(program.desktop.launches.size(), 1u);
    EXPECT_EQ(program.desktop.launches[0].windows_program, windows);
    EXPECT_TRUE(program.main->Ended());
  }
}

TEST(AboutWindow, ShowsTheVersionAndDisablesTheMainWindowUntilClosed) {
  Program program;
  program.Start();
  ASSERT_TRUE(program.desktop.Click("frmMain", "mnuAbout"));
  EXPECT_TRUE(program.Visible("frmAbout"));
  EXPECT_FALSE(program.MainEnabled());
  EXPECT_EQ(program.desktop.Text("frmAbout", "lblVersion"), "Program Version: 3.0.12");
  // The site is shown without its scheme.
  EXPECT_EQ("https://" + program.desktop.Text("frmAbout", "lblHalvenmoor"), build::kMakerSite);
  EXPECT_EQ(program.desktop.Text("frmAbout", "Label1"), build::kAuthorMail);
  // The licence the packages ship.
  EXPECT_NE(program.desktop.Text("frmAbout", "lblAbout").find("MIT License"), std::string::npos);

  EXPECT_FALSE(program.desktop.PressEscape("frmAbout"));  // Esc does not close it
  ASSERT_TRUE(program.desktop.Click("frmAbout", "Label1"));
  EXPECT_TRUE(program.Visible("frmAbout"));
  EXPECT_FALSE(program.MainEnabled());

  ASSERT_TRUE(program.desktop.Click("frmAbout", "cmdOK"));
  EXPECT_EQ(program.desktop.Find("frmAbout"), nullptr);
  EXPECT_TRUE(program.MainEnabled());

  ASSERT_TRUE(program.desktop.Click("frmMain", "mnuAbout"));
  EXPECT_EQ(program.desktop.created("frmAbout"), 2);
  ASSERT_TRUE(program.desktop.CloseBox("frmAbout"));
  EXPECT_EQ(program.desktop.Find("frmAbout"), nullptr);
  EXPECT_TRUE(program.MainEnabled());
}

// A results window shown a second time leaves the main window enabled, so About can open over
// it; the results window's OK then enables the main window under the About window, and About
// shows the existing window without loading it again.
TEST(AboutWindow, ReopenedWhileTheResultsWindowEnabledTheMainWindow) {
  Converting program;
  program.ConvertNow();
  ASSERT_TRUE(program.desktop.Click("frmFinish", "cmdOK"));
  program.ConvertNow();
  ASSERT_TRUE(program.desktop.Click("frmMain", "mnuAbout"));
  EXPECT_FALSE(program.MainEnabled());

  ASSERT_TRUE(program.desktop.Click("frmFinish", "cmdOK"));
  EXPECT_TRUE(program.MainEnabled());
  ASSERT_TRUE(program.desktop.Click("frmMain", "mnuAbout"));
  EXPECT_EQ(program.desktop.created("frmAbout"), 1);
  EXPECT_TRUE(program.Visible("frmAbout"));
  EXPECT_TRUE(program.MainEnabled());
}

TEST(AboutWindow, VersionTextIsNotPadded) {
  EXPECT_EQ(VersionText({3, 0, 12}), "Program Version: 3.0.12");
  EXPECT_EQ(VersionText({1, 20, 6}), "Program Version: 1.20.6");
}

// ---- Where the results and About windows appear: the same arithmetic on every desktop.

struct PlacementCase {
  std::string name;
  std::optional<ScreenRect> owner;
  int width;
  int height;
  int left;
  int top;
};
void PrintTo(const PlacementCase& c, std::ostream* out) {
  *out << c.name;
}

// A 1024 × 768 screen with a 30-pixel panel at its top.
const ScreenRect kWorkArea{0, 30, 1024, 738};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, CentredOverTheOwnerOrTheScreenAndKeptOnIt) {
  const PlacementCase& c = GetParam();
  const ScreenRect placed = CentredPlacement(c.width, c.height, c.owner, kWorkArea);
  EXPECT_EQ(placed.left, c.left);
  EXPECT_EQ(placed.top, c.top);
  EXPECT_EQ(placed.width, c.width);
  EXPECT_EQ(placed.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        PlacementCase{"OverTheOwner", ScreenRect{300, 200, 300, 120}, 220, 300, 340, 110},
        PlacementCase{"OwnerHiddenOverTheScreen", std::nullopt, 220, 300, 402, 249},
        PlacementCase{"OwnerAtTheRightEdge", ScreenRect{900, 400, 300, 120}, 220, 300, 804, 310},
        PlacementCase{"OwnerUnderThePanel", ScreenRect{0, 0, 300, 120}, 220, 300, 40, 30},
        PlacementCase{"LargerThanTheScreen", ScreenRect{100, 100, 300, 120}, 1100, 800, 0, 30}),
    CaseName());

}  // namespace
}  // namespace pruneway::testing
