#pragma once

#include <signal.h>

#include "platform/console.h"

namespace pruneway::posix {

// Temporary files that must not outlive the program: if SIGINT, SIGTERM or SIGHUP ends it while
// one is registered, the file is removed first. A signal whose disposition was not the default
// (an ignored SIGHUP under nohup) keeps it.
void RemoveOnInterrupt(const char* path);
void KeepOnInterrupt(const char* path);

// Holds SIGINT, SIGTERM and SIGHUP back for its lifetime, so that a step which briefly gives a
// temporary file a name ends before a signal can end the program.
class InterruptsHeld {
 public:
  InterruptsHeld();
  ~InterruptsHeld();
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

 private:
  sigset_t saved_;
};

// SIGINT while a run is watched: the first is only noted, for the run to stop before its next
// project; a second, or one while nothing is watched, ends the program as above.
RunInterrupts& InterruptsOfRuns();

}  // namespace pruneway::posix
