#pragma once

#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace pruneway {

// Run-time error numbers in the form Visual Basic developers know them; every file layer reports
// its faults with one of these so messages read the same on every platform.
enum class ErrorNumber {
  kInvalidArgument = 5,
  kOutOfMemory = 7,
  kBadFileName = 52,
  kFileNotFound = 53,
  kFileAlreadyOpen = 55,
  kDeviceIo = 57,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kTooManyFiles = 67,
  kPermissionDenied = 70,
  kPathFileAccess = 75,
  kPathNotFound = 76,
  kInvalidFileFormat = 321,
};

// A failure carries a number and a description, the way the program reports it to the user.
class Failure : public std::runtime_error {
 public:
  Failure(int number, const std::string& description)
      : std::runtime_error(description), number_(number) {}
  explicit Failure(ErrorNumber number);
  Failure(ErrorNumber number, const std::string& detail);

  int number() const { return number_; }
  std::string description() const { return what(); }
  // Whether the file, or a folder on its way, is not there at all.
  bool IsMissingFile() const {
    return number_ == static_cast<int>(ErrorNumber::kFileNotFound) ||
           number_ == static_cast<int>(ErrorNumber::kPathNotFound);
  }

  // The file the failure is about, where the layer that failed knows it; empty otherwise.
  const std::string& file() const { return file_; }
  Failure About(std::string file) const {
    Failure about = *this;
    about.file_ = std::move(file);
    return about;
  }

 private:
  int number_;
  std::string file_;
};

// Runs `step` and returns the failure it ended with, if any; running out of memory is one too.
template <typename Step>
std::optional<Failure> FailureOf(Step&& step) {
  try {
    step();
    return std::nullopt;
  } catch (const Failure& failure) {
    return failure;
  } catch (const std::bad_alloc&) {
    return Failure(ErrorNumber::kOutOfMemory);
  }
}

}  // namespace pruneway
