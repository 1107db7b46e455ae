/*
 * Gives each known error number its standard description, and lets a Failure be made from a number
 * alone or from a number with a detail appended.
 */
#include "platform/failure.h"

namespace pruneway {
namespace {

const char* StandardDescription(ErrorNumber number) {
  switch (number) {
    case ErrorNumber::kInvalidArgument:
      return "Invalid procedure call or argument";
    case ErrorNumber::kOutOfMemory:
      return "Out of memory";
    case ErrorNumber::kBadFileName:
      return "Bad file name or number";
    case ErrorNumber::kFileNotFound:
      return "File not found";
    case ErrorNumber::kFileAlreadyOpen:
      return "File already open";
    case ErrorNumber::kDeviceIo:
      return "Device I/O error";
    case ErrorNumber::kDiskFull:
      return "Disk full";
    case ErrorNumber::kInputPastEnd:
      return "Input past end of file";
    case ErrorNumber::kTooManyFiles:
      return "Too many files";
    case ErrorNumber::kPermissionDenied:
      return "Permission denied";
    case ErrorNumber::kPathFileAccess:
      return "Path/File access error";
    case ErrorNumber::kPathNotFound:
      return "Path not found";
    case ErrorNumber::kInvalidFileFormat:
      return "Invalid file format";
  }
  // Reached for a value outside the enum's named ones, as a cast from an int may give; such a
  // number gets this generic description.
  return "Application-defined or object-defined error";
}

}  // namespace

Failure::Failure(ErrorNumber number)
    : Failure(static_cast<int>(number), StandardDescription(number)) {}

// The detail follows in brackets: kFileNotFound with detail "x" reads "File not found (x)", and
// the number stays 53.
Failure::Failure(ErrorNumber number, const std::string& detail)
    : Failure(static_cast<int>(number),
              std::string(StandardDescription(number)) + " (" + detail + ")") {}

}  // namespace pruneway
