#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/case_name.h"
#include "support/program.h"
#include "ui/frm_progress.h"
#include "ui/input_paths.h"

namespace pruneway::testing {
namespace {

using namespace std::chrono_literals;

const std::string kDirty = "Type=Exe\r\nRetained=0\r\nName=\"A\"\r\n";
const std::string kClean = "Type=Exe\r\nName=\"A\"\r\n";
constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);
// A report's line end, as the system's text files have it.
const std::string kEnd = kSeparator == '\\' ? "\r\n" : "\n";
const std::string kNotFound =
    "The filename could not be found. Please check the filename and try again.";

TEST(InputPaths, OnePathAsTypedOrSeveralInQuotes) {
  struct Case {
    const char* text;
    std::vector<std::string> paths;
  };
  const Case cases[] = {
      {"", {}},
      {"   ", {}},
      {R"(C:\Work\App.vbp)", {R"(C:\Work\App.vbp)"}},
      {R"(  C:\My Work\App.vbp )", {R"(C:\My Work\App.vbp)"}},  // blanks inside stay
      {R"("C:\My Work\App.vbp")", {R"(C:\My Work\App.vbp)"}},
      {R"("A.vbp" "Sub\B.vbp")", {"A.vbp", R"(Sub\B.vbp)"}},
      {R"("A.vbp""B.vbg"   "C")", {"A.vbp", "B.vbg", "C"}},
      {R"("A.vbp" B.vbp)", {"A.vbp", "B.vbp"}},
      {R"("A.vbp" "unclosed)", {"A.vbp", "unclosed"}},
      {R"("" "A.vbp")", {"A.vbp"}},
  };
  for (const Case& c : cases) EXPECT_EQ(InputPaths(c.text), c.paths) << c.text;

  EXPECT_EQ(InputText({"/w/My App.vbp"}), "/w/My App.vbp");
  EXPECT_EQ(InputText({"/w/A.vbp", "/w/B c.vbp"}), R"("/w/A.vbp" "/w/B c.vbp")");
  EXPECT_EQ(InputPaths(InputText({"/w/A.vbp", "/w/B c.vbp"})),
            (std::vector<std::string>{"/w/A.vbp", "/w/B c.vbp"}));
}

// The program with projects on disk, converting from the main window.
struct Window : Program {
  Window() { Start(); }
  // `name` with '/' between its folders, as the system writes them.
  std::string Make(std::string name, const std::string& bytes = kDirty) {
    std::replace(name.begin(), name.end(), '/', kSeparator);
    const std::string path = folder / name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, bytes);
    return path;
  }
  // Dropped, as typing stops at 127 characters.
  void Enter(const std::vector<std::string>& paths) {
    ASSERT_TRUE(desktop.Drop("frmMain",
                             std::vector<std::optional<std::string>>(paths.begin(), paths.end())));
  }
  std::vector<std::vector<std::string>> Rows() const {
    const ScriptedWindowState* results = desktop.Find("frmResults");
    return results == nullptr ? std::vector<std::vector<std::string>>{}
                              : results->rows.at("lstResults");
  }
};

TEST(WindowRun, SeveralPathsConvertAtOnceIntoTheResultsList) {
  Window program;
  const std::string a = program.Make("A.vbp");
  const std::string b = program.Make("Sub/B.vbp", kClean);
  const std::string c = program.Make("C.vbp", "Type=Exe\nName=\"A\"\n");
  program.Enter({a, b, c});
  program.desktop.Tick("frmMain", "chkMakeBackup", true);

  ASSERT_TRUE(program.desktop.Click("frmMain", "cmdConvert"));

  EXPECT_TRUE(program.desktop.messages.empty());  // named one by one: no question
  EXPECT_EQ(ReadBytes(a), kClean);
  EXPECT_EQ(ReadBytes(program.folder / "A.bak"), kDirty);
  EXPECT_EQ(ReadBytes(c), kClean);
  EXPECT_EQ(program.Rows(), (std::vector<std::vector<std::string>>{
                                {a, "converted, 1 line removed"},
                                {b, "unchanged"},
                                {c, "converted, line ends made CR LF"},
                            }));
  EXPECT_EQ(program.desktop.Text("frmResults", "lblSummary"),
            "3 projects: 2 converted, 1 unchanged, 0 failed");
  EXPECT_FALSE(program.Visible("frmFinish"));
  EXPECT_FALSE(program.MainEnabled());

  ASSERT_TRUE(program.desktop.Click("frmResults", "cmdCopy"));
  EXPECT_EQ(program.desktop.clipboard, a + ": converted, 1 line removed" + kEnd + b +
                                           ": unchanged" + kEnd + c +
                                           ": converted, line ends made CR LF" + kEnd +
                                           "3 projects: 2 converted, 1 unchanged, 0 failed" + kEnd);

  ASSERT_TRUE(program.desktop.Click("frmResults", "cmdOK"));
  EXPECT_TRUE(program.MainEnabled());
  EXPECT_EQ(program.desktop.focused(), "frmMain");
}

