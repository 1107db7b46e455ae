#pragma once

#include <cstddef>

#include "base/line_scanner.h"
#include "core/lines/line_end.h"

namespace pruneway {

// Writes the lines kept from a buffer to `out`, each ended CR LF. Kept lines that already end so
// go out together as one run straight from the buffer: only a dropped line or another line end
// breaks the run.
template <class Out>
class KeptRuns {
 public:
  // The lines of data[from, ...) follow, each kept or dropped in turn.
  KeptRuns(Out& out, const char* data, std::size_t from) : out_(out), data_(data), run_(from) {}

  void Keep(const ScannedLine& line) {
    if (line.EndsInCrLf()) return;
    WriteRunTo(line.end);
    WriteLineEnd(out_);
    run_ = line.next;
  }

  void Drop(const ScannedLine& line) {
    WriteRunTo(line.begin);
    run_ = line.next;
  }

  // Writes the run still held, which ends at `end`, where the last line handled ended.
  void Finish(std::size_t end) { WriteRunTo(end); }

 private:
  void WriteRunTo(std::size_t end) { out_.Write(data_ + run_, end - run_); }

  Out& out_;
  const char* data_;
  std::size_t run_;  // kept bytes from here on are not yet written
};

}  // namespace pruneway
