/*
 * Gathers on POSIX what the program knows of itself: the arguments after its own name, its
 * executable's folder, the compiled-in version and, under the user's config home, its own folder.
 */
#include "platform/posix/posix_program_info.h"

#include <unistd.h>

#include <climits>
#include <vector>

#include "base/path_text.h"
#include "platform/build_info.h"
#include "platform/posix/posix_ini_settings.h"

namespace pruneway {

std::string ProgramFolder(const char* argv0) {
  std::vector<char> path(PATH_MAX + 1, '\0');
  // readlink writes no NUL, so its length bounds the text; when it fails (-1), argv[0] stands in,
  // or nothing when argc is 0.
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), PATH_MAX);
  const std::string executable = length > 0
                                     ? std::string(path.data(), static_cast<std::size_t>(length))
                                     : std::string(argv0 != nullptr ? argv0 : "");
  return ContainingFolder(executable, '/');
}

ProgramInfo ReadProgramInfo(int argc, const char* const* argv) {
  ProgramInfo info;
  info.arguments.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
  info.folder = ProgramFolder(argc > 0 ? argv[0] : nullptr);
  info.version = Version{build::kVersionMajor, build::kVersionMinor, build::kVersionRevision};
  info.separator = '/';
  if (const std::string config_home = UserConfigHome(); !config_home.empty()) {
    info.user_folder = config_home + "/PRW";
  }
  return info;
}

}  // namespace pruneway
