#pragma once

namespace pruneway::posix {

// What a file system is known to do, told by its type.
struct FileSystemKind {
  // Whether one syncfs puts on the disk the text of every file written on the file system, and
  // reports a write there that failed. Only local file systems whose sync writes file data do
  // both, and memory file systems, which have no disk to reach; a FUSE volume, a network share
  // or a type not known here may answer a syncfs without flushing anything, so there each file,
  // and each folder, is flushed on its own.
  bool flushing_all_reaches_the_disk = false;
  // Whether a file may stay open while another file is renamed over it, the target's name
  // passing from one file to the other in one step. A FUSE volume and an NFS client first move
  // an open target aside under a hidden name, so that the name would stand for nothing between
  // two renames; only the local file systems named above are known to do it in one.
  bool renames_over_an_open_file_in_one_step = false;
};

// The kind of the file system the file open at `fd` is on: asked once for all the files of a
// batch there.
FileSystemKind FileSystemKindOf(int fd);

}  // namespace pruneway::posix
