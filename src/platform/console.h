#pragma once

#include <ostream>
#include <string>

#include "platform/standard_streams.h"

namespace pruneway {

// Ctrl+C in the terminal while a run is watched: the first press only asks the run to stop
// before its next project, and a second ends the program as any other time.
class RunInterrupts {
 public:
  // Watches from now on, forgetting an earlier press; or stops watching.
  virtual void Watch(bool watching) = 0;
  // Whether Ctrl+C was pressed while watched.
  virtual bool Requested() const = 0;

 protected:
  ~RunInterrupts() = default;
};

// Where a command-line run writes what it has to say, beside its windows.
struct Console {
  std::ostream* out = nullptr;  // null: the standard output
  std::ostream* err = nullptr;  // null: the standard error
  // False for a Windows program started without a console: its text goes to a message box.
  bool attached = true;
  // Whether the standard error is a terminal, where a long run shows how far it is.
  bool err_is_terminal = false;
  // Null where Ctrl+C cannot be watched: it then ends the program at once.
  RunInterrupts* interrupts = nullptr;

  std::ostream& Out() const { return out != nullptr ? *out : StandardOutput(); }
  std::ostream& Err() const { return err != nullptr ? *err : StandardError(); }
  // Writes out what Out() holds; returns why that or an earlier write failed, or nothing.
  std::string OutFailure() const {
    if (out == nullptr) return StandardOutputFailure();
    out->flush();
    return out->good() ? std::string() : "the stream failed";
  }
};

}  // namespace pruneway
