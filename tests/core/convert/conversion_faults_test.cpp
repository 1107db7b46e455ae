#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

#include "core/convert/convert.h"
#include "core/convert/report_line.h"
#include "core/keywords/keyword_file.h"
#include "support/faulty_file_system.h"
#include "support/power_loss_file_system.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"
#include "ui/frm_finish.h"
#include "ui/rebuild_key_file.h"

namespace pruneway::testing {
namespace {

const std::string kKeywords = "Retained\r\nDebugStartup\r\n";
const std::string kProject = "Type=Exe\r\nRetained=0\r\nName=\"App\"\r\nDebugStartupOption=0\r\n";
const std::string kConverted = "Type=Exe\r\nName=\"App\"\r\n";
const std::string kOldBackup = "Type=Exe\r\nName=\"Older\"\r\n";

// Runs `step` once on a file system that fails nothing, to count its operations, then once for
// every single operation it makes, with that one failing, each time in a fresh folder.
void ForEveryFailingOperation(const std::function<void(FaultyFileSystem&, const TempFolder&)>& step,
                              const std::function<void(const TempFolder&)>& check_after_failure) {
  FaultyFileSystem counting;
  {
    TempFolder folder;
    step(counting, folder);
  }
  for (FileOperation operation : kEveryFileOperation) {
    for (int occurrence = 1; occurrence <= counting.calls(operation); ++occurrence) {
      SCOPED_TRACE(::testing::Message()
                   << "operation " << static_cast<int>(operation) << ", call " << occurrence);
      TempFolder folder;
      FaultyFileSystem files;
      files.FailAt(operation, occurrence);
      step(files, folder);
      check_after_failure(folder);
    }
  }
}

ConversionOutcome ConvertWithBackup(FaultyFileSystem& files, const TempFolder& folder) {
  WriteBytes(folder / "default.prw", kKeywords);
  WriteBytes(folder / "App.vbp", kProject);
  WriteBytes(folder / "App.bak", kOldBackup);
  TextFiles text(files);
  return ConvertProject(text, folder / "default.prw", folder / "App.vbp", true);
}

// Whichever single file operation fails, the project is its old text, the failure is reported,
// the previous backup is whole or replaced by a whole new one, and no other file is left.
TEST(FileFaults, EveryFailingOperationOfAConversionLeavesEveryFileWhole) {
  ForEveryFailingOperation(
      [](FaultyFileSystem& files, const TempFolder& folder) {
        const ConversionOutcome outcome = ConvertWithBackup(files, folder);
        if (outcome.succeeded()) {
          EXPECT_EQ(ReadBytes(folder / "App.vbp"), kConverted);
          return;
        }
        EXPECT_FALSE(outcome.succeeded());
        EXPECT_EQ(OutcomeText(outcome, folder / "App.vbp"),
                  "There was an error converting the project.\r\nError Code: 57\r\n"
                  "Description: Device I/O error (injected)");
      },
      [](const TempFolder& folder) {
        EXPECT_EQ(ReadBytes(folder / "App.vbp"), kProject);
        const std::string backup = ReadBytes(folder / "App.bak");
        EXPECT_TRUE(backup == kOldBackup || backup == kProject) << backup;
        EXPECT_EQ(Listing(folder.path()),
                  (std::vector<std::string>{"App.bak", "App.vbp", "default.prw"}));
      });
}

// A rebuild that fails anywhere leaves the keyword file as it was, or absent if it was.
TEST(FileFaults, EveryFailingOperationOfARebuildLeavesTheKeywordFileAsItWas) {
  for (const bool present : {true, false}) {
    SCOPED_TRACE(present ? "keyword file present" : "keyword file absent");
    ForEveryFailingOperation(
        [present](FaultyFileSystem& files, const TempFolder& folder) {
          if (present) WriteBytes(folder / "default.prw", "Mine\r\n");
          TextFiles text(files);
          ScriptedDesktop desktop;
          desktop.AnswerNext(MessageAnswer::kYes);
          ProgramInfo program;
          program.folder = folder.path().string();
          program.separator = '/';
          const std::string status = RebuildKeyFile(desktop, text, program, present);
          if (status == "ok") return;
          EXPECT_EQ(status, "error");
          EXPECT_TRUE(desktop.messages.back().text.starts_with(
              "There was an error making default.prw\r\n\r\n" +
              ShownPath(KeywordFilePath(program), '/') + ": "))
              << desktop.messages.back().text;
        },
        [present](const TempFolder& folder) {
          if (present) {
            EXPECT_EQ(ReadBytes(folder / "default.prw"), "Mine\r\n");
            EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"default.prw"});
          } else {
            EXPECT_TRUE(Listing(folder.path()).empty());
          }
        });
  }
}

