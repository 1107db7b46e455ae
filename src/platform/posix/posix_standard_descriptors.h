#pragma once

namespace pruneway::posix {

// Gives a standard descriptor that the program was started without (stdin, stdout or stderr
// closed) a file that refuses its use, before any other file is opened: otherwise the next file
// opened would take its number, and a report meant for stdout would be written into it.
void ReserveStandardDescriptors();

}  // namespace pruneway::posix
