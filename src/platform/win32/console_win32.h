#pragma once

namespace pruneway {

// Connects the program's standard output and error to what started it: the handles it was
// given (output redirected to a file or a pipe), or else the console of the process that
// started it. False when there is neither, as when Explorer starts it.
bool ConnectConsole();

}  // namespace pruneway
