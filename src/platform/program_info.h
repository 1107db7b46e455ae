#pragma once

#include <string>
#include <vector>

namespace pruneway {

// What the platform tells the program about itself.
struct Version {
  unsigned major = 0;
  unsigned minor = 0;
  unsigned revision = 0;
};

struct ProgramInfo {
  std::string command_line;  // the text after the program's own name
  // The arguments, where the platform passes them apart (POSIX); empty where only the text is.
  std::vector<std::string> arguments;
  std::string folder;  // the folder that holds the running executable
  // The user's own folder for the program's files, where a keyword file of theirs comes before
  // the program's (on Linux beside settings.ini); empty where there is none.
  std::string user_folder;
  Version version;
  char separator = '\\';  // between a folder and a name in a path
};

}  // namespace pruneway
