/* For the batch benchmark only, loaded with LD_PRELOAD: changes how the program's files reach
 * the disk, to show what its flushes cost and what a batch could save.
 *
 *   PRUNEWAY_FLUSH=none    every fsync is a no-op: nothing is made durable
 *   PRUNEWAY_FLUSH=batch   fsync is a no-op and renames wait until the program ends; then one
 *                          syncfs, the renames in their order, and one fsync per folder: the
 *                          order a batched commit would follow, each new file durable before
 *                          it replaces its target
 *   PRUNEWAY_FLUSH=batch-syncfs   the same with a second syncfs in place of the fsyncs of the
 *                          folders */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

struct pending {
  char* from;
  char* to;
};

static struct pending* pending;
static size_t pending_count;
static size_t pending_room;

static const char* mode(void) {
  const char* value = getenv("PRUNEWAY_FLUSH");
  return value != NULL ? value : "";
}

int fsync(int fd) {
  (void)fd;
  return 0;
}

int fdatasync(int fd) {
  (void)fd;
  return 0;
}

int rename(const char* from, const char* to) {
  static int (*real_rename)(const char*, const char*);
  if (real_rename == NULL) real_rename = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
  if (strncmp(mode(), "batch", 5) != 0) return real_rename(from, to);
  if (pending_count == pending_room) {
    pending_room = pending_room != 0 ? 2 * pending_room : 1024;
    pending = realloc(pending, pending_room * sizeof *pending);
    if (pending == NULL) abort();
  }
  pending[pending_count].from = strdup(from);
  pending[pending_count].to = strdup(to);
  ++pending_count;
  return 0;
}

static void flush_folder(const char* path, char* last_folder, size_t room) {
  char folder[4096];
  const char* slash = strrchr(path, '/');
  size_t length = slash != NULL ? (size_t)(slash - path) : 0;
  if (length == 0 || length >= sizeof folder) return;
  memcpy(folder, path, length);
  folder[length] = '\0';
  if (strcmp(folder, last_folder) == 0) return;
  snprintf(last_folder, room, "%s", folder);
  int (*real_fsync)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  const int fd = open(folder, O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    real_fsync(fd);
    close(fd);
  }
}

__attribute__((destructor)) static void commit_batch(void) {
  if (pending_count == 0) return;
  int (*real_rename)(const char*, const char*) =
      (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
  const int fd = open(pending[0].from, O_RDONLY);
  if (fd < 0 || syncfs(fd) != 0) abort();
  for (size_t i = 0; i < pending_count; ++i) {
    if (real_rename(pending[i].from, pending[i].to) != 0) abort();
  }
  if (strcmp(mode(), "batch-syncfs") == 0) {
    if (syncfs(fd) != 0) abort();
  } else {
    char last_folder[4096] = "";
    for (size_t i = 0; i < pending_count; ++i) {
      flush_folder(pending[i].to, last_folder, sizeof last_folder);
    }
  }
  close(fd);
}
