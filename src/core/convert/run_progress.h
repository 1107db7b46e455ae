#pragma once

#include <cstddef>
#include <string>

namespace pruneway {

// How a project of a run ended: for a conversion, converted, left as it was, or failed; for a
// check, with lines to remove, clean, or unreadable.
enum class ProjectEnd { kChanged, kUnchanged, kFailed };

// Whoever watches a run of several projects: told of each project as it starts and ends, and
// asked before each one whether to go on. A run stops only between two projects, so that each
// project is either done whole or untouched; those after the stop are not reached.
class RunProgress {
 public:
  virtual ~RunProgress() = default;
  // Project `index` (from 0) of the `count` the run goes through is about to be read.
  virtual void Starting(std::size_t index, std::size_t count, const std::string& project) = 0;
  // Project `index` has ended so. A conversion tells of the projects it writes together once
  // they are all on the disk.
  virtual void Done(std::size_t index, ProjectEnd end) = 0;
  // Asked before each project: true stops the run there.
  virtual bool ShouldStop() = 0;
};

// Nobody watches: the run goes through every project.
class NoRunProgress final : public RunProgress {
 public:
  void Starting(std::size_t, std::size_t, const std::string&) override {}
  void Done(std::size_t, ProjectEnd) override {}
  bool ShouldStop() override { return false; }
};

// How the projects of a run ended, counted the same way for a conversion and a check.
struct RunTally {
  std::size_t changed = 0;      // converted; for a check, with lines to remove
  std::size_t unchanged = 0;    // left as they were; for a check, clean
  std::size_t failed = 0;       // a path that gave no project counts here too
  std::size_t left_out = 0;     // paths a walk or a group found and did not take
  std::size_t not_reached = 0;  // after a stop
  std::size_t lines = 0;        // removed; for a check, that a conversion would remove

  void Count(ProjectEnd end) {
    ++(end == ProjectEnd::kChanged ? changed : end == ProjectEnd::kUnchanged ? unchanged : failed);
  }
  std::size_t projects() const { return changed + unchanged + failed + not_reached; }

  // Counts each entry of a run by its outcome, which is empty where the run stopped before it,
  // with the lines `lines_of` gives for an outcome.
  template <class Entries, class Outcomes, class LinesOf>
  static RunTally Of(const Entries& entries, const Outcomes& outcomes, LinesOf lines_of) {
    RunTally tally;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].left_out) {
        ++tally.left_out;
      } else if (!outcomes[i]) {
        ++tally.not_reached;
      } else {
        tally.Count(outcomes[i]->end());
        tally.lines += lines_of(*outcomes[i]);
      }
    }
    return tally;
  }
};

}  // namespace pruneway
