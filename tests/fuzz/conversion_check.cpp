#include <algorithm>

#include "conversion/convert.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_support.h"
#include "support/memory_file_system.h"

namespace pruneway::fuzz {
namespace {

constexpr unsigned char kBackup = 1;
constexpr unsigned char kNoKeywordFile = 2;
constexpr unsigned char kBoundary = 4;

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The conversion as plainly as it can be said: drop the lines that begin with a trimmed,
// non-blank keyword line; end every line kept with CR LF.
std::string ReferenceFilter(std::string_view project, std::string_view keyword_file) {
  std::vector<std::string> keywords;
  for (const std::string& line : ReferenceLines(keyword_file)) {
    const std::string_view keyword = TrimSpaces(line);
    if (!keyword.empty()) keywords.emplace_back(keyword);
  }
  std::vector<std::string> kept;
  for (const std::string& line : ReferenceLines(project)) {
    const bool dropped = std::any_of(keywords.begin(), keywords.end(),
                                     [&](const std::string& k) { return line.starts_with(k); });
    if (!dropped) kept.push_back(line);
  }
  return JoinWithCrLf(kept);
}

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return "{" + text + "}";
}

}  // namespace

// Layout: a flags byte (backup, no keyword file, boundary filler), the keyword file's length in
// one byte, the keyword file, then the project. With the boundary flag, the project starts with
// a filler (BoundaryFiller, chosen by flags >> 3) so that its lines cross a read.
Problem CheckConversion(std::string_view input) {
  const unsigned char flags = input.size() > 0 ? static_cast<unsigned char>(input[0]) : 0;
  const std::size_t keyword_length = input.size() > 1 ? static_cast<unsigned char>(input[1]) : 0;
  input.remove_prefix(std::min<std::size_t>(input.size(), 2));
  const std::string keyword_file(input.substr(0, keyword_length));
  input.remove_prefix(std::min(input.size(), keyword_length));
  const bool backup = (flags & kBackup) != 0;
  const bool with_keywords = (flags & kNoKeywordFile) == 0;
  const std::string filler = (flags & kBoundary) != 0 ? BoundaryFiller(0xe0 | (flags >> 3)) : "";
  const std::string project_bytes = filler + std::string(input);

  const std::string project = "App.vbp";
  const std::string key_file = "default.prw";
  testing::MemoryFileSystem files;
  files.Put(project, project_bytes);
  if (with_keywords) files.Put(key_file, keyword_file);
  TextChannels channels(files, kChannelBuffer);

  const ConversionOutcome outcome = ConvertProject(channels, key_file, project, backup);

  const std::vector<std::string> project_lines = ReferenceLines(project_bytes);
  const std::string mark = project_bytes.starts_with(kUtf8Mark) ? std::string(kUtf8Mark) : "";
  const bool has_lines = !project_lines.empty() && !WideMarked(project_bytes);
  // The code a failure must report: a wide project, a missing or wide keyword file.
  int must_fail = 0;
  if (WideMarked(project_bytes)) {
    must_fail = 321;
  } else if (!with_keywords && has_lines) {
    must_fail = 53;
  } else if (WideMarked(keyword_file) && has_lines) {
    must_fail = 321;
  }
  std::vector<std::string> listing = {"App.vbp"};
  if (backup && !WideMarked(project_bytes)) listing.push_back("App.bak");
  if (with_keywords) listing.push_back("default.prw");
  std::sort(listing.begin(), listing.end());
  if (files.Listing() != listing) {
    return "the folder holds " + Listed(files.Listing()) + " instead of " + Listed(listing);
  }
  const std::string& converted = files.Bytes(project);
  if (backup && !WideMarked(project_bytes)) {
    const std::string& kept = files.Bytes("App.bak");
    if (kept != mark + JoinWithCrLf(project_lines)) return "the backup holds " + Shown(kept);
  }
  if (must_fail != 0) {
    if (outcome.succeeded()) return "converted what must fail with " + std::to_string(must_fail);
    if (!outcome.text.starts_with("There was an error converting the project.\r\nError Code: " +
                                  std::to_string(must_fail) + "\r\n"))
      return "the failure reads " + Shown(outcome.text);
    if (converted != project_bytes) return "a failed conversion changed the project";
    return std::nullopt;
  }
  if (!outcome.succeeded()) return "the conversion failed: " + Shown(outcome.text);
  if (outcome.text != SuccessText()) return "the success text reads " + Shown(outcome.text);
  const std::string expected = mark + ReferenceFilter(project_bytes, keyword_file);
  if (converted != expected) {
    return "the project holds " + Shown(converted) + " instead of " + Shown(expected);
  }
  return std::nullopt;
}

}  // namespace pruneway::fuzz
