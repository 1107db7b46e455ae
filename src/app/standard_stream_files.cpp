/*
 * StandardStreamFiles sends its two fixed names to wrappers around stdin and stdout, and passes
 * every other read and name comparison to the wrapped file system. Any other write target throws
 * permission-denied. Errors from C stdio become a Failure about the stream's name, so callers
 * report them like file errors.
 */
#include "app/standard_stream_files.h"

#include <cstdio>

namespace pruneway {
namespace {

class StandardInput final : public InputFile {
 public:
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t got = std::fread(buffer, 1, size, stdin);
    // fread also returns short at the end of input, and only ferror tells the two apart. A zero at
    // the end is returned as the end of the text.
    if (got == 0 && std::ferror(stdin)) {
      throw Failure(ErrorNumber::kDeviceIo, "the standard input cannot be read")
          .About(StandardStreamFiles::kInputName);
    }
    return got;
  }
  // A stream is read once, from its start.
  void Seek(std::uint64_t) override {
    // Every seek throws, even one to the start, because stdin cannot be rewound.
    throw Failure(ErrorNumber::kDeviceIo, "the standard input cannot be read again")
        .About(StandardStreamFiles::kInputName);
  }
  // The stamp stays default-constructed, since a stream has no file to stamp.
  const FileStamp& stamp() const override { return stamp_; }

 private:
  FileStamp stamp_;
};

class StandardOutput final : public ReplacementFile {
 public:
  void Write(const char* data, std::size_t size) override {
    if (std::fwrite(data, 1, size, stdout) != size) Fail();
  }
  void Flush() override {
    if (std::fflush(stdout) != 0) Fail();
  }
  // Commit only flushes, because the standard output has nothing to rename.
  void Commit() override { Flush(); }

 private:
  [[noreturn]] static void Fail() {
    throw Failure(ErrorNumber::kDeviceIo, "the standard output cannot be written")
        .About(StandardStreamFiles::kOutputName);
  }
};

}  // namespace

std::unique_ptr<InputFile> StandardStreamFiles::OpenInput(const std::string& path) {
  if (path == kInputName) return std::make_unique<StandardInput>();
  return files_.OpenInput(path);
}

std::unique_ptr<ReplacementFile> StandardStreamFiles::CreateReplacement(const std::string& target,
                                                                        const ReplaceRules&) {
  if (target == kOutputName) return std::make_unique<StandardOutput>();
  // The ReplaceRules are ignored, because every target but the output is refused.
  throw Failure(ErrorNumber::kPermissionDenied, "this run writes no file").About(target);
}

std::string StandardStreamFiles::NameKey(const std::string& path) {
  return files_.NameKey(path);
}

bool StandardStreamFiles::SameFile(const std::string& a, const std::string& b) {
  return files_.SameFile(a, b);
}

}  // namespace pruneway
