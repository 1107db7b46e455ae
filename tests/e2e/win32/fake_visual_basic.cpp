// Stands in for Visual Basic: appends the path it was started from and its command line to
// started.txt in its own folder, in UTF-8, then ends. Wide throughout, so that any folder name
// comes through as it is.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
  utf8.resize(utf8.size() - 1);
  return utf8;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  wchar_t path[32768] = {};
  ::GetModuleFileNameW(nullptr, path, 32768);
  std::wstring record = path;
  record.resize(record.rfind(L'\\') + 1);
  record += L"started.txt";
  if (std::FILE* file = ::_wfopen(record.c_str(), L"ab")) {
    std::fprintf(file, "%s\n%s\n", Utf8(path).c_str(), Utf8(::GetCommandLineW()).c_str());
    std::fclose(file);
  }
  return 0;
}
