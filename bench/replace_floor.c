/* For the benchmark only: the least a durable in-place rewrite of one file costs, to compare
 * pruneway with beside dd. The same bytes, none left out, copied in 256 KB blocks to an unnamed
 * file beside the project and sent to the disk every 8 MB as they are written; flushed, named,
 * renamed over the project; the folder flushed for the rename. Unlike dd, it frees the old
 * file's pages and blocks, as every replace does.
 *
 *   replace_floor PROJECT */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2) abort();
  const char* project = argv[1];
  char folder[4096];
  snprintf(folder, sizeof folder, "%s", project);
  char* slash = strrchr(folder, '/');
  if (slash != NULL) *slash = '\0';
  const char* where = slash != NULL ? folder : ".";

  static char block[256 * 1024];
  const int in = open(project, O_RDONLY | O_CLOEXEC);
  const int out = open(where, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
  if (in < 0 || out < 0) abort();
  off_t written = 0;
  off_t sent = 0;
  ssize_t got;
  while ((got = read(in, block, sizeof block)) > 0) {
    if (write(out, block, (size_t)got) != got) abort();
    written += got;
    if (written - sent >= 8 << 20) {
      sync_file_range(out, sent, written - sent, SYNC_FILE_RANGE_WRITE);
      sent = written;
    }
  }
  if (got < 0 || fsync(out) != 0) abort();
  close(in);

  char self[64];
  char temporary[4200];
  snprintf(self, sizeof self, "/proc/self/fd/%d", out);
  snprintf(temporary, sizeof temporary, "%s.tmp", project);
  if (linkat(AT_FDCWD, self, AT_FDCWD, temporary, AT_SYMLINK_FOLLOW) != 0) abort();
  close(out);
  if (rename(temporary, project) != 0) abort();
  const int dir = open(where, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || fsync(dir) != 0) abort();
  return 0;
}