TEST(WindowRun, EachPathIsCheckedAndTheMissingOneNamed) {
  Window program;
  const std::string a = program.Make("A.vbp");
  const std::string missing = program.folder / "Gone";
  program.Enter({a, missing});
  ASSERT_TRUE(program.desktop.Click("frmMain", "cmdConvert"));
  ASSERT_EQ(program.desktop.messages.size(), 1u);
  EXPECT_EQ(program.desktop.messages[0].text, kNotFound + "\r\n\r\n" + missing);
  EXPECT_EQ(ReadBytes(a), kDirty);
  EXPECT_EQ(program.desktop.Find("frmResults"), nullptr);

  // Edit > Convert checks nothing first: the missing path is a failure in the list.
  ASSERT_TRUE(program.desktop.Click("frmMain", "mnuConvert"));
  const auto rows = program.Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], missing);  // failures first
  EXPECT_EQ(rows[0][1].rfind("failed: ", 0), 0u);
  EXPECT_EQ(rows[1], (std::vector<std::string>{a, "converted, 1 line removed"}));
}

struct AskCase {
  const char* name;
  bool group;  // a group, otherwise a folder
  MessageAnswer answer;
};

class WindowRunAsks : public ::testing::TestWithParam<AskCase> {};

// A group or a folder lists what it found and writes only when the user agrees.
TEST_P(WindowRunAsks, BeforeAGroupOrFolderWrites) {
  Window program;
  const std::string a = program.Make("Work/A.vbp");
  const std::string b = program.Make("Work/Sub/B.vbp");
  const std::string group = program.Make("Work/All.vbg", "Project=A.vbp\r\nProject=Sub\\B.vbp\r\n");
  const std::string folder = program.folder / "Work";
  const std::string named = GetParam().group ? group : folder;
  program.Enter({named});
  program.desktop.AnswerNext(GetParam().answer);

  ASSERT_TRUE(program.desktop.PressEnter("frmMain"));

  ASSERT_EQ(program.desktop.messages.size(), 1u);
  const ShownMessage& question = program.desktop.messages[0];
  EXPECT_EQ(question.buttons, MessageButtons::kYesNoDestructive);
  const std::string listed = GetParam().group ? a + "\r\n" + b : "";
  if (GetParam().group) {
    EXPECT_EQ(question.text,
              "Found 2 projects in " + group + ":\r\n\r\n" + listed + "\r\n\r\nConvert them?");
  } else {
    EXPECT_EQ(question.text.rfind("Found 2 projects in " + folder + ":\r\n", 0), 0u);
  }
  const bool agreed = GetParam().answer == MessageAnswer::kYes;
  EXPECT_EQ(ReadBytes(a), agreed ? kClean : kDirty);
  EXPECT_EQ(ReadBytes(b), agreed ? kClean : kDirty);
  EXPECT_EQ(program.Visible("frmResults"), agreed);
  EXPECT_EQ(program.MainEnabled(), !agreed);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowRunAsks,
                         ::testing::Values(AskCase{"GroupYes", true, MessageAnswer::kYes},
                                           AskCase{"GroupNo", true, MessageAnswer::kNo},
                                           AskCase{"FolderYes", false, MessageAnswer::kYes},
                                           AskCase{"FolderNo", false, MessageAnswer::kNo}),
                         CaseName());

