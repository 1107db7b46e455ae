/*
 * Sorts the file system under an open descriptor into what it is known to do, using its fstatfs
 * type and, for syncfs, the running kernel's release. A descriptor whose fstatfs fails, or whose
 * type is not in the list, gets both answers false.
 */
#include "platform/posix/posix_file_system_flush.h"

#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace pruneway::posix {
namespace {

// Before Linux 5.8, syncfs said nothing of a write that failed.
bool FlushingAllReportsFailures() {
  // Worked out once per process. A release such as "5.10.0" scans as major 5, minor 10 and gives
  // true; "4.19.0" gives false, and so does a failed uname or a release that does not start with
  // two numbers.
  static const bool reports = [] {
    struct utsname system {};
    unsigned major = 0;
    unsigned minor = 0;
    return ::uname(&system) == 0 && std::sscanf(system.release, "%u.%u", &major, &minor) == 2 &&
           (major > 5 || (major == 5 && minor >= 8));
  }();
  return reports;
}

constexpr std::array<unsigned long, 6> kFlushedBySync = {
    EXT4_SUPER_MAGIC,  // ext2, ext3 and ext4 share it
    XFS_SUPER_MAGIC,  BTRFS_SUPER_MAGIC, F2FS_SUPER_MAGIC, TMPFS_MAGIC, RAMFS_MAGIC,
};

bool IsLocalFileSystem(int fd) {
  struct statfs facts {};
  return ::fstatfs(fd, &facts) == 0 &&
         std::ranges::find(kFlushedBySync, static_cast<unsigned long>(facts.f_type)) !=
             kFlushedBySync.end();
}

}  // namespace

FileSystemKind FileSystemKindOf(int fd) {
  const bool local = IsLocalFileSystem(fd);
  // Both answers need a listed type, and the syncfs one also needs a kernel of 5.8 or later, so
  // tmpfs on 5.4 renames in one step but is still flushed file by file.
  return {.flushing_all_reaches_the_disk = local && FlushingAllReportsFailures(),
          .renames_over_an_open_file_in_one_step = local};
}

}  // namespace pruneway::posix
