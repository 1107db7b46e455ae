/*
 * Compares SplitCommandLine with the system's CommandLineToArgvW on quoting edge cases: empty and
 * unclosed quotes, doubled quotes, a tab between words, and runs of backslashes before a quote or
 * at the end of the text.
 */
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cli/split_command_line.h"

namespace pruneway::testing {
namespace {

// The words of Windows' own splitting, for ASCII text.
std::vector<std::string> SystemWords(const std::string& text) {
  // A program name is put in front and word 0 is skipped, because CommandLineToArgvW splits the
  // first word by its own rules. Each character is widened and narrowed one to one, which holds
  // only for ASCII.
  const std::wstring line = L"pruneway.exe " + std::wstring(text.begin(), text.end());
  int count = 0;
  // The array from CommandLineToArgvW is freed with LocalFree. If the call fails, the loop does
  // not run and the result is empty.
  const std::unique_ptr<LPWSTR, decltype(&::LocalFree)> words(
      ::CommandLineToArgvW(line.c_str(), &count), &::LocalFree);
  std::vector<std::string> result;
  for (int i = 1; words && i < count; ++i) {
    const std::wstring word = words.get()[i];
    result.emplace_back(word.begin(), word.end());
  }
  return result;
}

TEST(SplitCommandLineWin32, AgreesWithTheSystem) {
  const char* const texts[] = {
      R"(C:\A.vbp "C:\My Work\B.vbp"	D.vbp)",
      R"("")",
      R"(a"b c"d)",
      R"("unclosed quote)",
      R"(a\"b a\\"b c" a\\\"b)",
      R"("a\\" b trailing\\)",
      R"("a""b" c)",
      R"(""" x """" y a"""b)",
      R"(/b "C:\Projects\" C:\x.vbp)",
  };
  for (const char* text : texts) EXPECT_EQ(SplitCommandLine(text), SystemWords(text)) << text;
}

}  // namespace
}  // namespace pruneway::testing
