// What Explorer does for a verb of a file type or of folders: reads the verb's command from the
// user's classes, puts the item's path in place of %1, starts the command line as it stands and
// waits for it.
// Usage: invoke_verb CLASS VERB ITEM, CLASS a key under Software\Classes
// ("SystemFileAssociations\.vbp", "Directory"); exits with the started program's exit code.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/win32/win32_handle.h"

namespace {

std::string VerbCommand(const std::string& item_class, const std::string& verb) {
  const std::string key = "Software\\Classes\\" + item_class + "\\shell\\" + verb + "\\command";
  char text[2048];
  DWORD size = sizeof text;
  if (RegGetValueA(HKEY_CURRENT_USER, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, text, &size) !=
      ERROR_SUCCESS) {
    return {};
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: invoke_verb CLASS VERB ITEM\n");
    return 2;
  }
  std::string command = VerbCommand(argv[1], argv[2]);
  const auto placeholder = command.find("%1");
  if (placeholder == std::string::npos) {
    std::fprintf(stderr, "no command with %%1 for verb %s of %s\n", argv[2], argv[1]);
    return 2;
  }
  command.replace(placeholder, 2, argv[3]);
  std::printf("%s\n", command.c_str());
  std::fflush(stdout);

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "cannot start: error %lu\n", GetLastError());
    return 2;
  }
  const pruneway::win32::Handle program(process.hProcess);
  const pruneway::win32::Handle thread(process.hThread);
  WaitForSingleObject(program.get(), INFINITE);
  DWORD exit_code = 2;
  GetExitCodeProcess(program.get(), &exit_code);
  return static_cast<int>(exit_code);
}
