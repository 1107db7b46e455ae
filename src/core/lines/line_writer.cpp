/*
 * Small writes are gathered in a buffer, large ones go straight to the replacement file. Commit
 * flushes that file and puts it in the target's place. TakeReplacement hands it over uncommitted
 * instead, leaving output_ empty so that any later write throws.
 */
#include "core/lines/line_writer.h"

#include "core/lines/line_end.h"
#include "core/lines/utf8_mark.h"
#include "platform/failure.h"

namespace pruneway {

LineWriter::LineWriter(TextFiles& text, const std::string& target, const ReplaceRules& rules)
    : buffer_(text), output_(text.files().CreateReplacement(target, rules)) {}

ReplacementFile& LineWriter::Output() {
  if (!output_) throw Failure(ErrorNumber::kBadFileName);
  return *output_;
}

void LineWriter::WritePending() {
  if (pending_ == 0) return;
  const std::size_t pending = pending_;
  // Cleared before the write, so a write that throws leaves nothing pending to resend.
  pending_ = 0;  // a failed write is not tried again
  Output().Write(buffer_.data(), pending);
}

void LineWriter::WriteThrough(const char* data, std::size_t size) {
  WritePending();
  Output().Write(data, size);
}

void LineWriter::WriteLine(std::string_view line) {
  Write(line.data(), line.size());
  WriteLineEnd(*this);
}

void LineWriter::WriteUtf8Mark() {
  Write(kUtf8Mark.data(), kUtf8Mark.size());
}

std::unique_ptr<ReplacementFile> LineWriter::TakeReplacement() {
  // Checked first so a writer already handed over throws even when nothing is pending.
  Output();
  WritePending();
  return std::move(output_);
}

void LineWriter::Commit() {
  const std::unique_ptr<ReplacementFile> file = TakeReplacement();
  file->Flush();
  file->Commit();
}

}  // namespace pruneway
