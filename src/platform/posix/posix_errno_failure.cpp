/*
 * Maps an errno value to the error number the program reports for file faults. Where several
 * values share one number, it adds a short reason so the user can tell them apart. Any value not
 * listed becomes a device I/O failure with the system's text for that errno.
 */
#include "platform/posix/posix_errno_failure.h"

#include <cerrno>
#include <cstring>

namespace pruneway::posix {

Failure FailureFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return Failure(ErrorNumber::kFileNotFound);
    case ENOTDIR:
    case ELOOP:
      return Failure(ErrorNumber::kPathNotFound);
    case EACCES:
    case EPERM:
      return Failure(ErrorNumber::kPathFileAccess, "permission denied");
    case EROFS:
      return Failure(ErrorNumber::kPathFileAccess, "read-only file system");
    case EISDIR:
      return Failure(ErrorNumber::kPathFileAccess, "a folder");
    case EBUSY:
    case ETXTBSY:
      return Failure(ErrorNumber::kPermissionDenied, "the file is in use");
    case ENOSPC:
      return Failure(ErrorNumber::kDiskFull, "no space left on the device");
    case EDQUOT:
      return Failure(ErrorNumber::kDiskFull, "the disk quota is used up");
    case ENAMETOOLONG:
    // An invalid argument from a path call is taken as a bad file name.
    case EINVAL:
      return Failure(ErrorNumber::kBadFileName);
    default:
      return Failure(ErrorNumber::kDeviceIo, std::strerror(error));
  }
}

}  // namespace pruneway::posix
