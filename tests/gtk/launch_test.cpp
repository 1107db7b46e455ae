// Starting Visual Basic and handing addresses to the desktop's handlers.
#include <gtest/gtest.h>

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

TEST(Launch, TargetsGoToTheDefaultHandlerAndUnhandledOnesAreIgnored) {
  gtk::GtkDesktop desktop;
  desktop.OpenTarget("mailto:support@halvenmoor.example", "C:\\");  // no mail client here
  desktop.OpenTarget("https://www.halvenmoor.example/support/index.htm", "C:\\");
  EXPECT_EQ(WaitForLines((TestHome() / "opened.txt").string(), 1),
            std::vector<std::string>{"https://www.halvenmoor.example/support/index.htm"});
}

}  // namespace
}  // namespace pruneway::testing
