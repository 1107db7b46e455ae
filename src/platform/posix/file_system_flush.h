#pragma once

namespace pruneway::posix {

// Whether one syncfs through `fd` puts on the disk the text of every file written on its file
// system, and reports a write there that failed. Only local file systems whose sync writes file
// data do both, and memory file systems, which have no disk to reach; a FUSE volume, a network
// share or a type not known here may answer a syncfs without flushing anything, so there each
// file, and each folder, is flushed on its own.
bool FlushingAllReachesTheDisk(int fd);

}  // namespace pruneway::posix
