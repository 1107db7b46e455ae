/* For the batch benchmark only, loaded with LD_PRELOAD: turns every flush of the program into a
 * no-op, so that nothing is made durable, to show what its flushes cost. */
#define _GNU_SOURCE
#include <unistd.h>

int fsync(int fd) {
  (void)fd;
  return 0;
}

int fdatasync(int fd) {
  (void)fd;
  return 0;
}

int syncfs(int fd) {
  (void)fd;
  return 0;
}
