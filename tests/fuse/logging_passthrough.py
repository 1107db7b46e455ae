#!/usr/bin/python3
"""A FUSE file system that passes every operation through to a folder and logs what is made durable.

    logging_passthrough.py ROOT MOUNTPOINT [--log FILE] [--delay-ms N]

Runs in the foreground until the mount is unmounted. With --log, writes one JSON object a line
for each operation that shapes what a power loss leaves: "create" and "link" (a new name for a
file), "write", "fsync" (with the file's bytes as they are flushed), "rename", "unlink" and
"fsyncdir". Files are named by their inode numbers in ROOT, names by paths inside the mount.
With --delay-ms, every operation waits that long first, as a round trip to a server would.

Needs python3-fusepy (Debian's fusepy module) and /dev/fuse.
"""

import argparse
import base64
import errno
import json
import os
import sys
import time

import fusepy


class LoggingPassthrough(fusepy.Operations):
    def __init__(self, root, log, delay):
        self.root = os.path.realpath(root)
        self.log = log
        self.delay = delay

    def __call__(self, op, *args):
        if self.delay:
            time.sleep(self.delay)
        return super().__call__(op, *args)

    def _full(self, path):
        return os.path.join(self.root, path.lstrip("/"))

    def _record(self, **event):
        if self.log:  # the server runs one operation at a time
            self.log.write(json.dumps(event) + "\n")
            self.log.flush()

    def _inode(self, fh):
        return os.fstat(fh).st_ino

    # What is there.
    def access(self, path, mode):
        if not os.access(self._full(path), mode):
            raise fusepy.FuseOSError(errno.EACCES)

    def getattr(self, path, fh=None):
        st = os.lstat(self._full(path))
        return {key: getattr(st, key) for key in (
            "st_mode", "st_ino", "st_nlink", "st_uid", "st_gid", "st_size", "st_atime",
            "st_mtime", "st_ctime")}

    def readdir(self, path, fh):
        return [".", ".."] + os.listdir(self._full(path))

    def readlink(self, path):
        return os.readlink(self._full(path))

    def statfs(self, path):
        st = os.statvfs(self._full(path))
        return {key: getattr(st, key) for key in (
            "f_bavail", "f_bfree", "f_blocks", "f_bsize", "f_favail", "f_ffree", "f_files",
            "f_flag", "f_frsize", "f_namemax")}

    def listxattr(self, path):
        return []

    def getxattr(self, path, name, position=0):
        raise fusepy.FuseOSError(errno.ENODATA)

    # Names.
    def create(self, path, mode, fi=None):
        fh = os.open(self._full(path), os.O_WRONLY | os.O_CREAT | os.O_EXCL, mode)
        self._record(op="create", path=path, inode=self._inode(fh))
        return fh

    def mkdir(self, path, mode):
        os.mkdir(self._full(path), mode)

    def link(self, target, source):
        os.link(self._full(source), self._full(target))
        self._record(op="link", path=target, inode=os.lstat(self._full(target)).st_ino)

    def symlink(self, target, source):
        os.symlink(source, self._full(target))

    def rename(self, old, new):
        inode = os.lstat(self._full(old)).st_ino
        os.rename(self._full(old), self._full(new))
        self._record(op="rename", path=old, to=new, inode=inode)

    def unlink(self, path):
        os.unlink(self._full(path))
        self._record(op="unlink", path=path)

    def rmdir(self, path):
        os.rmdir(self._full(path))

    # Attributes.
    def chmod(self, path, mode):
        os.chmod(self._full(path), mode)

    def chown(self, path, uid, gid):
        os.chown(self._full(path), uid, gid)

    def utimens(self, path, times=None):
        os.utime(self._full(path), times)

    def truncate(self, path, length, fh=None):
        if fh is not None:
            os.ftruncate(fh, length)
        else:
            os.truncate(self._full(path), length)
        self._record(op="write", inode=os.lstat(self._full(path)).st_ino)

    # Bytes.
    def open(self, path, flags):
        return os.open(self._full(path), flags & ~os.O_CREAT)

    def read(self, path, size, offset, fh):
        return os.pread(fh, size, offset)

    def write(self, path, data, offset, fh):
        written = os.pwrite(fh, data, offset)
        self._record(op="write", inode=self._inode(fh))
        return written

    def flush(self, path, fh):
        return 0

    def release(self, path, fh):
        os.close(fh)

    # Durability.
    def fsync(self, path, datasync, fh):
        os.fsync(fh)
        if self.log:
            # The file may be open for writing only.
            with open(f"/proc/self/fd/{fh}", "rb") as again:
                data = again.read()
            self._record(op="fsync", inode=self._inode(fh),
                         bytes=base64.b64encode(data).decode())
        return 0

    def fsyncdir(self, path, datasync, fh):
        self._record(op="fsyncdir", path=path)
        return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root")
    parser.add_argument("mountpoint")
    parser.add_argument("--log", help="file the operations are logged to")
    parser.add_argument("--delay-ms", type=float, default=0, help="wait before each operation")
    args = parser.parse_args()
    log = open(args.log, "w") if args.log else None
    operations = LoggingPassthrough(args.root, log, args.delay_ms / 1000)
    fusepy.FUSE(operations, args.mountpoint, foreground=True, nothreads=True, use_ino=True)


if __name__ == "__main__":
    sys.exit(main())
