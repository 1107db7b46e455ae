/*
 * Turns Windows error codes into the program's Failure values. Common file errors map to fixed
 * error numbers, some with a short reason, and any other code becomes a device I/O failure
 * carrying the system's own text. LastFailure reads GetLastError, so it has to come before any
 * other call that could overwrite it.
 */
#include "platform/win32/win32_failure.h"

namespace pruneway::win32 {

std::string SystemMessage(DWORD error) {
  char* text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its pointer
  // through the address passed, hence the cast; LocalFree releases it afterwards.
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  // Where the system has no text for a code, 12345 gives "error 12345".
  std::string message = length > 0 ? std::string(text, length) : "error " + std::to_string(error);
  ::LocalFree(text);
  // Strips trailing line ends and spaces, so "Access is denied.\r\n" ends at its full stop.
  while (!message.empty() &&
         (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
    message.pop_back();
  }
  return message;
}

Failure FailureFromError(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return Failure(ErrorNumber::kFileNotFound);
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return Failure(ErrorNumber::kPathNotFound);
    case ERROR_ACCESS_DENIED:
      return Failure(ErrorNumber::kPathFileAccess, "permission denied");
    case ERROR_WRITE_PROTECT:
      return Failure(ErrorNumber::kPathFileAccess, "the disk is write-protected");
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return Failure(ErrorNumber::kPermissionDenied, "the file is in use");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return Failure(ErrorNumber::kDiskFull, "no space left on the device");
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return Failure(ErrorNumber::kBadFileName);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return Failure(ErrorNumber::kOutOfMemory);
    default:
      return Failure(ErrorNumber::kDeviceIo, SystemMessage(error));
  }
}

Failure LastFailure() {
  return FailureFromError(::GetLastError());
}

}  // namespace pruneway::win32