// Another program saves a project after it was read and before it is replaced: the save is
// kept, the conversion says why it failed, and the rest of the batch converts. Alone, and in a
// batch large enough to be flushed all at once, with and without backups.
TEST(FileFaults, ASaveDuringTheConversionIsKept) {
  const std::string saved = "Type=Exe\r\nRetained=0\r\nForm=NewForm.frm\r\n";
  for (const std::size_t count : {1, 12}) {
    for (const bool backup : {false, true}) {
      SCOPED_TRACE(::testing::Message() << count << " projects, backup " << backup);
      TempFolder folder;
      WriteBytes(folder / "default.prw", kKeywords);
      std::vector<std::string> projects;
      for (std::size_t i = 0; i < count; ++i) {
        std::string name = "P";
        name += std::to_string(i);
        name += ".vbp";
        projects.push_back(folder / name);
        WriteBytes(projects.back(), kProject);
      }
      FaultyFileSystem files;
      // Just before the first project's new text would take its place.
      const int first_project_commit = backup ? static_cast<int>(count) : 0;
      files.before_commit = [&](int commits) {
        if (commits == first_project_commit) WriteBytes(projects[0], saved);
      };
      TextFiles text(files);
      RunKeywords keywords(folder / "default.prw");

      const std::vector<ConversionOutcome> outcomes =
          ConvertTogether(text, keywords, projects, backup);

      EXPECT_EQ(ReadBytes(projects[0]), saved);
      EXPECT_FALSE(outcomes[0].succeeded());
      const std::string shown = OutcomeText(outcomes[0], projects[0]);
      EXPECT_NE(shown.find("changed during the conversion"), std::string::npos) << shown;
      if (backup) {
        EXPECT_EQ(ReadBytes(folder / "P0.bak"), kProject);
      }
      for (std::size_t i = 1; i < count; ++i) {
        EXPECT_TRUE(outcomes[i].succeeded()) << OutcomeText(outcomes[i], projects[i]);
        EXPECT_EQ(ReadBytes(projects[i]), kConverted);
      }
    }
  }
}

// Another program's save that lands on the project between the last look at it and the rename
// is kept beside it, under a name no file had, and the conversion fails saying where.
TEST(FileFaults, ASaveInTheLastInstantIsKeptBesideTheProject) {
#ifdef _WIN32
  GTEST_SKIP() << "an open file cannot be replaced on Windows";
#endif
  const std::string saved = kProject + "Form=LateForm.frm\r\n";
  for (const bool name_taken : {false, true}) {
    SCOPED_TRACE(name_taken ? "App.saved.vbp taken" : "App.saved.vbp free");
    TempFolder folder;
    WriteBytes(folder / "default.prw", kKeywords);
    WriteBytes(folder / "App.vbp", kProject);
    if (name_taken) WriteBytes(folder / "App.saved.vbp", "mine\r\n");
    FaultyFileSystem files;
    // The other program has the project open before the check, and writes after the rename.
    std::fstream other;
    files.before_commit = [&](int) {
      other.open(folder / "App.vbp", std::ios::in | std::ios::out | std::ios::binary);
    };
    files.after_commit = [&](int) {
      other.seekp(0);
      other << saved << std::flush;
    };
    TextFiles text(files);
    const ConversionOutcome outcome =
        ConvertProject(text, folder / "default.prw", folder / "App.vbp", false);

    const std::string kept = folder / (name_taken ? "App.saved 2.vbp" : "App.saved.vbp");
    EXPECT_FALSE(outcome.succeeded());
    const std::string shown = OutcomeText(outcome, folder / "App.vbp");
    EXPECT_NE(shown.find("that save is kept in " + kept), std::string::npos) << shown;
    EXPECT_EQ(ReadBytes(kept), saved);
    EXPECT_EQ(ReadBytes(folder / "App.vbp"), kConverted);
    if (name_taken) {
      EXPECT_EQ(ReadBytes(folder / "App.saved.vbp"), "mine\r\n");
    }
  }
}

// A batch cut off by a loss of power at any step leaves each project its old text or its new
// one, and a project with its new text has its whole backup.
TEST(PowerLoss, EveryStopLeavesEachProjectOldOrNewWithItsBackup) {
  const std::string clean = "Type=Exe\r\nName=\"Clean\"\r\n";
  const std::vector<std::string> projects = {"A/P1.vbp", "A/P2.vbp", "A/Clean.vbp", "B/P3.vbp",
                                             "B/P4.vbp"};
  const auto original = [&](const std::string& project) {
    return project.ends_with("Clean.vbp") ? clean : kProject;
  };
  const auto converted = [&](const std::string& project) {
    return project.ends_with("Clean.vbp") ? clean : kConverted;
  };
  const auto backup_of = [](const std::string& project) {
    std::string backup = project;
    backup.replace(backup.size() - 4, 4, ".bak");
    return backup;
  };
  for (const bool backup : {false, true}) {
    int steps = 0;
    for (int cut = 0; cut == 0 || cut <= steps; ++cut) {
      SCOPED_TRACE(::testing::Message() << "backup " << backup << ", cut at step " << cut);
      PowerLossFileSystem files;
      files.Put("K/default.prw", kKeywords);
      for (const std::string& project : projects) files.Put(project, original(project));
      files.Put("A/P2.bak", kOldBackup);
      files.CutAt(cut);
      TextFiles text_files(files);
      RunKeywords keywords("K/default.prw");
      try {
        for (const ConversionOutcome& outcome :
             ConvertTogether(text_files, keywords, projects, backup)) {
          EXPECT_TRUE(outcome.succeeded()) << OutcomeText(outcome, std::string());
        }
        EXPECT_EQ(cut, 0) << "the run never reached the cut";
      } catch (const PowerCut&) {
      }
      if (cut == 0) steps = files.steps();

      std::map<std::string, std::string> disk = files.Durable();
      if (cut == 0) {
        EXPECT_EQ(disk.size(), 1 + projects.size() + (backup ? projects.size() : 1));
      }
      for (const std::string& project : projects) {
        const std::string text = disk[project];
        EXPECT_TRUE(text == original(project) || text == converted(project)) << project;
        const std::string backup_file = backup_of(project);
        if (disk.contains(backup_file)) {
          const std::string kept = disk[backup_file];
          EXPECT_TRUE(kept == original(project) ||
                      (kept == kOldBackup && backup_file == "A/P2.bak"))
              << backup_file << ": " << kept;
        }
        if (backup && text != original(project)) {
          EXPECT_EQ(disk[backup_file], original(project)) << backup_file;
        }
        if (cut == 0) {
          EXPECT_EQ(text, converted(project)) << project;
        }
      }
    }
  }
}

}  // namespace
}  // namespace pruneway::testing
