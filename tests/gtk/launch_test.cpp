// Starting Visual Basic and handing addresses to the desktop's handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "gui.h"
#include "platform/failure.h"
#include "platform/gtk/gtk_desktop.h"
#include "support/temp_folder.h"

namespace pruneway::testing {
namespace {

// Lines a file holds once it holds `count` of them.
std::vector<std::string> WaitForLines(const std::string& path, std::size_t count) {
  std::vector<std::string> lines;
  WaitUntil([&] {
    lines.clear();
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines.size() >= count;
  });
  return lines;
}

TEST(Launch, ProgramGetsTheProjectAsOneArgumentWithoutAShell) {
  TempFolder folder;
  const std::string program = folder / "Visual Basic.sh";
  WriteBytes(program, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.args\"\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  const std::string project = folder / "My Work; $(touch pwned)/App.vbp";

  gtk::GtkDesktop desktop;
  desktop.StartProgram({program, program + " \"" + project + "\"", project});

  EXPECT_EQ(WaitForLines(program + ".args", 2), (std::vector<std::string>{"1", project}));
  EXPECT_FALSE(Exists(folder / "pwned"));
}

TEST(Launch, ProgramThatCannotStartIsAFailure) {
  TempFolder folder;
  gtk::GtkDesktop desktop;
  const std::string missing = folder / "VB6.EXE";
  try {
    desktop.StartProgram({missing, missing + " \"x.vbp\"", "x.vbp"});
    FAIL() << "started a missing program";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), 53);
  }
}

// PATH set to one folder for as long as it lives.
class PathOnly {
 public:
  explicit PathOnly(const std::string& folder) : saved_(std::getenv("PATH")) {
    setenv("PATH", folder.c_str(), 1);
  }
  ~PathOnly() { setenv("PATH", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

void WriteScript(const std::string& path, const std::string& text) {
  WriteBytes(path, "#!/bin/sh\n" + text);
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// VB6 under Wine: wine runs the program with the project as Wine names it, each one word.
TEST(Launch, WindowsProgramStartsUnderWineWithTheProjectAsWineNamesIt) {
  TempFolder folder;
  const std::string bin = folder / "bin";
  std::filesystem::create_directory(bin);
  WriteScript(bin + "/winepath",
              "[ \"$1\" = -w ] || exit 1\nprintf 'Z:%s\\n' \"$2\" | tr / '\\\\'\n");
  WriteScript(bin + "/wine",
              "printf '%s\\n' \"$#\" \"$1\" \"$2\" > \"$(dirname \"$0\")/wine.args\"\n");
  const std::string vb = "/opt/Visual Studio/VB98/VB6.EXE";
  const std::string project = folder / "My Work; $(touch pwned)/App.vbp";
  std::string windows_project = "Z:" + project;
  std::replace(windows_project.begin(), windows_project.end(), '/', '\\');

  gtk::GtkDesktop desktop;
  {
    const PathOnly path(bin + ":/usr/bin:/bin");
    ProgramLaunch launch{vb, "", project};
    launch.windows_program = true;
    desktop.StartProgram(launch);
  }
  EXPECT_EQ(WaitForLines(bin + "/wine.args", 3),
            (std::vector<std::string>{"2", vb, windows_project}));
  EXPECT_FALSE(Exists(folder / "pwned"));
}

TEST(Launch, WindowsProgramWithoutWineIsAFailureAboutWine) {
  TempFolder folder;
  gtk::GtkDesktop desktop;
  const PathOnly path(folder.path().string());
  ProgramLaunch launch{"/opt/vb98/VB6.EXE", "", "/tmp/App.vbp"};
  launch.windows_program = true;
  try {
    desktop.StartProgram(launch);
    FAIL() << "started without Wine";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), 53);
    EXPECT_EQ(failure.file(), kWine);
  }
}

TEST(Launch, TargetsGoToTheDefaultHandlerAndUnhandledOnesAreIgnored) {
  gtk::GtkDesktop desktop;
  desktop.OpenTarget("mailto:support@halvenmoor.example", "C:\\");  // no mail client here
  desktop.OpenTarget("https://www.halvenmoor.example/support/index.htm", "C:\\");
  EXPECT_EQ(WaitForLines((TestHome() / "opened.txt").string(), 1),
            std::vector<std::string>{"https://www.halvenmoor.example/support/index.htm"});
}

}  // namespace
}  // namespace pruneway::testing
