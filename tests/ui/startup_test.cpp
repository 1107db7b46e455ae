#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>

#include "support/case_name.h"

#include "support/program.h"

namespace pruneway::testing {
namespace {

const std::string kRepairOffer =
    "The default Pruneway keyword file, default.prw, is missing or damaged. Pruneway will now "
    "attempt to repair it.";

TEST(Startup, KeywordFilePresentShowsTheMainWindow) {
  Program program;
  frmMain& main = program.Start();
  EXPECT_FALSE(main.Ended());
  EXPECT_TRUE(program.Visible("frmMain"));
  EXPECT_EQ(main.KeyFile, program.KeyFilePath());
  EXPECT_TRUE(program.desktop.messages.empty());
}

TEST(Startup, MissingKeywordFileRebuiltThenNoCommandLineConversion) {
  Program program;
  std::filesystem::remove(program.KeyFilePath());
  WriteBytes(program.folder / "App.vbp", "Retained=0\r\n");
  program.desktop.AnswerNext(MessageAnswer::kYes);

  frmMain& main = program.Start("\"" + (program.folder / "App.vbp") + "\"");

  ASSERT_EQ(program.desktop.messages.size(), 3u);
  EXPECT_EQ(program.desktop.messages[0].text, kRepairOffer);
  EXPECT_EQ(program.desktop.messages[0].title, "Pruneway");
  EXPECT_EQ(ReadBytes(program.KeyFilePath()), kDefaultKeywordText);
  EXPECT_EQ(main.KeyFile, program.KeyFilePath());
  EXPECT_FALSE(main.Ended());
  EXPECT_TRUE(program.Visible("frmMain"));
  EXPECT_EQ(ReadBytes(program.folder / "App.vbp"), "Retained=0\r\n");  // not converted

  // A conversion from the window then uses the rebuilt file.
  program.desktop.Type("frmMain", "txtInput", program.folder / "App.vbp");
  program.desktop.Click("frmMain", "cmdConvert");
  EXPECT_EQ(ReadBytes(program.folder / "App.vbp"), "");
}

TEST(Startup, MissingKeywordFileRebuildRefusedEndsTheProgram) {
  Program program;
  std::filesystem::remove(program.KeyFilePath());
  program.desktop.AnswerNext(MessageAnswer::kNo);

  frmMain& main = program.Start();

  ASSERT_EQ(program.desktop.messages.size(), 3u);
  EXPECT_EQ(program.desktop.messages[2].text,
            "The repair of the pruneway file was canceled. Pruneway cannot function without this "
            "file and will now exit.");
  EXPECT_TRUE(main.Ended());
  EXPECT_TRUE(program.desktop.quit);
  EXPECT_FALSE(program.Visible("frmMain"));
  EXPECT_EQ(main.ExitStatus(), 1);
  EXPECT_FALSE(Exists(program.KeyFilePath()));
}

TEST(Startup, MissingKeywordFileRebuildFailingEndsTheProgram) {
  Program program;
  std::filesystem::remove(program.KeyFilePath());
  std::filesystem::create_directory(program.KeyFilePath());  // nothing can be written there
  program.desktop.AnswerNext(MessageAnswer::kYes);

  frmMain& main = program.Start();

  ASSERT_EQ(program.desktop.messages.size(), 3u);
  EXPECT_EQ(program.desktop.messages[2].text,
            "There was an error making default.prw\r\n\r\n" + program.KeyFilePath() +
                ": Path/File access error (not a regular file) (error 75)");
  EXPECT_TRUE(main.Ended());
  EXPECT_FALSE(program.Visible("frmMain"));
  EXPECT_EQ(main.ExitStatus(), 1);
}

// A store that cannot be read is told as what it is: no prompt, no repair offer, and Visual
// Basic unset for the run.
TEST(Startup, SettingThatCannotBeReadIsToldAndTheRunGoesOn) {
  Program program;
  program.settings.fail_reads = true;
  frmMain& main = program.Start();
  ASSERT_EQ(program.desktop.messages.size(), 1u);
  EXPECT_NE(program.desktop.messages[0].text.find(MemorySettings::kStoreName), std::string::npos);
  EXPECT_NE(program.desktop.messages[0].text.find("Permission denied"), std::string::npos);
  EXPECT_TRUE(program.desktop.dialog_requests.empty());
  EXPECT_FALSE(main.Ended());
  EXPECT_EQ(main.VBPath(), "novb");
  EXPECT_EQ(main.KeyFile, program.KeyFilePath());
  EXPECT_EQ(ReadBytes(program.KeyFilePath()), kDefaultKeywordText);
}

// Where no one can answer, the repair offer must not destroy a keyword file that is there.
TEST(Startup, RepairOfferSaysWhetherAFileWouldBeReplaced) {
  struct Case {
    const char* name;
    bool keyword_file_there;
    MessageButtons question;
  };
  for (const Case c : {Case{"missing", false, MessageButtons::kYesNo},
                       Case{"unreadable", true, MessageButtons::kYesNoDestructive}}) {
    SCOPED_TRACE(c.name);
    Program program;
    std::filesystem::remove(program.KeyFilePath());
    if (c.keyword_file_there) std::filesystem::create_directory(program.KeyFilePath());
    program.desktop.AnswerNext(MessageAnswer::kNo);
    program.Start();
    ASSERT_GE(program.desktop.messages.size(), 2u);
    EXPECT_EQ(program.desktop.messages[0].text, kRepairOffer);
    EXPECT_EQ(program.desktop.messages[1].buttons, c.question);
  }
}

// A desktop without windows cannot go on to the main window after a rebuild: the command
// line's project was not converted, and the run says so and fails.
TEST(Startup, RebuildWithoutWindowsEndsTheCommandLineRunAsAFailure) {
  Program program;
  std::filesystem::remove(program.KeyFilePath());
  program.desktop.shows_windows = false;
  program.desktop.AnswerNext(MessageAnswer::kYes);
  WriteBytes(program.folder / "App.vbp", "Retained=0\r\n");
  frmMain& main = program.Start("\"" + program.folder / "App.vbp" + "\"");
  EXPECT_TRUE(main.Ended());
  EXPECT_EQ(main.ExitStatus(), 1);
  EXPECT_NE(program.desktop.messages.back().text.find("not converted"), std::string::npos);
  EXPECT_EQ(ReadBytes(program.folder / "App.vbp"), "Retained=0\r\n");
  EXPECT_EQ(ReadBytes(program.KeyFilePath()), kDefaultKeywordText);
}

// The line names what the command line named: one project, or several behind paths, a group or
// a folder.
TEST(Startup, RebuildWithoutWindowsSaysProjectsWhenThereWereSeveral) {
  const struct {
    std::vector<std::string> paths;
    const char* said;
  } cases[] = {
      {{"App.vbp"}, "The project was not converted"},
      {{"App.vbp", "Lib.vbp"}, "The projects were not converted"},
      {{"All.vbg"}, "The projects were not converted"},
      {{"."}, "The projects were not converted"},
  };
  for (const auto& c : cases) {
    Program program;
    std::filesystem::remove(program.KeyFilePath());
    program.desktop.shows_windows = false;
    program.desktop.AnswerNext(MessageAnswer::kYes);
    std::string command_line;
    for (const std::string& path : c.paths) {
      command_line += " \"" + program.folder / path + "\"";
    }
    frmMain& main = program.Start(command_line);
    EXPECT_EQ(main.ExitStatus(), 1);
    EXPECT_EQ(program.desktop.messages.back().text.rfind(c.said, 0), 0u)
        << command_line << ": " << program.desktop.messages.back().text;
  }
}

// A keyword file named on the command line is used as it is: never offered for a rebuild, and
// the one beside the program is neither read nor made.
TEST(Startup, KeywordFileNamedOnTheCommandLine) {
  Program program;
  std::filesystem::remove(program.KeyFilePath());
  const std::string own = program.folder / "own.prw";
  const std::string project = program.folder / "App.vbp";
  WriteBytes(project, "Type=Exe\r\nRetained=0\r\n");

  frmMain& refused = program.Start("--keywords " + own + " " + project);
  EXPECT_TRUE(refused.Ended());
  EXPECT_EQ(refused.ExitStatus(), 1);
  ASSERT_EQ(program.desktop.messages.size(), 1u);
  EXPECT_NE(program.desktop.messages[0].text.find(own), std::string::npos);
  EXPECT_NE(program.desktop.messages[0].text.find("(error 53)"), std::string::npos);
  EXPECT_FALSE(Exists(own));
  EXPECT_FALSE(Exists(program.KeyFilePath()));

  WriteBytes(own, "Type\r\n");
  frmMain& used = program.Start("--keywords " + own + " " + project);
  EXPECT_EQ(used.KeyFile, own);
  EXPECT_EQ(used.ExitStatus(), 0);
  EXPECT_EQ(ReadBytes(project), "Retained=0\r\n");
  EXPECT_FALSE(Exists(program.KeyFilePath()));
}

struct ArgumentCase {
  const char* name;
  std::string command_line;  // "{}" stands for the project's path
  bool converts;
  bool backup;
};

class CommandLine : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(CommandLine, ConvertsAndEndsOrShowsTheWindow) {
  const ArgumentCase& c = GetParam();
  Program program;
  const std::string project = program.folder / "App.vbp";
  WriteBytes(project, "Type=Exe\r\nRetained=0\r\n");
  std::string command_line = c.command_line;
  if (const std::size_t at = command_line.find("{}"); at != std::string::npos) {
    command_line.replace(at, 2, project);
  }

