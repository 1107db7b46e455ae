#pragma once

#include "platform/console.h"

namespace pruneway {

// Connects the program's standard output and error to what started it: the handles it was
// given (output redirected to a file or a pipe), or else the console of the process that
// started it. False when there is neither, as when Explorer starts it.
bool ConnectConsole();

// Whether the standard error is a console, where a long run shows how far it is.
bool StandardErrorIsConsole();

// Ctrl+C and Ctrl+Break while a run is watched: the first is only noted, for the run to stop
// before its next project; a second, or one while nothing is watched, ends the program.
RunInterrupts& InterruptsOfRuns();

// Standard input and output that pass bytes as they are, for a text that must come through
// unchanged: no CR added before an LF, no Ctrl+Z taken as the end.
void UseBinaryStandardStreams();

// While it lives, text written to a console (not to a file or a pipe) is taken as UTF-8, the
// program's own code page, so that any path reads right there; the console's code page is
// given back at the end, and also when Ctrl+C or a closed console ends the program.
class Utf8ConsoleOutput {
 public:
  Utf8ConsoleOutput();
  ~Utf8ConsoleOutput();
  Utf8ConsoleOutput(const Utf8ConsoleOutput&) = delete;
  Utf8ConsoleOutput& operator=(const Utf8ConsoleOutput&) = delete;
};

}  // namespace pruneway
