/*
 * Drives the whole program through Program and its ScriptedDesktop to check the main window. It
 * covers browsing with the shared file dialog, converting from the button, the menu or Enter, the
 * typing limit, dropped files, the repair, exit and close-box paths, and the web and mail targets
 * of the menus. Dialogs and message boxes are answered by callbacks queued before the click that
 * raises them. Results are read back from the desktop's recorded texts, messages, targets and
 * window states.
 */
#include <gtest/gtest.h>

#include "platform/build_info.h"
#include "support/case_name.h"
#include "support/program.h"

namespace pruneway::testing {
namespace {

using namespace std::string_literals;

// Shown when the Convert button finds no file at the typed name.
const std::string kNotFound =
    "The filename could not be found. Please check the filename and try again.";

TEST(MainWindow, BrowseFillsTheTextBoxAndCancelLeavesIt) {
  Program program;
  program.Start();
  const std::string chosen = program.folder / "App.vbp";
  program.desktop.OnNextDialog([&](FileDialogKind, const FileDialogRequest& request) {
    EXPECT_EQ(request.title, "Visual Basic 6 Project Filename");
    EXPECT_EQ(request.default_ext, "*.vbp");
    EXPECT_EQ(request.filter, "VB Project (*.vbp)\0*.vbp*\0VB Group (*.vbg)\0*.vbg*\0\0"s);
    // The browse allows several files; the Find VB path prompt below is checked for not carrying
    // this flag.
    EXPECT_EQ(request.flags, kAllowMultiSelect | kExplorerStyle);
    return Choose(request, chosen);
  });
  program.desktop.Click("frmMain", "cmdBrowseInput");
  EXPECT_EQ(program.desktop.Text("frmMain", "txtInput"), chosen);
  // Focus returns to the main window once the dialog closes.
  EXPECT_EQ(program.desktop.focused(), "frmMain");

  // The next browse offers the last choice; a cancel changes nothing.
  program.desktop.OnNextDialog([&](FileDialogKind, const FileDialogRequest& request) {
    EXPECT_EQ(request.file_name, chosen);
    return std::nullopt;
  });
  program.desktop.Click("frmMain", "cmdBrowseInput");
  EXPECT_EQ(program.desktop.Text("frmMain", "txtInput"), chosen);
  EXPECT_TRUE(program.desktop.messages.empty());

  // Several files come into the box each in quotes, as the Windows dialog writes them.
  const std::string group = program.folder / "All.vbg";
  program.desktop.OnNextDialog([&](FileDialogKind, const FileDialogRequest& request) {
    return ChooseSeveral(request, {chosen, group});
  });
  program.desktop.Click("frmMain", "cmdBrowseInput");
  EXPECT_EQ(program.desktop.Text("frmMain", "txtInput"), '"' + chosen + "\" \"" + group + '"');

  // The Visual Basic path prompt, which shares the dialog object, still picks one file.
  program.desktop.OnNextDialog([&](FileDialogKind, const FileDialogRequest& request) {
    // The prompt uses single selection and the 260-character buffer, although the browse just
    // before it used the same dialog object with multi-select.
    EXPECT_EQ(request.flags & kAllowMultiSelect, 0);
    EXPECT_EQ(request.max_file_size, 260);
    return std::nullopt;
  });
  program.desktop.Click("frmMain", "mnuFindVB");
}

TEST(MainWindow, BrowseFailureIsReportedWithItsNumber) {
  Program program;
  program.Start();
  program.desktop.OnNextDialog([&](FileDialogKind, const FileDialogRequest& request) {
    return Choose(request, std::string(40000, 'x'));  // more than the dialog had room for
  });
  program.desktop.Click("frmMain", "cmdBrowseInput");
  // The long answer itself is taken into the box without any message.
  ASSERT_TRUE(program.desktop.messages.empty());
  // The next browse starts from a name longer than the buffer allows.
  program.desktop.Click("frmMain", "cmdBrowseInput");
  // Only the next browse fails: the stored 40000-character name is longer than the buffer, and the
  // handler reports it with the module name and error number 5.
  ASSERT_EQ(program.desktop.messages.size(), 1u);
  EXPECT_EQ(program.desktop.messages[0].text,
            "There was an error in module: BrowseInput. Error code: 5");
}

TEST(MainWindow, ConvertButtonChecksTheFileFirstButTheMenuDoesNot) {
  Program program;
  program.Start();

  program.desktop.Click("frmMain", "cmdConvert");  // empty text box
  ASSERT_EQ(program.desktop.messages.size(), 1u);
  EXPECT_EQ(program.desktop.messages[0].text, kNotFound);
  // The empty box stops the conversion before any results window exists.
  EXPECT_EQ(program.desktop.Find("frmFinish"), nullptr);

  program.desktop.Click("frmMain", "mnuConvert");
  // The menu skips the file check, so the results window opens with the failure text and hides
  // lblVB.
  EXPECT_TRUE(program.Visible("frmFinish"));
  EXPECT_EQ(program.desktop.Text("frmFinish", "lblPRW").rfind("There was an error converting", 0),
            0u);
  EXPECT_FALSE(program.desktop.ControlVisible("frmFinish", "lblVB"));
}

TEST(MainWindow, TickedBackupAndEnterConvert) {
  Program program;
  program.Start();
  WriteBytes(program.folder / "App.vbp", "Type=Exe\r\nRetained=0\r\n");
  program.desktop.Type("frmMain", "txtInput", program.folder / "App.vbp");
  program.desktop.Tick("frmMain", "chkMakeBackup", true);

  // Enter starts the conversion just as the Convert button does.
  ASSERT_TRUE(program.desktop.PressEnter("frmMain"));

  // The conversion drops the Retained=0 line; with the backup ticked, App.bak keeps the original
  // bytes.
  EXPECT_EQ(ReadBytes(program.folder / "App.vbp"), "Type=Exe\r\n");
  EXPECT_EQ(ReadBytes(program.folder / "App.bak"), "Type=Exe\r\nRetained=0\r\n");
  // After a successful conversion lblVB is shown, unlike after the failed one in the test above.
  EXPECT_TRUE(program.desktop.ControlVisible("frmFinish", "lblVB"));
}

TEST(MainWindow, TypingStopsAt127Characters) {
  Program program;
  program.Start();
  program.desktop.Type("frmMain", "txtInput", std::string(200, 'a'));
  // Characters past the 127th are dropped rather than the whole entry.
  EXPECT_EQ(program.desktop.Text("frmMain", "txtInput").size(), 127u);
}

TEST(MainWindow, RepairAndExitMenus) {
  Program program;
  frmMain& main = program.Start();
  program.desktop.Click("frmMain", "mnuConvert");  // fails: a window's conversion is no status
  program.desktop.Click("frmFinish", "cmdOK");
  // Queues a No for the question that mnuRepairPRW raises; its title is checked next.
  program.desktop.AnswerNext(MessageAnswer::kNo);
  program.desktop.Click("frmMain", "mnuRepairPRW");
  EXPECT_EQ(program.desktop.messages.back().title, "Rebuild Pruneway File");
  EXPECT_FALSE(main.Ended());

  program.desktop.Click("frmMain", "mnuExit");
  EXPECT_TRUE(main.Ended());
  EXPECT_FALSE(program.Visible("frmMain"));
  EXPECT_EQ(main.ExitStatus(), 0);
}

TEST(MainWindow, CloseBoxEndsTheProgram) {
  Program program;
  frmMain& main = program.Start();
  program.desktop.CloseBox("frmMain");
  EXPECT_TRUE(main.Ended());
  // The close box also asks the desktop to quit.
  EXPECT_TRUE(program.desktop.quit);
}

TEST(MainWindow, CloseBoxOfTheDisabledWindowIsIgnored) {
  Program program;
  frmMain& main = program.Start();
  // The About window disables the main window, and the main window's close box does nothing until
  // About is dismissed.
  ASSERT_TRUE(program.desktop.Click("frmMain", "mnuAbout"));
  EXPECT_FALSE(program.desktop.CloseBox("frmMain"));
  EXPECT_FALSE(main.Ended());
  ASSERT_TRUE(program.desktop.Click("frmAbout", "cmdOK"));
  EXPECT_TRUE(program.desktop.CloseBox("frmMain"));
  EXPECT_TRUE(main.Ended());
}

// Screen readers name the text box after the label before it (a backend links the two).
TEST(MainWindow, TextBoxIsNamedByTheLabelBeforeIt) {
  const FormDesc& form = frmMainForm();
  // Only txtInput has a label; the label itself, the buttons and the check box have none.
  EXPECT_EQ(form.LabelOf("txtInput"), form.Find("lblInput"));
  for (const char* control : {"lblInput", "cmdBrowseInput", "chkMakeBackup", "cmdConvert"}) {
    EXPECT_EQ(form.LabelOf(control), nullptr) << control;
  }
}

// ---- Files dropped onto the main window.

TEST(MainWindow, DroppedFileFillsTheTextBoxAndLeavesTheConversionToTheUser) {
  Program program;
  program.Start();
  const std::string project = program.folder / "App.vbp";
  WriteBytes(project, "Retained=0\r\n");
  // 1 + 200 + 10 gives 211 characters, past the 127 that typing allows, so a drop is not held to
  // that limit.
  const std::string long_path = "/" + std::string(200, 'p') + "/Other.vbp";  // longer than typing

  ASSERT_TRUE(program.desktop.Drop("frmMain", {project, long_path}));
  EXPECT_EQ(program.desktop.Text("frmMain", "txtInput"),
            '"' + project + "\" \"" + long_path + '"');  // several, each in quotes
  // Dropping only fills the box: no results window opens and the project file is unchanged.
  EXPECT_EQ(program.desktop.Find("frmFinish"), nullptr);
  EXPECT_EQ(ReadBytes(project), "Retained=0\r\n");

  ASSERT_TRUE(program.desktop.Drop("frmMain", {long_path}));
  EXPECT_EQ(program.desktop.Text("frmMain", "txtInput"), long_path);  // taken whole
  // An empty drop is accepted but leaves the text as it was.
  ASSERT_TRUE(program.desktop.Drop("frmMain", {}));
  EXPECT_EQ(program.desktop.Text("frmMain", "txtInput"), long_path);
  EXPECT_TRUE(program.desktop.messages.empty());
}

TEST(MainWindow, OnlyTheEnabledMainWindowTakesFiles) {
  Program program;
  program.Start();
  ASSERT_TRUE(program.desktop.Click("frmMain", "mnuAbout"));
  // With About open, neither About nor the disabled main window takes the drop, and Drop returns
  // false.
  EXPECT_FALSE(program.desktop.Drop("frmAbout", {"/Work/App.vbp"}));
  EXPECT_FALSE(program.desktop.Drop("frmMain", {"/Work/App.vbp"}));
  EXPECT_EQ(program.desktop.Text("frmMain", "txtInput"), "");
}

TEST(MainWindow, DroppedNameThatCannotBeHandedOverIsReported) {
  Program program;
  program.Start();
  program.desktop.Type("frmMain", "txtInput", "typed.vbp");
  // A nullopt entry is a dropped name the desktop cannot hand over; it raises run-time error 52
  // and keeps the typed text.
  ASSERT_TRUE(program.desktop.Drop("frmMain", {std::nullopt}));
  ASSERT_EQ(program.desktop.messages.size(), 1u);
  EXPECT_EQ(program.desktop.messages[0].text.rfind("Run-time error '52':", 0), 0u);
  EXPECT_EQ(program.desktop.Text("frmMain", "txtInput"), "typed.vbp");
}

const std::string kSite = build::kMakerSite;
// Mail items open a mailto: target built from the author's address.
const std::string kMail = std::string("mailto:") + build::kAuthorMail;

struct WebCase {
  const char* name;
  const char* form;
  const char* control;
  std::string target;
};

class WebTargets : public ::testing::TestWithParam<WebCase> {};

TEST_P(WebTargets, EachItemOpensItsOwnTarget) {
  Program program;
  program.Start();
  // The About items need the About window opened first.
  if (std::string(GetParam().form) == "frmAbout") program.desktop.Click("frmMain", "mnuAbout");
  ASSERT_TRUE(program.desktop.Click(GetParam().form, GetParam().control));
  ASSERT_EQ(program.desktop.targets.size(), 1u);
  EXPECT_EQ(program.desktop.targets[0].first, GetParam().target);
  EXPECT_EQ(program.desktop.targets[0].second, "C:\\");
  EXPECT_TRUE(program.desktop.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, WebTargets,
                         ::testing::Values(WebCase{"Home", "frmMain", "mnuHalvenmoor", kSite},
                                           WebCase{"Product", "frmMain", "mnuPRW",
                                                   kSite + "/vbtools/pruneway/index.htm"},
                                           WebCase{"Support", "frmMain", "mnuSopport",
                                                   kSite + "/support/index.htm"},
                                           WebCase{"Mail", "frmMain", "mnuEmail", kMail},
                                           WebCase{"AboutSite", "frmAbout", "lblHalvenmoor", kSite},
                                           WebCase{"AboutMail", "frmAbout", "Label1", kMail}),
                         CaseName());

// Every menu item of the form has a handler that does something a user can see.
TEST(MainWindow, EveryMenuItemIsHandled) {
  const std::vector<std::string> leaves = {"mnuExit",      "mnuConvert", "mnuFindVB",
                                           "mnuRepairPRW", "mnuAbout",   "mnuHalvenmoor",
                                           "mnuPRW",       "mnuSopport", "mnuEmail"};
  std::vector<std::string> in_form;
  // Collects leaf items depth first, skipping separators and items that hold submenus, so the list
  // must follow the form's menu order.
  std::function<void(const std::vector<MenuItem>&)> collect = [&](const auto& items) {
    for (const MenuItem& item : items) {
      if (item.items.empty() && !item.IsSeparator()) in_form.push_back(item.name);
      collect(item.items);
    }
  };
  collect(frmMainForm().menu);
  EXPECT_EQ(in_form, leaves);

  for (const std::string& item : leaves) {
    SCOPED_TRACE(item);
    Program program;
    program.Start();
    // These two items wait on a dialog or a question, so an answer is queued before the click.
    if (item == "mnuFindVB")
      program.desktop.OnNextDialog(
          [](FileDialogKind, const FileDialogRequest&) { return std::nullopt; });
    if (item == "mnuRepairPRW") program.desktop.AnswerNext(MessageAnswer::kNo);
    const std::size_t messages = program.desktop.messages.size();
    program.desktop.Click("frmMain", item);
    // Any visible reaction counts: quitting, a new message, an opened target, or the results or
    // About window showing.
    const bool reacted = program.desktop.quit || program.desktop.messages.size() > messages ||
                         !program.desktop.targets.empty() || program.Visible("frmFinish") ||
                         program.Visible("frmAbout");
    EXPECT_TRUE(reacted);
  }
}

}  // namespace
}  // namespace pruneway::testing
