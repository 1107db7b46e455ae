#pragma once

#include <ostream>
#include <string>

#include "platform/standard_streams.h"

namespace pruneway {

// Where a command-line run writes what it has to say, beside its windows.
struct Console {
  std::ostream* out = nullptr;  // null: the standard output
  std::ostream* err = nullptr;  // null: the standard error
  // False for a Windows program started without a console: its text goes to a message box.
  bool attached = true;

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
