/* For the batch benchmark only: the least a durable conversion of many projects can cost, to
 * compare pruneway with. No checks, no backups, no attributes but the mode, every file assumed
 * small: read each project, drop the lines that start with a keyword, write the rest to an
 * unnamed file beside it; one syncfs; then give each its temporary name and rename it over its
 * project; one more syncfs for the renames.
 *
 *   batch_floor PROJECT...      (the open-file limit must allow one file per project) */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static const char* const keywords[] = {"Retained", "MaxNumberOfThreads", "ThreadsPerObject",
                                       "DebugStartup", "ThreadingModel"};

static int starts_with_keyword(const char* line, size_t length) {
  for (size_t k = 0; k < sizeof keywords / sizeof keywords[0]; ++k) {
    const size_t size = strlen(keywords[k]);
    if (length >= size && memcmp(line, keywords[k], size) == 0) return 1;
  }
  return 0;
}

/* Writes the kept lines of `text` to `fd`; lines end at LF. */
static void write_kept(int fd, const char* text, size_t size) {
  static char out[1 << 20];
  size_t used = 0;
  for (size_t start = 0; start < size;) {
    const char* lf = memchr(text + start, '\n', size - start);
    const size_t end = lf != NULL ? (size_t)(lf - text) + 1 : size;
    if (!starts_with_keyword(text + start, end - start)) {
      memcpy(out + used, text + start, end - start);
      used += end - start;
    }
    start = end;
  }
  if (write(fd, out, used) != (ssize_t)used) abort();
}

int main(int argc, char** argv) {
  static char text[1 << 20];
  const int count = argc - 1;
  int* files = malloc(sizeof(int) * (size_t)count);
  if (files == NULL) abort();
  for (int i = 0; i < count; ++i) {
    const char* project = argv[i + 1];
    const int in = open(project, O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (in < 0 || fstat(in, &st) != 0) abort();
    const ssize_t size = read(in, text, sizeof text);
    close(in);
    char folder[4096];
    snprintf(folder, sizeof folder, "%s", project);
    char* slash = strrchr(folder, '/');
    if (slash != NULL) *slash = '\0';
    files[i] = open(slash != NULL ? folder : ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (size < 0 || files[i] < 0 || fchmod(files[i], st.st_mode & 07777) != 0) abort();
    write_kept(files[i], text, (size_t)size);
  }
  if (count > 0 && syncfs(files[0]) != 0) abort();
  for (int i = 0; i < count; ++i) {
    char self[64];
    char temporary[4200];
    snprintf(self, sizeof self, "/proc/self/fd/%d", files[i]);
    snprintf(temporary, sizeof temporary, "%s.tmp", argv[i + 1]);
    if (linkat(AT_FDCWD, self, AT_FDCWD, temporary, AT_SYMLINK_FOLLOW) != 0) abort();
    close(files[i]);
    if (rename(temporary, argv[i + 1]) != 0) abort();
  }
  const int any = count > 0 ? open(argv[1], O_RDONLY | O_CLOEXEC) : -1;
  if (count > 0 && (any < 0 || syncfs(any) != 0)) abort();
  return 0;
}
