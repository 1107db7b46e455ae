// Stands in for Visual Basic: appends the path it was started from and its command line to
// started.txt in its own folder, then ends.
#include <windows.h>

#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string record = path;
  record.resize(record.rfind('\\') + 1);
  record += "started.txt";
  if (std::FILE* file = std::fopen(record.c_str(), "ab")) {
    std::fprintf(file, "%s\n%s\n", path, ::GetCommandLineA());
    std::fclose(file);
  }
  return 0;
}
