/*
 * Builds ProgramInfo on POSIX from argv: the arguments after the program's name, joined into one
 * text by CommandLineFromArguments, the running executable's folder and the compiled-in version,
 * with '/' between folders.
 */
#include "platform/posix/program_info_posix.h"

#include <unistd.h>

#include <climits>
#include <vector>

#include "platform/build_info.h"
#include "platform/command_line.h"

namespace pruneway {
namespace {

std::string ExecutableFolder(const char* argv0) {
  std::vector<char> path(PATH_MAX + 1, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), PATH_MAX);
  std::string executable = length > 0 ? std::string(path.data(), static_cast<std::size_t>(length))
                                      : std::string(argv0 != nullptr ? argv0 : "");
  const std::size_t slash = executable.rfind('/');
  // Drops the last name: /usr/bin/prw gives /usr/bin, /prw keeps the root /, and a bare prw gives
  // ".".
  return slash == std::string::npos ? "." : executable.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

ProgramInfo ReadProgramInfo(int argc, const char* const* argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return ProgramInfo{
      CommandLineFromArguments(arguments), ExecutableFolder(argc > 0 ? argv[0] : nullptr),
      Version{build::kVersionMajor, build::kVersionMinor, build::kVersionRevision}, '/'};
}

}  // namespace pruneway