// The question is about what the group or folder found: projects named beside it are not said
// to be in it, and a folder with none asks nothing more than the named ones need.
TEST(WindowRun, AskingTellsFoundProjectsFromNamedOnes) {
  const struct {
    const char* name;
    std::vector<std::string> made;  // below the program's folder; the first path is the place
    std::vector<std::string> entered;
    const char* asked;  // empty: nothing is asked
  } cases[] = {
      {"OneFound",
       {"Work/A.vbp"},
       {"Work"},
       "Found 1 project in @Work:\r\n\r\n@Work/A.vbp\r\n\r\nConvert it?"},
      {"FoundAndNamed",
       {"Work/A.vbp", "Work/Sub/B.vbp", "C.vbp", "D.vbp"},
       {"Work", "C.vbp", "D.vbp"},
       "Found 2 projects in @Work:\r\n\r\n@Work/A.vbp\r\n@Work/Sub/B.vbp\r\n\r\nConvert them, and "
       "the 2 projects named with them?"},
      {"OneNamed",
       {"Work/A.vbp", "C.vbp"},
       {"Work", "C.vbp"},
       "Found 1 project in @Work:\r\n\r\n@Work/A.vbp\r\n\r\nConvert it, and the project named with "
       "it?"},
      {"EmptyFolderBesideNamed", {"C.vbp"}, {"Empty", "C.vbp"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window program;
    std::filesystem::create_directories(program.folder / "Empty");
    for (const std::string& made : c.made) program.Make(made);
    std::vector<std::string> entered;
    for (const std::string& path : c.entered) entered.push_back(program.folder / path);
    program.Enter(entered);
    if (*c.asked != '\0') program.desktop.AnswerNext(MessageAnswer::kNo);

    ASSERT_TRUE(program.desktop.PressEnter("frmMain"));

    // "@" and the relative path after it, up to a line end, a colon or a blank, name a file
    // below the program's folder, with the system's separators.
    std::string asked = c.asked;
    for (std::size_t at; (at = asked.find('@')) != std::string::npos;) {
      const std::size_t end = asked.find_first_of("\r: ", at);
      const std::string relative = asked.substr(at + 1, end - at - 1);
      asked.replace(
          at, end - at,
          (program.folder.path() / std::filesystem::path(relative).make_preferred()).string());
    }
    if (asked.empty()) {
      EXPECT_TRUE(program.desktop.messages.empty());
      EXPECT_EQ(ReadBytes(program.folder / "C.vbp"), kClean);
    } else {
      ASSERT_EQ(program.desktop.messages.size(), 1u);
      EXPECT_EQ(program.desktop.messages[0].text, asked);
      for (const std::string& made : c.made) EXPECT_EQ(ReadBytes(program.folder / made), kDirty);
    }
  }
}

TEST(WindowRun, ThreeDroppedFilesConvertTogether) {
  Window program;
  const std::vector<std::string> dropped = {program.Make("A.vbp"), program.Make("B b.vbp"),
                                            program.Make("C.vbp")};
  ASSERT_TRUE(program.desktop.Drop("frmMain", {dropped[0], dropped[1], dropped[2]}));
  EXPECT_EQ(InputPaths(program.desktop.Text("frmMain", "txtInput")), dropped);
  ASSERT_TRUE(program.desktop.Click("frmMain", "cmdConvert"));
  for (const std::string& path : dropped) EXPECT_EQ(ReadBytes(path), kClean) << path;
  EXPECT_EQ(program.Rows().size(), 3u);
}

TEST(WindowRun, ResultsListOpensTheSelectedConvertedProject) {
  Window program;
  program.settings.values[kVBSetting] = "/opt/vb/VB6.EXE";
  program.main.reset();
  program.Start();
  const std::string a = program.Make("A.vbp");
  const std::string missing = program.folder / "Gone.vbp";
  program.Enter({a, missing});
  ASSERT_TRUE(program.desktop.Click("frmMain", "mnuConvert"));
  ASSERT_EQ(program.Rows().size(), 2u);

  // Nothing selected, or a failed project: said, and nothing started.
  ASSERT_TRUE(program.desktop.Click("frmResults", "cmdOpen"));
  ASSERT_TRUE(program.desktop.SelectRow("frmResults", "lstResults", 0));  // the failure
  ASSERT_TRUE(program.desktop.Click("frmResults", "lstResults"));
  EXPECT_EQ(program.desktop.messages.size(), 2u);
  EXPECT_TRUE(program.desktop.launches.empty());

  ASSERT_TRUE(program.desktop.SelectRow("frmResults", "lstResults", 1));
  ASSERT_TRUE(program.desktop.Click("frmResults", "lstResults"));  // a double-click on it
  ASSERT_EQ(program.desktop.launches.size(), 1u);
  EXPECT_EQ(program.desktop.launches[0].command_line, "/opt/vb/VB6.EXE \"" + a + '"');
  EXPECT_TRUE(program.main->Ended());  // as the results window's link ends it
}

// One project named in quotes, as a one-file Browse leaves it, is the Parts' one project.
TEST(WindowRun, OneQuotedProjectKeepsTheResultsWindow) {
  Window program;
  const std::string a = program.Make("A.vbp");
  ASSERT_TRUE(program.desktop.Type("frmMain", "txtInput", '"' + a + '"'));
  ASSERT_TRUE(program.desktop.Click("frmMain", "cmdConvert"));
  EXPECT_EQ(ReadBytes(a), kClean);
  EXPECT_TRUE(program.Visible("frmFinish"));
  EXPECT_EQ(program.desktop.Find("frmResults"), nullptr);
}

TEST(WindowRun, ListHasANameForScreenReaders) {
  EXPECT_FALSE(frmResultsForm().Control("lstResults").caption.empty());
  EXPECT_EQ(frmResultsForm().Control("lstResults").columns.size(), 2u);
}

// A run of six projects that the user interrupts while the progress window shows the third:
// `act` runs at the pump before the fourth project.
struct LongRun : Window {
  explicit LongRun(const std::function<void(LongRun&)>& act) {
    for (const char* name : {"A.vbp", "B.vbp", "C.vbp", "D.vbp", "E.vbp", "F.vbp"}) {
      projects.push_back(Make(name));
    }
    Enter(projects);
    desktop.Tick("frmMain", "chkMakeBackup", true);
    desktop.OnPump([this, act] {
      ++pumped;
      // The run lasts long enough for the progress window to appear at its first project, and
      // long enough between two projects for events to be delivered and the count to move
      // before each.
      static_assert(frmProgress::kRedrawEvery >= frmProgress::kPumpEvery);
      std::this_thread::sleep_for(pumped == 1 ? frmProgress::kShowAfter + 50ms
                                              : frmProgress::kRedrawEvery + 5ms);
      if (pumped == 2) {
        // The main window starts no second run meanwhile.
        EXPECT_TRUE(desktop.Click("frmMain", "cmdConvert"));
        EXPECT_TRUE(desktop.Drop("frmMain", {folder / "Other.vbp"}));
      }
      if (pumped == 4) {
        count_shown = desktop.Text("frmProgress", "lblCount");
        act(*this);
      }
    });
    EXPECT_TRUE(desktop.Click("frmMain", "cmdConvert"));
    desktop.OnPump({});
  }
  void ExpectStoppedBeforeTheFourth() {
    EXPECT_EQ(count_shown, "3 of 6");
    EXPECT_EQ(pumped, 4);
    for (std::size_t i = 0; i < projects.size(); ++i) {
      const std::string backup = projects[i].substr(0, projects[i].size() - 4) + ".bak";
      // The one in flight when the user acted is whole; those after it are untouched.
      EXPECT_EQ(ReadBytes(projects[i]), i < 3 ? kClean : kDirty) << projects[i];
      EXPECT_EQ(std::filesystem::exists(backup), i < 3) << backup;
    }
    EXPECT_EQ(desktop.Find("frmProgress"), nullptr);
    EXPECT_TRUE(desktop.messages.empty());
  }
  std::vector<std::string> projects;
  int pumped = 0;
  std::string count_shown;
};

TEST(WindowRun, CancelStopsBeforeTheNextProjectAndListsThoseNotReached) {
  for (const char* how : {"cmdCancel", "close box"}) {
    LongRun program([&](LongRun& run) {
      if (std::string(how) == "cmdCancel") {
        EXPECT_TRUE(run.desktop.Click("frmProgress", "cmdCancel"));
      } else {
        EXPECT_TRUE(run.desktop.CloseBox("frmProgress"));
      }
    });
    SCOPED_TRACE(how);
    program.ExpectStoppedBeforeTheFourth();
    const auto& p = program.projects;
    EXPECT_EQ(program.Rows(), (std::vector<std::vector<std::string>>{
                                  {p[0], "converted, 1 line removed"},
                                  {p[1], "converted, 1 line removed"},
                                  {p[2], "converted, 1 line removed"},
                                  {p[3], "not reached"},
                                  {p[4], "not reached"},
                                  {p[5], "not reached"},
                              }));
    EXPECT_EQ(program.desktop.Text("frmResults", "lblSummary"),
              "6 projects: 3 converted, 0 unchanged, 0 failed, 3 not reached");
    EXPECT_EQ(program.desktop.Text("frmMain", "txtInput"), InputText(p));  // the drop was refused
    EXPECT_FALSE(program.main->Ended());
  }
}

TEST(WindowRun, ClosingTheMainWindowDuringARunCancelsItAndEnds) {
  for (const char* how : {"close box", "mnuExit"}) {
    LongRun program([&](LongRun& run) {
      if (std::string(how) == "mnuExit") {
        EXPECT_TRUE(run.desktop.Click("frmMain", "mnuExit"));
      } else {
        EXPECT_TRUE(run.desktop.CloseBox("frmMain"));
      }
      EXPECT_FALSE(run.main->Ended());  // not before the project in flight is whole
    });
    SCOPED_TRACE(how);
    program.ExpectStoppedBeforeTheFourth();
    EXPECT_TRUE(program.main->Ended());
    EXPECT_TRUE(program.desktop.quit);
    EXPECT_FALSE(program.Visible("frmResults"));
  }
}

TEST(WindowRun, AShortRunShowsNoProgressWindow) {
  Window program;
  program.Enter({program.Make("A.vbp"), program.Make("B.vbp")});
  ASSERT_TRUE(program.desktop.Click("frmMain", "cmdConvert"));
  EXPECT_EQ(program.desktop.created("frmProgress"), 0);
  EXPECT_GE(program.desktop.pumps, 1);  // events were still delivered during the run
  EXPECT_TRUE(program.Visible("frmResults"));
}

}  // namespace
}  // namespace pruneway::testing
