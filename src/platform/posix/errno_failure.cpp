/*
 * Maps an errno value to the error number the program reports for file faults. Any value not
 * listed becomes a device I/O failure that carries the system's text for that errno.
 */
#include "platform/posix/errno_failure.h"

#include <cerrno>
#include <cstring>

namespace pruneway::posix {

Failure FailureFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return Failure(ErrorNumber::kFileNotFound);
    case ENOTDIR:
    // A path with a loop of symbolic links counts as a path not found.
    case ELOOP:
      return Failure(ErrorNumber::kPathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return Failure(ErrorNumber::kPathFileAccess);
    // A file that is busy or being executed is reported as permission denied, not as access.
    case EBUSY:
    case ETXTBSY:
      return Failure(ErrorNumber::kPermissionDenied);
    case ENOSPC:
    case EDQUOT:
      return Failure(ErrorNumber::kDiskFull);
    case ENAMETOOLONG:
    case EINVAL:
      return Failure(ErrorNumber::kBadFileName);
    default:
      return Failure(ErrorNumber::kDeviceIo, std::strerror(error));
  }
}

}  // namespace pruneway::posix
