/*
 * Runs the whole program on made-up command lines against a test Program with its own folder,
 * files, settings and desktop. Each test checks what reaches the two console streams, the files on
 * disk, the desktop's windows and messages, and the exit status. The cases cover batch conversion
 * and its report, interruption, failures, group encodings, help, version, usage errors, checks and
 * keyword files. The last two tests call the pure command-line decisions RunsUnattended and
 * ForConsoleCompanion directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/run_program.h"
#include "support/program.h"

namespace pruneway::testing {
namespace {

// The host's separator, so expected paths match the ones the program prints.
constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);
// kDirty has two lines a conversion removes, Retained and DebugStartupOption. kDirtyConverted is
// what is left of it, and kClean has nothing to remove.
const std::string kDirty = "Type=Exe\r\nRetained=0\r\nName=\"A\"\r\nDebugStartupOption=0\r\n";
const std::string kDirtyConverted = "Type=Exe\r\nName=\"A\"\r\n";
const std::string kClean = "Type=Exe\r\nName=\"B\"\r\n";

class CommandLineRun : public ::testing::Test {
 protected:
  // Console output goes to the string streams so that each test can read it back.
  CommandLineRun() {
    program.console.out = &out;
    program.console.err = &err;
  }

  // A file of the program's folder, `name` separated by "/".
  std::string Project(std::string name, const std::string& text) {
    // Test paths are written with "/" and turned into the host separator, so "src/A.vbp" works on
    // either system.
    std::replace(name.begin(), name.end(), '/', kSeparator);
    const std::string path = program.folder / name;
    // Makes the subfolders that names such as "Only/A.vbp" need.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, text);
    return path;
  }

  // The whole program, as its entry point runs it, on a command line of quoted paths.
  int Run(const std::string& command_line) {
    // Start-up information as the entry point would find it; the version is what --version prints
    // as "3.0.12".
    program.info.command_line = command_line;
    program.info.folder = program.folder.path().string();
    program.info.separator = kSeparator;
    program.info.version = Version{3, 0, 12};
    // The platform is built anew for each Run from the program's parts, so settings, files and
    // desktop records carry over between Runs within one test.
    Platform platform{*program.files,  *program.folders, program.code_pages, program.settings,
                      program.desktop, program.info,     program.console};
    return RunProgram(platform, ReadCommandLine(platform.info));
  }

  static std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

  Program program;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(CommandLineRun, SeveralProjectsOneLineEachThenTheCount) {
  const std::string a = Project("A.vbp", kDirty);
  const std::string b = Project("B.vbp", kClean);
  frmMain& main = program.Start("/b " + Quoted(a) + " " + Quoted(b));

  // One line per entry in command-line order, then the summary: A loses its two lines and B is
  // unchanged.
  EXPECT_EQ(out.str(), a + ": converted, 2 lines removed\n" + b +
                           ": unchanged\n"
                           "2 projects: 1 converted, 1 unchanged, 0 failed\n");
  EXPECT_EQ(ReadBytes(a), kDirtyConverted);
  // Both projects get a .bak beside them, even B, which was left unchanged.
  EXPECT_EQ(ReadBytes(program.folder / "A.bak"), kDirty);
  EXPECT_EQ(ReadBytes(program.folder / "B.bak"), kClean);
  EXPECT_TRUE(main.Ended());
  EXPECT_EQ(main.ExitStatus(), 0);
  // The results window, once, with the success text.
  EXPECT_EQ(program.desktop.created("frmFinish"), 1);
  EXPECT_EQ(program.desktop.Text("frmFinish", "lblPRW"), SuccessText());
  EXPECT_TRUE(program.desktop.messages.empty());
}

// Ctrl+C in the terminal, pressed while the second project is converted.
class CtrlCDuringSecond final : public RunInterrupts {
 public:
  // Queries are counted only while watching, because of the short-circuit: the first two answer no
  // and every later one yes.
  void Watch(bool on) override { watching = on; }
  bool Requested() const override { return watching && ++asked_ > 2; }
  bool watching = false;

 private:
  mutable int asked_ = 0;
};

TEST_F(CommandLineRun, CtrlCReportsWhatWasDoneAndTheRestAsNotReached) {
  const std::string a = Project("A.vbp", kDirty);
  const std::string b = Project("B.vbp", kDirty);
  const std::string c = Project("C.vbp", kDirty);
  CtrlCDuringSecond interrupts;
  program.console.interrupts = &interrupts;
  program.console.err_is_terminal = true;
  program.desktop.shows_windows = false;

  // An interrupted run ends with status 130.
  EXPECT_EQ(Run("/b " + Quoted(a) + " " + Quoted(b) + " " + Quoted(c)), 130);

  // B, interrupted while converting, is still finished and reported; only C is not reached.
  EXPECT_EQ(out.str(), a + ": converted, 2 lines removed\n" + b + ": converted, 2 lines removed\n" +
                           c +
                           ": not reached\n"
                           "3 projects: 2 converted, 0 unchanged, 0 failed, 1 not reached\n");
  EXPECT_EQ(ReadBytes(b), kDirtyConverted);
  EXPECT_EQ(ReadBytes(c), kDirty);
  // C is neither converted nor backed up.
  EXPECT_FALSE(std::filesystem::exists(program.folder / "C.bak"));
  // Watching is switched off again by the end of the run.
  EXPECT_FALSE(interrupts.watching);
  EXPECT_EQ(err.str(), "");  // too short a run for a progress line
}

// The missing first path fails, A still converts, and the group's missing member fails with the
// group named, while its other member converts. The group itself is not counted, so four projects
// are reported.
TEST_F(CommandLineRun, OneFailureStopsNothingAndIsTheOneShown) {
  const std::string missing = program.folder / "Missing.vbp";
  const std::string a = Project("A.vbp", kDirty);
  const std::string group = Project("G.vbg", "Project=Gone.vbp\r\nProject=B.vbp\r\n");
  const std::string b = Project("B.vbp", kDirty);
  frmMain& main = program.Start(Quoted(missing) + " " + Quoted(a) + " " + Quoted(group));

  EXPECT_EQ(out.str(), missing + ": failed: File not found (error 53)\n" + a +
                           ": converted, 2 lines removed\n" + (program.folder / "Gone.vbp") +
                           ": failed: File not found (Gone.vbp in " + group +
                           ": no such file in any letter case) (error 53)\n" + b +
                           ": converted, 2 lines removed\n"
                           "4 projects: 2 converted, 0 unchanged, 2 failed\n");
  EXPECT_EQ(ReadBytes(a), kDirtyConverted);
  EXPECT_EQ(ReadBytes(b), kDirtyConverted);
  // Any failure makes the exit status 1.
  EXPECT_EQ(main.ExitStatus(), 1);
  EXPECT_EQ(program.desktop.created("frmFinish"), 1);
  // The results window shows one failure's text, here error 53, and not a list.
  EXPECT_EQ(program.desktop.Text("frmFinish", "lblPRW"),
            "There was an error converting the project.\r\nError Code: 53\r\nDescription: File "
            "not found");
}

TEST_F(CommandLineRun, WithoutWindowsOnScreenTheReportIsAll) {
  // With no windows on screen, no results window is created and the terminal report is the only
  // output.
  program.desktop.shows_windows = false;
  const std::string a = Project("A.vbp", kDirty);
  const std::string b = Project("B.vbp", kDirty);
  program.Start(Quoted(a) + " " + Quoted(b));
  EXPECT_EQ(program.desktop.created("frmFinish"), 0);
  EXPECT_EQ(out.str().substr(out.str().rfind("2 projects")),
            "2 projects: 2 converted, 0 unchanged, 0 failed\n");
}

TEST_F(CommandLineRun, AGroupOrFolderOfOneProjectIsReportedNamingIt) {
  const std::string a = Project("Only/A.vbp", kDirty);
  // The same single project is named first by its folder, then by a group. WriteBytes restores it
  // to dirty before each pass, and out is cleared.
  for (const std::string& named :
       {program.folder / "Only", Project("G.vbg", "Project=Only\\A.vbp\r\n")}) {
    WriteBytes(a, kDirty);
    out.str("");
    frmMain& main = program.Start(Quoted(named));
    EXPECT_EQ(out.str(),
              a + ": converted, 2 lines removed\n1 project: 1 converted, 0 unchanged, 0 failed\n")
        << named;
    EXPECT_EQ(ReadBytes(a), kDirtyConverted) << named;
    EXPECT_EQ(program.desktop.Text("frmFinish", "lblPRW"), SuccessText());
    EXPECT_EQ(main.ExitStatus(), 0);
  }
}

TEST_F(CommandLineRun, HelpAndVersionComeBeforeAnythingElse) {
  // With no settings, any start past help or version would prompt; the empty message list proves
  // none did.
  program.settings.values.clear();  // a first start would ask for Visual Basic
  EXPECT_EQ(Run("/?"), 0);
  EXPECT_EQ(out.str().substr(0, out.str().find('\n')),
            "Usage: pruneway [options] [--] [project.vbp | group.vbg | folder]...");
  EXPECT_NE(out.str().find("--check, /check"), std::string::npos);
  out.str("");
  EXPECT_EQ(Run("--version"), 0);
  EXPECT_EQ(out.str(), "pruneway 3.0.12\n");
  EXPECT_TRUE(program.desktop.messages.empty());
  EXPECT_EQ(program.desktop.created("frmMain"), 0);
}

TEST_F(CommandLineRun, UnknownOptionIsAUsageError) {
  const std::string a = Project("A.vbp", kDirty);
  // A misspelled option is exit status 2 with usage on err, and nothing is converted.
  EXPECT_EQ(Run("--backpu " + Quoted(a)), 2);
  EXPECT_EQ(err.str(),
            "pruneway: unknown option '--backpu'\n"
            "Usage: pruneway [options] [--] [project.vbp | group.vbg | folder]...\n"
            "Try 'pruneway --help' for more information.\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(ReadBytes(a), kDirty);
}

TEST_F(CommandLineRun, GroupEncodingNamedOrTheSystems) {
  // The member is missing: its report line shows how its path was read.
  const std::string group = Project("G.vbg", "Project=\xCF\xF0\xEE\xE5\xEA\xF2\xFB.vbp\r\n");
  const std::string cyrillic = "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82\xD1\x8B.vbp";
  const std::string western = "\xC3\x8F\xC3\xB0\xC3\xAE\xC3\xA5\xC3\xAA\xC3\xB2\xC3\xBB.vbp";
  const struct {
    std::string options;
    unsigned system_code_page;
    std::string member;
  } cases[] = {
      {"", 1252, western},
      {"", 1251, cyrillic},
      {"--group-encoding cp1251 ", 1252, cyrillic},
      {"--group-encoding=CP1252 ", 1251, western},
  };
  for (const auto& c : cases) {
    out.str("");
    program.code_pages.system_code_page = c.system_code_page;
    // The check returns 1 because the member does not exist.
    EXPECT_EQ(Run(c.options + "--check " + Quoted(group)), 1);
    EXPECT_EQ(out.str().substr(0, out.str().find(": failed")),
              program.folder.path().string() + kSeparator + c.member)
        << c.options << c.system_code_page;
  }

  // One the machine cannot read is a usage error, as is a name that is none.
  for (const char* name : {"cp866", "utf8"}) {
    err.str("");
    // Both are rejected with status 2 before the group is read.
    EXPECT_EQ(Run("--group-encoding " + std::string(name) + " " + Quoted(group)), 2);
    EXPECT_EQ(err.str().substr(0, err.str().find('\n')),
              "pruneway: unknown group encoding '" + std::string(name) + "'");
  }
}

// Help and version are answered in a message box; a check shows nothing, whoever starts it.
TEST_F(CommandLineRun, WithoutAConsoleOnlyHelpAndVersionGoToAMessageBox) {
  // With no console, --version yields the single message, while the check's report still goes to
  // out.
  program.console.attached = false;
  EXPECT_EQ(Run("--version"), 0);
  EXPECT_EQ(Run("/check \"" + (program.folder / "Missing.vbp") + "\""), 1);
  ASSERT_EQ(program.desktop.messages.size(), 1u);
  EXPECT_EQ(program.desktop.messages[0].text, "pruneway 3.0.12\n");
  EXPECT_EQ(program.desktop.messages[0].title, "Pruneway");
  EXPECT_EQ(out.str().substr(0, out.str().find('\n')),
            program.folder / "Missing.vbp" + ": failed: File not found (error 53)");
}

TEST_F(CommandLineRun, CheckListsWhatWouldGoAndChangesNothing) {
  const std::string a = Project("src/A.vbp", kDirty);
  const std::string b = Project("src/B.vbp", kClean);
  // The folder listing taken beforehand proves the check creates no file, not even a .bak.
  const auto listing = Listing(program.folder.path() / "src");

  // A clean project alone exits 0. The folder with a dirty project exits 1, and each removable
  // line is reported as path, line number and text.
  EXPECT_EQ(Run("/check " + Quoted(b)), 0);
  EXPECT_EQ(out.str(),
            "Checked 1 project: 0 with lines to remove (0 lines), 1 clean (no line to remove), 0 "
            "failed\n");
  out.str("");
  EXPECT_EQ(Run("--check " + Quoted(program.folder / "src")), 1);
  EXPECT_EQ(out.str(), a + ":2:Retained=0\n" + a +
                           ":4:DebugStartupOption=0\n"
                           "Checked 2 projects: 1 with lines to remove (2 lines), 1 clean (no line "
                           "to remove), 0 failed\n");
  EXPECT_EQ(ReadBytes(a), kDirty);
  EXPECT_EQ(ReadBytes(b), kClean);
  EXPECT_EQ(Listing(program.folder.path() / "src"), listing);
  EXPECT_EQ(program.desktop.created("frmMain"), 0);
}

// A check asks start-up's questions as a conversion does: a missing keyword file is rebuilt,
// and the run ends as a failure without checking; one that cannot be read is kept.
TEST_F(CommandLineRun, CheckWithoutAKeywordFileRebuildsItAndChecksNothing) {
  const std::string a = Project("A.vbp", kDirty);
  std::filesystem::remove(program.KeyFilePath());
  // Yes to the rebuild prompt: the default keywords are written, and the final message says
  // nothing was checked.
  program.desktop.AnswerNext(MessageAnswer::kYes);
  EXPECT_EQ(Run("--check " + Quoted(a)), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(program.desktop.messages.back().text.find("not checked"), std::string::npos);
  EXPECT_EQ(ReadBytes(program.KeyFilePath()), kDefaultKeywordText);
  EXPECT_EQ(program.desktop.created("frmMain"), 0);

  std::filesystem::remove(program.KeyFilePath());
  // A folder at the keyword file's path cannot be read. Answering No keeps it, and the prompt
  // before the last message offered destructive buttons because something was there.
  std::filesystem::create_directory(program.KeyFilePath());
  program.desktop.AnswerNext(MessageAnswer::kNo);
  EXPECT_EQ(Run("--check " + Quoted(a)), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(program.desktop.messages[program.desktop.messages.size() - 2].buttons,
            MessageButtons::kYesNoDestructive);
  EXPECT_TRUE(std::filesystem::is_directory(program.KeyFilePath()));
  EXPECT_EQ(ReadBytes(a), kDirty);
}

// The git clean filter's way: the keyword file it is told of, and no other, is read.
TEST_F(CommandLineRun, KeywordFileOfTheRunInACheck) {
  const std::string a = Project("A.vbp", kDirty);
  // The run's own keyword file names only Name, so only the Name line is reported. The default
  // file is neither asked about nor recreated.
  const std::string own = Project("own.prw", "Name\r\n");
  std::filesystem::remove(program.KeyFilePath());
  EXPECT_EQ(Run("--check --keywords " + Quoted(own) + " " + Quoted(a)), 1);
  EXPECT_EQ(out.str(), a + ":3:Name=\"A\"\nChecked 1 project: 1 with lines to remove (1 line), 0 "
                           "clean (no line to remove), 0 failed\n");
  EXPECT_TRUE(program.desktop.messages.empty());
  EXPECT_FALSE(Exists(program.KeyFilePath()));
}

TEST(RunsUnattended, ChecksFiltersAndTheConsoleProgramsConversions) {
  const struct {
    const char* command_line;
    bool console_program;
    bool unattended;
  } cases[] = {
      {"--check A.vbp", false, true}, {"/filter", false, true}, {"A.vbp", false, false},
      {"A.vbp", true, true},          {"", true, false},        {"--help", true, false},
      {"--frobnicate", true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunsUnattended(ParseCommandText(c.command_line), c.console_program), c.unattended)
        << c.command_line << " " << c.console_program;
  }
}

// Scripts run the console companion: a switch with no path is a usage error there, so that an
// empty list of projects never leaves a build waiting on the main window.
TEST(ForConsoleCompanion, ASwitchWithNoPathIsAUsageError) {
  const struct {
    const char* command_line;
    CommandLineAction action;
    const char* problem;
  } cases[] = {
      {"", CommandLineAction::kConvert, ""},
      {"\"\"", CommandLineAction::kConvert, ""},
      {"/b", CommandLineAction::kUsageError, "/b needs a project, a group or a folder"},
      {"/B \"\"", CommandLineAction::kUsageError, "/B needs a project, a group or a folder"},
      {"--keywords ci\\kw.prw", CommandLineAction::kUsageError,
       "--keywords needs a project, a group or a folder"},
      {"--group-encoding cp1251 --", CommandLineAction::kUsageError,
       "--group-encoding needs a project, a group or a folder"},
      {"/b A.vbp", CommandLineAction::kConvert, ""},
      {"--filter", CommandLineAction::kFilter, ""},
      {"--version", CommandLineAction::kVersion, ""},
      {"--check", CommandLineAction::kUsageError, "--check needs a project, a group or a folder"},
  };
  for (const auto& c : cases) {
    const CommandLineRequest request = ForConsoleCompanion(ParseCommandText(c.command_line));
    EXPECT_EQ(request.action, c.action) << c.command_line;
    EXPECT_EQ(request.problem, c.problem) << c.command_line;
  }
}

}  // namespace
}  // namespace pruneway::testing