  frmMain& main = program.Start(command_line);

  EXPECT_EQ(main.Ended(), c.converts);
  EXPECT_EQ(program.Visible("frmMain"), !c.converts);
  EXPECT_TRUE(program.desktop.messages.empty());
  EXPECT_EQ(ReadBytes(project), c.converts ? "Type=Exe\r\n" : "Type=Exe\r\nRetained=0\r\n");
  EXPECT_EQ(Exists(program.folder / "App.bak"), c.backup);
  EXPECT_EQ(main.ExitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(ArgumentCase{"QuotedPath", "\"{}\"", true, false},
                      ArgumentCase{"QuotedPathWithBlanksAround", "   \"{}\"  ", true, false},
                      ArgumentCase{"UpperCaseSwitch", "/B \"{}\"", true, true},
                      ArgumentCase{"LowerCaseSwitch", "/b \"{}\"", true, true},
                      // Explorer passes a path without blanks as it is.
                      ArgumentCase{"UnquotedPath", "{}", true, false},
                      ArgumentCase{"UnquotedPathAfterSwitch", "/b {}", true, true},
                      ArgumentCase{"SwitchAfterPath", "\"{}\" /b", true, true},
                      ArgumentCase{"OnlyBlanks", "   ", false, false},
                      ArgumentCase{"TwoQuotes", "\"\"", false, false},
                      ArgumentCase{"SwitchAndTwoQuotes", "/b \"\"", false, false},
                      ArgumentCase{"SwitchAlone", "/b", false, false},
                      ArgumentCase{"SwitchAndTwoCharacters", "/B \"", false, false}),
    CaseName());

TEST(CommandLine, FailedConversionEndsWithStatusOne) {
  for (const bool quoted : {true, false}) {
    Program program;
    const std::string missing = program.folder / "Missing.vbp";
    frmMain& main = program.Start(quoted ? "\"" + missing + "\"" : missing);
    EXPECT_TRUE(main.Ended()) << quoted;
    EXPECT_EQ(main.ExitStatus(), 1);
    EXPECT_FALSE(program.Visible("frmFinish"));  // hidden by the end of the program
    EXPECT_NE(program.desktop.Text("frmFinish", "lblPRW").find("Error Code: 53"),
              std::string::npos);
  }
}

// A file manager's verb: the results stay on screen, without the main window, until the user
// dismisses them, and that ends the program with the run's status.
TEST(CommandLine, ShowResultsKeepsTheResultsUntilDismissed) {
  struct Case {
    const char* name;
    bool missing;    // the named project is not there
    bool close_box;  // dismissed with the close box instead of OK
  };
  for (const Case c : {Case{"Converted", false, false}, Case{"ConvertedClosed", false, true},
                       Case{"Missing", true, false}, Case{"MissingClosed", true, true}}) {
    SCOPED_TRACE(c.name);
    Program program;
    const std::string project = program.folder / "App.vbp";
    if (!c.missing) WriteBytes(project, "Type=Exe\r\nRetained=0\r\n");

    frmMain& main = program.Start("--show-results \"" + project + "\"");

    EXPECT_FALSE(main.Ended());
    EXPECT_FALSE(program.Visible("frmMain"));
    EXPECT_TRUE(program.Visible("frmFinish"));
    EXPECT_EQ(program.desktop.ControlVisible("frmFinish", "lblVB"), !c.missing);
    if (c.missing) {
      EXPECT_NE(program.desktop.Text("frmFinish", "lblPRW").find("Error Code: 53"),
                std::string::npos);
    } else {
      EXPECT_EQ(ReadBytes(project), "Type=Exe\r\n");
    }
    ASSERT_TRUE(c.close_box ? program.desktop.CloseBox("frmFinish")
                            : program.desktop.Click("frmFinish", "cmdOK"));
    EXPECT_TRUE(main.Ended());
    EXPECT_TRUE(program.desktop.quit);
    EXPECT_FALSE(program.Visible("frmMain"));
    EXPECT_EQ(main.ExitStatus(), c.missing ? 1 : 0);
  }
}

// Several projects, or a group or folder that a verb names, end in the results list; a group or
// folder first says what it found, and writes nothing unless the user agrees.
TEST(CommandLine, ShowResultsOfSeveralProjectsListsThem) {
  struct Case {
    const char* name;
    bool folder;  // the folder named, instead of its two projects
    std::optional<MessageAnswer> answer;
  };
  for (const Case c :
       {Case{"TwoProjects", false, std::nullopt}, Case{"FolderAgreed", true, MessageAnswer::kYes},
        Case{"FolderDeclined", true, MessageAnswer::kNo}}) {
    SCOPED_TRACE(c.name);
    Program program;
    const std::string work = program.folder / "Work";
    std::filesystem::create_directory(work);
    const std::string a = (std::filesystem::path(work) / "A.vbp").string();
    const std::string b = (std::filesystem::path(work) / "B.vbp").string();
    WriteBytes(a, "Retained=0\r\n");
    WriteBytes(b, "Name=B\r\n");
    if (c.answer) program.desktop.AnswerNext(*c.answer);

    frmMain& main = program.Start(c.folder ? "--show-results \"" + work + "\""
                                           : "--show-results \"" + a + "\" \"" + b + "\"");

    EXPECT_EQ(program.desktop.messages.size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(program.desktop.messages[0].text.rfind("Found 2 projects in " + work, 0), 0u);
    }
    EXPECT_EQ(ReadBytes(a), c.answer == MessageAnswer::kNo ? "Retained=0\r\n" : "");
    EXPECT_FALSE(program.Visible("frmMain"));
    EXPECT_FALSE(program.Visible("frmFinish"));
    if (c.answer == MessageAnswer::kNo) {
      EXPECT_TRUE(main.Ended());
      continue;
    }
    EXPECT_FALSE(main.Ended());
    EXPECT_TRUE(program.Visible("frmResults"));
    EXPECT_EQ(program.desktop.Text("frmResults", "lblSummary"),
              "2 projects: 1 converted, 1 unchanged, 0 failed");
    ASSERT_TRUE(program.desktop.PressEnter("frmResults"));
    EXPECT_TRUE(main.Ended());
    EXPECT_EQ(main.ExitStatus(), 0);
  }
}

// Where no window can be shown there is nothing to keep on screen: the run ends as without it.
TEST(CommandLine, ShowResultsWithoutWindowsEndsAtOnce) {
  Program program;
  program.desktop.shows_windows = false;
  std::ostringstream out;
  program.console.out = &out;
  const std::string project = program.folder / "App.vbp";
  WriteBytes(project, "Retained=0\r\n");
  frmMain& main = program.Start("--show-results \"" + project + "\"");
  EXPECT_TRUE(main.Ended());
  EXPECT_EQ(out.str(), project + ": converted, 1 line removed\n");
}

}  // namespace
}  // namespace pruneway::testing
