/*
 * Tests single and batched project conversion: each line of the project that starts with a keyword
 * from the keyword file is dropped, the rest is rewritten with CRLF line ends, and a .bak byte
 * copy is made when asked. The FilesOnDisk fixtures work on a real temporary folder through
 * `folder`, `text`, WriteBytes, ReadBytes and Listing. MemoryFileSystem and FaultyFileSystem count
 * the bytes read and the calls made. Every failure must report its error number and leave the
 * folder exactly as it was, and no " temp" file may be left behind.
 */
#include "core/convert/convert.h"

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/faulty_file_system.h"
#include "support/files_on_disk.h"
#include "support/memory_file_system.h"
#include "support/temp_folder.h"
#include "ui/frm_finish.h"

namespace pruneway::testing {
namespace {

using namespace std::string_literals;

// Keywords match by prefix, so DebugStartup removes "DebugStartupOption=0", while
// "ThreadPerObject=0" stays because it lacks the "s" of ThreadsPerObject.
const std::string kDefaultKeywords =
    "Retained\r\nMaxNumberOfThreads\r\nThreadsPerObject\r\nDebugStartup\r\nThreadingModel\r\n";

// A failure's text starts with this header, then its number, then "\r\nDescription: ", which is
// checked below with rfind at position 0.
const std::string kErrorHeader = "There was an error converting the project.\r\nError Code: ";

// One parameterised case: the keyword file's bytes, the project's bytes before conversion, and the
// bytes expected after it. `name` labels the instance.
struct ConversionCase {
  const char* name;
  std::string keywords;
  std::string project;
  std::string converted;
};

// The same fixture also serves the plain TEST_F cases below, which never call GetParam.
class Conversion : public FilesOnDisk<::testing::TestWithParam<ConversionCase>> {};

TEST_P(Conversion, RemovesKeywordLinesAndKeepsTheRest) {
  const ConversionCase& c = GetParam();
  const std::string project = folder / "App.vbp";
  WriteBytes(folder / "default.prw", c.keywords);
  WriteBytes(project, c.project);

  const ConversionOutcome outcome = ConvertProject(text, folder / "default.prw", project, false);

  EXPECT_TRUE(outcome.succeeded()) << OutcomeText(outcome, project);
  EXPECT_EQ(OutcomeText(outcome, project), SuccessText());
  // The outcome must carry the project path exactly as it was passed in.
  EXPECT_EQ(outcome.project, project);
  EXPECT_EQ(ReadBytes(project), c.converted);
  // Only the two input files may remain, so neither a backup nor a temporary file was left.
  EXPECT_EQ(Listing(folder.path()), (std::vector<std::string>{"App.vbp", "default.prw"}));
}

// Matching is case-sensitive and starts at column 0, so "retained=0" and " Retained=0" stay, and
// "Retain" is too short to match. Blank keyword lines are skipped, a lone CR or LF ends a line,
// and a UTF-8 mark is kept while the keyword right after it still matches. The `s` suffix makes
// the string keep its embedded \0 rather than stopping at it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Conversion,
    ::testing::Values(
        ConversionCase{"DefaultKeywordsByPrefix", kDefaultKeywords,
                       "Type=Exe\r\nRetained=0\r\nMaxNumberOfThreads=1\r\nDebugStartupOption=0\r\n"
                       "ThreadPerObject=0\r\nName=Project1\r\nThreadingModel=1\r\n",
                       "Type=Exe\r\nThreadPerObject=0\r\nName=Project1\r\n"},
        ConversionCase{"CaseAndLeadingBlankMatter", kDefaultKeywords,
                       "RetainedCopies=1\r\nretained=0\r\n Retained=0\r\n",
                       "retained=0\r\n Retained=0\r\n"},
        ConversionCase{"LineShorterThanKeywordStays", kDefaultKeywords, "Retain\r\nDebug\r\n",
                       "Retain\r\nDebug\r\n"},
        ConversionCase{"KeywordsAreTrimmed", "  Retained  \r\n", "Retained=0\r\nName=A\r\n",
                       "Name=A\r\n"},
        ConversionCase{"BlankKeywordLinesAreIgnored", "\r\n   \r\nRetained", "A\r\nRetained=1\r\nB",
                       "A\r\nB\r\n"},
        ConversionCase{"EmptyKeywordFileRemovesNothing", "", "A\r\nRetained=0\r\n",
                       "A\r\nRetained=0\r\n"},
        ConversionCase{"LastLineGetsItsLineEnd", kDefaultKeywords, "A\r\nB", "A\r\nB\r\n"},
        ConversionCase{"LoneCrEndsALine", kDefaultKeywords, "A\rRetained=0\rB\r", "A\r\nB\r\n"},
        ConversionCase{"LfOnlyProjectStartingWithAKeyword", kDefaultKeywords,
                       "Retained=0\nType=Exe\nName=\"App\"\n", "Type=Exe\r\nName=\"App\"\r\n"},
        ConversionCase{"MixedLineEnds", kDefaultKeywords, "Retained=0\nType=Exe\r\nA\rB",
                       "Type=Exe\r\nA\r\nB\r\n"},
        ConversionCase{"LfOnlyKeywordFile", "Retained\nDebugStartup\n",
                       "Retained=0\r\nDebugStartupOption=0\r\nName=A\r\n", "Name=A\r\n"},
        ConversionCase{"Utf8MarkKeptAndKeywordFoundAfterIt", kDefaultKeywords,
                       "\xEF\xBB\xBF"
                       "Retained=0\r\nName=A\r\n",
                       "\xEF\xBB\xBF"
                       "Name=A\r\n"},
        ConversionCase{"Utf8MarkedKeywordFile",
                       "\xEF\xBB\xBF"
                       "Retained\r\n",
                       "Retained=0\r\nName=A\r\n", "Name=A\r\n"},
        ConversionCase{"EmptyLinesStay", kDefaultKeywords, "\r\n\r\nRetained=0\r\n\r\n",
                       "\r\n\r\n\r\n"},
        ConversionCase{"NulAndEightBitBytesPassThrough", kDefaultKeywords,
                       "Name=\"Caf\xe9\"\r\nRe\0tained\r\n\xff\x80\r\nRetained=1\r\n"s,
                       "Name=\"Caf\xe9\"\r\nRe\0tained\r\n\xff\x80\r\n"s},
        ConversionCase{"EmptyProject", kDefaultKeywords, "", ""}),
    CaseName());

TEST_F(Conversion, BackupIsAByteCopyOfTheOriginal) {
  WriteBytes(folder / "default.prw", kDefaultKeywords);
  WriteBytes(folder / "B.vbp", "Type=Exe\rRetained=0\r\nName=B");

  const ConversionOutcome outcome =
      ConvertProject(text, folder / "default.prw", folder / "B.vbp", true);

  EXPECT_TRUE(outcome.succeeded()) << OutcomeText(outcome, folder / "B.vbp");
  // The backup takes the project's base name with .bak in place of .vbp, and it keeps the lone CR
  // and the missing final line end that the converted project loses.
  EXPECT_EQ(ReadBytes(folder / "B.bak"), "Type=Exe\rRetained=0\r\nName=B");
  EXPECT_EQ(ReadBytes(folder / "B.vbp"), "Type=Exe\r\nName=B\r\n");
  // The temporary file is named after the project with " temp" added to its base name, and it must
  // be gone once the conversion succeeds.
  EXPECT_FALSE(Exists(folder / "B temp.vbp"));
}

#ifndef _WIN32
TEST_F(Conversion, ProjectKeepsItsPermissions) {
  namespace fs = std::filesystem;
  WriteBytes(folder / "default.prw", kDefaultKeywords);
  WriteBytes(folder / "App.vbp", "Retained=0\r\n");
  // The mode is rw-r-----, so a replaced project must get back exactly the bits it had before.
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(folder / "App.vbp", mode);

  ASSERT_TRUE(ConvertProject(text, folder / "default.prw", folder / "App.vbp", false).succeeded());
  EXPECT_EQ(fs::status(folder / "App.vbp").permissions(), mode);
}
#endif

// With no lines to match, the missing keyword file is never opened, so the conversion still
// succeeds.
TEST_F(Conversion, EmptyProjectNeverOpensTheKeywordFile) {
  WriteBytes(folder / "App.vbp", "");
  EXPECT_TRUE(ConvertProject(text, folder / "missing.prw", folder / "App.vbp", false).succeeded());
}

struct ReadOnceCase {
  const char* name;
  std::string project;
  bool backup;
  std::string converted;
  std::uint64_t read_again;  // the bytes before the first change, when they left the buffer
};

// Runs on a MemoryFileSystem so that every byte read can be counted.
class ReadOnce : public ::testing::TestWithParam<ReadOnceCase> {};

// A project is read once, deciding as it goes: what is read before its first change is written
// from the buffer, or read a second time only once it has left the buffer. A clean project is
// only read.
TEST_P(ReadOnce, ReadsTheProjectOnce) {
  const ReadOnceCase& c = GetParam();
  MemoryFileSystem files;
  files.Put("default.prw", kDefaultKeywords);
  files.Put("App.vbp", c.project);
  // Judged against the 16 given here, FirstChangeInTheBuffer has 6 bytes before its change, which
  // fit, so it reads nothing again. FirstChangeBeyondTheBuffer has 8+10+12+10 = 40 bytes before
  // its change, which do not fit, so all 40 are read again.
  TextFiles text(files, 16);

  const ConversionOutcome outcome = ConvertProject(text, "default.prw", "App.vbp", c.backup);

  ASSERT_TRUE(outcome.succeeded()) << OutcomeText(outcome, "App.vbp");
  // rewritten must be true exactly when the expected bytes differ from the original.
  EXPECT_EQ(outcome.rewritten, c.converted != c.project);
  EXPECT_EQ(files.Bytes("App.vbp"), c.converted);
  if (c.backup) {
    EXPECT_EQ(files.Bytes("App.bak"), c.project);
  }
  // The listing holds default.prw and App.vbp, plus App.bak when a backup was asked for.
  EXPECT_EQ(files.Listing().size(), c.backup ? 3u : 2u);
  // For FirstChangeBeyondTheBuffer this is 78 + 60 + 40 = 178. For CleanAndItsFirstBackup, the
  // backup of an unchanged 18-byte project rereads all 18 bytes. For LongLineThatComesBackTheSame,
  // the 8 bytes before the long line count again, yet rewritten stays false.
  EXPECT_EQ(files.bytes_read, kDefaultKeywords.size() + c.project.size() + c.read_again);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadOnce,
    ::testing::Values(
        ReadOnceCase{"FirstChangeInTheBuffer", "Name\r\nRetained\r\nType=Exe\r\n", true,
                     "Name\r\nType=Exe\r\n", 0},
        ReadOnceCase{"FirstChangeBeyondTheBuffer",
                     "Name=A\r\nType=Exe\r\nForm=F.frm\r\nType=Exe\r\nRetained=0\r\nName=B\r\n",
                     true, "Name=A\r\nType=Exe\r\nForm=F.frm\r\nType=Exe\r\nName=B\r\n", 40},
        ReadOnceCase{"LoneLineEndBeyondTheBuffer",
                     "Name=A\r\nType=Exe\r\nForm=F.frm\r\nName=B\nType=Exe\r\n", false,
                     "Name=A\r\nType=Exe\r\nForm=F.frm\r\nName=B\r\nType=Exe\r\n", 30},
        ReadOnceCase{"Clean", "Name=A\r\nType=Exe\r\nForm=F.frm\r\n", false,
                     "Name=A\r\nType=Exe\r\nForm=F.frm\r\n", 0},
        ReadOnceCase{"CleanAndItsFirstBackup", "Name=A\r\nType=Exe\r\n", true,
                     "Name=A\r\nType=Exe\r\n", 18},
        ReadOnceCase{"LongLineThatComesBackTheSame",
                     "Name=A\r\nObject=" + std::string(30, 'x') + "\r\n", false,
                     "Name=A\r\nObject=" + std::string(30, 'x') + "\r\n", 8}),
    CaseName());

struct FailureCase {
  const char* name;
  const char* project;  // inside the test folder; "" for a name made up below
  bool backup;
  int error_number;
};

class ConversionFailure : public FilesOnDisk<::testing::TestWithParam<FailureCase>> {};

// Every failure is reported with its number, and leaves the folder as it was.
TEST_P(ConversionFailure, IsReportedAndChangesNothing) {
  const FailureCase& c = GetParam();
  WriteBytes(folder / "default.prw", kDefaultKeywords);
  const std::string original = "Type=Exe\r\nRetained=0\r\n";
  WriteBytes(folder / "Ok.vbp", original);
  WriteBytes(folder / "Old.bak", original);
  // A folder that has a project's name gives the ProjectIsAFolder case something to open that is
  // not a file.
  std::filesystem::create_directory(folder.path() / "Folder.vbp");
  // Taken before the call, so the test can show the failure added and removed nothing.
  const std::vector<std::string> before = Listing(folder.path());

  // Of the cases, only "a.b" is shorter than 4 characters, and it is used as given, outside the
  // folder.
  const std::string project = std::string(c.project).size() < 4 ? c.project : folder / c.project;
  // Only this case points at a keyword file that does not exist, while every other case keeps the
  // real one.
  const std::string key_file =
      std::string(c.name) == "KeywordFileMissing" ? folder / "none.prw" : folder / "default.prw";
  const ConversionOutcome outcome = ConvertProject(text, key_file, project, c.backup);

  EXPECT_FALSE(outcome.succeeded());
  EXPECT_EQ(OutcomeText(outcome, project)
                .rfind(kErrorHeader + std::to_string(c.error_number) + "\r\nDescription: ", 0),
            0u)
      << OutcomeText(outcome, project);
  EXPECT_EQ(ReadBytes(folder / "Ok.vbp"), original);
  EXPECT_EQ(ReadBytes(folder / "Old.bak"), original);
  EXPECT_EQ(Listing(folder.path()), before);
}

// ProjectWouldBeItsOwnBackup converts Old.bak with a backup, so the backup's name would be the
// project itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionFailure,
    ::testing::Values(FailureCase{"ProjectMissing", "Missing.vbp", false, 53},
                      FailureCase{"ProjectMissingWithBackup", "Missing.vbp", true, 53},
                      FailureCase{"PathTooShortForABaseName", "a.b", false, 5},
                      FailureCase{"ProjectIsAFolder", "Folder.vbp", true, 75},
                      FailureCase{"KeywordFileMissing", "Ok.vbp", false, 53},
                      FailureCase{"ProjectWouldBeItsOwnBackup", "Old.bak", true, 75}),
    CaseName());

