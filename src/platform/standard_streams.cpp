/*
 * Wraps stdout and stderr in ostreams whose buffers pass each character and block straight to
 * stdio and record why the first write failed. The output buffer is a function-local static that
 * StandardOutput and StandardOutputFailure share, so the reason reported is the one seen by the
 * stream's own writes.
 */
#include "platform/standard_streams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <streambuf>

namespace pruneway {
namespace {

class StdioBuffer final : public std::streambuf {
 public:
  explicit StdioBuffer(std::FILE* file) : file_(file) {}

  // Why the first write that failed did, or 0.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    return Failed(std::fputc(c, file_) == EOF) ? traits_type::eof() : c;
  }
  std::streamsize xsputn(const char* text, std::streamsize size) override {
    const std::size_t put = std::fwrite(text, 1, static_cast<std::size_t>(size), file_);
    Failed(put < static_cast<std::size_t>(size));
    return static_cast<std::streamsize>(put);
  }
  int sync() override { return Failed(std::fflush(file_) != 0) ? -1 : 0; }

 private:
  bool Failed(bool failed) {
    // A failing stdio call need not set errno; EIO stands in so that a recorded failure is never
    // 0.
    if (failed && error_ == 0) error_ = errno != 0 ? errno : EIO;
    return failed;
  }

  std::FILE* file_;
  int error_ = 0;
};

StdioBuffer& OutputBuffer() {
  static StdioBuffer buffer(stdout);
  return buffer;
}

}  // namespace

std::ostream& StandardOutput() {
  static std::ostream stream(&OutputBuffer());
  return stream;
}

std::string StandardOutputFailure() {
  std::ostream& out = StandardOutput();
  out.flush();
  if (out.good()) return std::string();
  const int error = OutputBuffer().error();
  // A bad stream with no recorded reason gets a fixed text.
  return error != 0 ? std::strerror(error) : "the stream failed";
}

std::ostream& StandardError() {
  static StdioBuffer buffer(stderr);
  static std::ostream stream(&buffer);
  return stream;
}

}  // namespace pruneway
