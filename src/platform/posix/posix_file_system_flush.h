#pragma once

namespace pruneway::posix {

// Whether one syncfs through `fd` puts on the disk the text of every file written on its file
// system, and reports a write there that failed. Only local file systems whose sync writes file
// data do both, and memory file systems, which have no disk to reach; a FUSE volume, a network
// share or a type not known here may answer a syncfs without flushing anything, so there each
// file, and each folder, is flushed on its own.
bool FlushingAllReachesTheDisk(int fd);

// Whether a file may stay open at `fd` while another file is renamed over it, the target's name
// passing from one file to the other in one step. A FUSE volume and an NFS client first move an
// open target aside under a hidden name, so that the name would stand for nothing between two
// renames; only the local file systems named above are known to do it in one.
bool RenamesOverAnOpenFileInOneStep(int fd);

}  // namespace pruneway::posix
