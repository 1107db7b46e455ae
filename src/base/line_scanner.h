#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "base/line_end_bits.h"

namespace pruneway {

// A line found in a text: its bytes are [begin, end), its line end [end, next).
struct ScannedLine {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t next = 0;

  // CR LF is the only line end two bytes long.
  bool EndsInCrLf() const { return next - end == 2; }
};

// Finds the lines of a window of text. A line ends at CR LF, at a lone CR or at a lone LF, and
// this is the one place that says so: every text Pruneway reads is split here.
//
// The window is looked at a block of 64 bytes at a time, so the short lines of a project cost one
// look at each byte however many of them a block holds, and a block whose every line end is a
// CR LF needs no second look at any of them.
class LineScanner {
 public:
  LineScanner() = default;
  // The window data[begin, end). `more_follows` tells whether text after it is still to come: a
  // CR at its end may then be the first half of a CR LF, and ends no line yet.
  LineScanner(const char* data, std::size_t begin, std::size_t end, bool more_follows)
      : data_(data), end_(end), more_follows_(more_follows), line_(begin) {
    block_ = begin - begin % kLineEndBlock;
    if (block_ == end_) return;
    const LineEndBits bits = LineEndBitsOf(data_ + block_, std::min(kLineEndBlock, end_ - block_));
    const std::size_t skipped = begin - block_;
    ends_ = (bits.cr | bits.lf) >> skipped << skipped;
  }

  // Hands each line that ends in the window to `visit`, in order, for as long as `visit` returns
  // true. Returns whether `visit` stopped it before the rest of the window ended no line.
  // Always inlined: a conversion's every line passes here, and a call would keep the scanner's
  // state out of registers.
  template <class Visit>
  [[gnu::always_inline]] bool ForEachLine(Visit visit) {
    for (;;) {
      while (ends_ == 0) {
        if (!LookAtNextBlock()) return false;
        if (ends_ == 0) block_ = SkipInsideOfLine(data_, block_, end_);
      }
      const std::size_t at = block_ + static_cast<std::size_t>(std::countr_zero(ends_));
      ends_ &= ends_ - 1;
      if (crlf_only_) {
        // Visited here on its own, so that what `visit` asks of the line end is known.
        const ScannedLine line{line_, at, at + 2};
        line_ = line.next;
        if (!visit(line)) return true;
        continue;
      }
      const std::size_t length = LineEndLength(at);
      if (length == 0) return false;        // nothing can follow a CR at the window's end
      if (length == 2) ends_ &= ends_ - 1;  // its LF, unless that begins the next block
      const ScannedLine line{line_, at, at + length};
      line_ = line.next;
      if (!visit(line)) return true;
    }
  }

  // The next line that ends in the window. False when the rest of the window ends no line.
  bool Next(ScannedLine& line) {
    return ForEachLine([&line](const ScannedLine& found) {
      line = found;
      return false;
    });
  }

  // Where the first line not yet found begins.
  std::size_t position() const { return line_; }

  // Once Next has found no more lines: where the bytes known to belong to the next line end,
  // which leaves out a CR at the window's end that may yet be the first half of a CR LF.
  std::size_t decided() const {
    return end_ > line_ && data_[end_ - 1] == '\r' && MayBeHalfOfCrLf(end_ - 1) ? end_ - 1 : end_;
  }

 private:
  // Whether the CR at `at` ends the window while more text follows, which may begin with its LF.
  bool MayBeHalfOfCrLf(std::size_t at) const { return at + 1 == end_ && more_follows_; }

  // The length of the line end, a CR or an LF, at `at`: 2 for CR LF, 1 for a lone CR or LF, 0
  // for a CR that may yet be the first half of a CR LF.
  std::size_t LineEndLength(std::size_t at) const {
    if (data_[at] == '\n') return 1;
    if (MayBeHalfOfCrLf(at)) return 0;
    return at + 1 < end_ && data_[at + 1] == '\n' ? 2 : 1;
  }

  // After `block`, which holds no line end, the last block before the next that holds one: a
  // long line's inside is only glanced at. Kept out of line, as projects seldom need it.
  [[gnu::noinline]] static std::size_t SkipInsideOfLine(const char* data, std::size_t block,
                                                        std::size_t end) {
    while (end - block > 2 * kLineEndBlock && !BlockHasLineEnd(data + block + kLineEndBlock)) {
      block += kLineEndBlock;
    }
    return block;
  }

  [[gnu::always_inline]] bool LookAtNextBlock() {
    if (end_ - block_ <= kLineEndBlock) return false;
    block_ += kLineEndBlock;
    const LineEndBits bits = LineEndBitsOf(data_ + block_, std::min(kLineEndBlock, end_ - block_));
    // The LF of a CR LF that ended the block before.
    const std::uint64_t lf_before = line_ > block_ ? 1 : 0;
    // A block whose CRs each have their LF right after them inside it ends every line in CR LF.
    crlf_only_ = bits.lf == (bits.cr << 1 | lf_before) && bits.cr >> (kLineEndBlock - 1) == 0;
    ends_ = crlf_only_ ? bits.cr : (bits.cr | bits.lf) & ~lf_before;
    return true;
  }

  const char* data_ = nullptr;
  std::size_t end_ = 0;
  bool more_follows_ = false;
  std::size_t line_ = 0;   // where the next line begins
  std::size_t block_ = 0;  // the block looked at last
  // The line ends of that block still to be found, a bit for each byte.
  std::uint64_t ends_ = 0;
  bool crlf_only_ = false;  // whether each of them is the CR of a CR LF
};

}  // namespace pruneway