TEST_F(ConversionFailure, ReadOnlyProjectIsNotReplaced) {
  WriteBytes(folder / "default.prw", kDefaultKeywords);
  WriteBytes(folder / "App.vbp", "Retained=0\r\n");
  // The project is read-only, so replacing it has to fail while its bytes and the folder's listing
  // stay the same.
  SetReadOnly(folder / "App.vbp", true);

  const ConversionOutcome outcome =
      ConvertProject(text, folder / "default.prw", folder / "App.vbp", false);

  EXPECT_FALSE(outcome.succeeded());
  EXPECT_EQ(OutcomeText(outcome, folder / "App.vbp").rfind(kErrorHeader, 0), 0u)
      << OutcomeText(outcome, folder / "App.vbp");
  EXPECT_EQ(ReadBytes(folder / "App.vbp"), "Retained=0\r\n");
  EXPECT_EQ(Listing(folder.path()), (std::vector<std::string>{"App.vbp", "default.prw"}));
}

using ConversionTogether = FilesOnDisk<>;

// Projects converted together each end as they would alone: enough of them that the new files
// are flushed all at once, with failures among them that must stop nothing else.
TEST_F(ConversionTogether, EachProjectEndsAsItWouldAlone) {
  // Twelve normal projects make sure the new files are flushed together, as the test's comment
  // says.
  WriteBytes(folder / "default.prw", kDefaultKeywords);
  const std::string old_text = "Type=Exe\r\nRetained=0\r\nName=A\r\n";
  std::vector<std::string> projects;
  for (const char* name :
       {"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "PA", "PB"}) {
    projects.push_back(folder / (std::string(name) + ".vbp"));
    WriteBytes(projects.back(), old_text);
  }
  WriteBytes(folder / "Empty.vbp", "");
  WriteBytes(folder / "Self.bak", old_text);
  // No project here has the base name Shared, so this file must keep its bytes through the run.
  WriteBytes(folder / "Shared.bak", "the backup before");
  const std::vector<std::string> odd = {folder / "Missing.vbp", folder / "Empty.vbp",
                                        folder / "Self.bak", "a.b"};
  // Inserting the odd paths at index 3 puts the failures between successes on both sides.
  projects.insert(projects.begin() + 3, odd.begin(), odd.end());
  RunKeywords keywords(folder / "default.prw");

  const std::vector<ConversionOutcome> outcomes = ConvertTogether(text, keywords, projects, true);

  ASSERT_EQ(outcomes.size(), projects.size());
  for (std::size_t i = 0; i < projects.size(); ++i) {
    const std::string& project = projects[i];
    const ConversionOutcome& outcome = outcomes[i];
    // A missing project and the too-short "a.b" both fail; of these failures, only the text of
    // Self.bak is checked below.
    if (project == odd[0] || project == odd[3]) {
      EXPECT_FALSE(outcome.succeeded()) << project;
    } else if (project == odd[2]) {
      EXPECT_FALSE(outcome.succeeded());
      EXPECT_NE(OutcomeText(outcome, project).find("the backup file is the project itself"),
                std::string::npos);
      EXPECT_EQ(ReadBytes(project), old_text);
    } else if (project == odd[1]) {
      EXPECT_TRUE(outcome.succeeded()) << OutcomeText(outcome, project);
      EXPECT_EQ(ReadBytes(project), "");
    } else {
      EXPECT_TRUE(outcome.succeeded()) << project << ": " << OutcomeText(outcome, project);
      EXPECT_EQ(outcome.removed_lines, 1u);
      EXPECT_EQ(ReadBytes(project), "Type=Exe\r\nName=A\r\n") << project;
      // The backup path drops the 4 characters of ".vbp" and adds ".bak".
      EXPECT_EQ(ReadBytes(project.substr(0, project.size() - 4) + ".bak"), old_text);
    }
  }
  EXPECT_EQ(ReadBytes(folder / "Shared.bak"), "the backup before");
  for (const std::string& name : Listing(folder.path())) {
    EXPECT_EQ(name.find(" temp"), std::string::npos) << name;
  }
}

// The keyword file is read once for all the projects, and only when one has a line; when it
// cannot be read, every project that needs it fails and names it.
TEST_F(ConversionTogether, ReadsTheKeywordFileOnce) {
  WriteBytes(folder / "default.prw", kDefaultKeywords);
  const std::vector<std::string> projects = {folder / "Empty.vbp", folder / "A.vbp",
                                             folder / "B.vbp"};
  WriteBytes(projects[0], "");
  WriteBytes(projects[1], "Retained=0\r\n");
  WriteBytes(projects[2], "Name=B\r\n");
  // No fault is set on this file system, so it only counts the calls made through it.
  FaultyFileSystem counted;
  TextFiles counted_text(counted);
  RunKeywords keywords(folder / "default.prw");

  for (const ConversionOutcome& outcome :
       ConvertTogether(counted_text, keywords, projects, false)) {
    EXPECT_TRUE(outcome.succeeded()) << OutcomeText(outcome, std::string());
  }
  EXPECT_EQ(counted.calls(FileOperation::kOpenInput), 4);  // three projects, one keyword file

  // The first run left A.vbp empty, so its keyword line is written back to make it need the
  // keyword file again.
  WriteBytes(projects[1], "Retained=0\r\n");
  RunKeywords missing(folder / "none.prw");
  const std::vector<ConversionOutcome> outcomes =
      ConvertTogether(counted_text, missing, projects, false);
  // Empty.vbp has no line, so it succeeds even though the keyword file is missing.
  EXPECT_TRUE(outcomes[0].succeeded());
  // B.vbp fails too: it has a line, so it needs the keyword file even though nothing in it would
  // be removed.
  for (const std::size_t i : {1, 2}) {
    EXPECT_FALSE(outcomes[i].succeeded());
    const std::string shown = OutcomeText(outcomes[i], projects[i]);
    EXPECT_NE(shown.find(folder / "none.prw"), std::string::npos) << shown;
  }
  // A project that failed on the keyword file keeps its bytes.
  EXPECT_EQ(ReadBytes(projects[1]), "Retained=0\r\n");
}

}  // namespace
}  // namespace pruneway::testing
