#include "core/convert/conversion_run.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/convert/check_run.h"
#include "core/convert/report_line.h"
#include "support/power_loss_file_system.h"

namespace pruneway::testing {
namespace {

const std::string kKeywords = "Retained\r\n";
const std::string kDirty = "Type=Exe\r\nRetained=0\r\n";
const std::string kConverted = "Type=Exe\r\n";

// Writes down what the run tells it, and stops the run when asked for the `stop_at`-th time
// (from 1; 0 never).
class Watcher final : public RunProgress {
 public:
  explicit Watcher(int stop_at) : stop_at_(stop_at) {}
  void Starting(std::size_t index, std::size_t count, const std::string& project) override {
    log.append("start ").append(std::to_string(index)).append("/").append(std::to_string(count));
    log.append(" ").append(project).append("; ");
  }
  void Done(std::size_t index, ProjectEnd end) override {
    log.append("done ").append(std::to_string(index));
    log.append(end == ProjectEnd::kChanged ? " changed; " : "; ");
  }
  bool ShouldStop() override { return ++asked_ == stop_at_; }

  std::string log;

 private:
  int stop_at_;
  int asked_ = 0;
};

// "P0", "P1"...: built without the concatenation that mingw's GCC 12 takes for an overlapping
// copy.
std::string Name(std::size_t i) {
  std::string name(1, 'P');
  name += std::to_string(i);
  return name;
}

std::vector<ProjectEntry> Projects(std::size_t count) {
  std::vector<ProjectEntry> entries;
  for (std::size_t i = 0; i < count; ++i) entries.push_back(ProjectEntry::Project(Name(i)));
  entries.push_back(ProjectEntry::LeftOut("Linked", "a link to a folder"));
  return entries;
}

// A stop comes between two projects: those before it are converted whole, on the disk, and told
// of; those from it on are untouched and not reached. Projects written together are on the disk
// before the next batch starts.
TEST(ConversionRun, AStopLeavesEveryProjectWholeOrUntouched) {
  const struct {
    int stop_at;
    const char* log;
    const char* summary;
  } cases[] = {
      {1, "", "3 projects: 0 converted, 0 unchanged, 0 failed, 1 left out, 3 not reached"},
      {3, "start 0/3 P0; start 1/3 P1; done 0 changed; done 1 changed; ",
       "3 projects: 2 converted, 0 unchanged, 0 failed, 1 left out, 1 not reached"},
      {0,
       "start 0/3 P0; start 1/3 P1; done 0 changed; done 1 changed; start 2/3 P2; done 2 "
       "changed; ",
       "3 projects: 3 converted, 0 unchanged, 0 failed, 1 left out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stop_at);
    PowerLossFileSystem files;
    files.set_replacements_at_once(2);
    files.Put("default.prw", kKeywords);
    for (std::size_t i = 0; i < 3; ++i) files.Put(Name(i), kDirty);
    TextFiles text(files);
    Watcher watcher(c.stop_at);

    const RunResults results = ConvertAll(text, "default.prw", Projects(3), false, '/', watcher);

    EXPECT_EQ(watcher.log, c.log);
    EXPECT_EQ(SummaryLine(results.Tally()), c.summary);
    const std::map<std::string, std::string> disk = files.Durable();
    for (std::size_t i = 0; i < 3; ++i) {
      const bool reached = results.outcomes[i].has_value();
      EXPECT_EQ(disk.at(Name(i)), reached ? kConverted : kDirty) << i;
      EXPECT_EQ(ReportLine(results, i),
                Name(i).append(reached ? ": converted, 1 line removed" : ": not reached"));
    }
  }
}

TEST(CheckRun, AStopLeavesTheRestNotReached) {
  PowerLossFileSystem files;
  files.Put("default.prw", kKeywords);
  files.Put("P0", kDirty);
  files.Put("P1", kConverted);
  TextFiles text(files);
  Watcher watcher(3);
  std::vector<ProjectEntry> entries = Projects(3);
  entries.insert(entries.begin() + 1,
                 ProjectEntry::Failed("G.vbg", Failure(ErrorNumber::kFileNotFound)));

  const CheckResults results = CheckAll(text, "default.prw", entries, watcher);

  EXPECT_EQ(watcher.log, "start 0/3 P0; done 0 changed; start 1/3 P1; done 1; ");
  const RunTally tally = results.Tally();
  EXPECT_EQ(tally.changed, 1u);
  EXPECT_EQ(tally.unchanged, 1u);
  EXPECT_EQ(tally.failed, 1u);  // the group that gave no project
  EXPECT_EQ(tally.not_reached, 1u);
  EXPECT_EQ(tally.left_out, 1u);
  EXPECT_EQ(tally.lines, 1u);
}

}  // namespace
}  // namespace pruneway::testing
