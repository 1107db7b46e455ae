#pragma once

namespace pruneway {

// What a run tells the shell that started it.
inline constexpr int kExitSuccess = 0;  // converted or clean, or nothing was asked
inline constexpr int kExitFailure = 1;  // a project or the keyword file failed; a check found lines
inline constexpr int kExitUsage = 2;    // a wrong command line, or a window that none can show
inline constexpr int kExitInterrupted = 130;  // stopped by the user: Ctrl+C, or Cancel

}  // namespace pruneway
