#include <algorithm>

#include "core/convert/convert.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_support.h"
#include "support/memory_file_system.h"
#include "ui/frm_finish.h"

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

// The conversion as plainly as it can be said: keep a UTF-8 byte-order mark; drop the lines that
// begin with a trimmed, non-blank keyword line; end every line kept with CR LF.
std::string ReferenceFilter(std::string_view project, std::string_view keyword_file) {
  const std::vector<std::string_view> keyword_lines = ReferenceLines(keyword_file);
  std::vector<std::string_view> keywords;
  keywords.reserve(keyword_lines.size());
  for (const std::string_view line : keyword_lines) {
    const std::string_view keyword = TrimSpaces(line);
    if (!keyword.empty()) keywords.push_back(keyword);
  }
  std::string kept(project.starts_with(kUtf8Mark) ? kUtf8Mark : "");
  kept.reserve(project.size() * 2);  // every byte may be a line end, which becomes CR LF
  for (const std::string_view line : ReferenceLines(project)) {
    const bool dropped = std::any_of(keywords.begin(), keywords.end(),
                                     [&](std::string_view k) { return line.starts_with(k); });
    if (!dropped) kept.append(line).append("\r\n");
  }
  return kept;
}

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return "{" + text + "}";
}

}  // namespace

// Layout: a flags byte (backup, no keyword file, boundary filler), the keyword file's length in
// one byte, the keyword file, then the project. With the boundary flag, the project starts with
// a filler (BoundaryFiller, chosen by flags >> 3) so that its lines cross a read; flags >> 3 also
// chooses the line buffer.
Problem CheckConversion(std::string_view input) {
  const unsigned char flags = input.size() > 0 ? static_cast<unsigned char>(input[0]) : 0;
  const std::size_t keyword_length = input.size() > 1 ? static_cast<unsigned char>(input[1]) : 0;
  input.remove_prefix(std::min<std::size_t>(input.size(), 2));
  const std::string_view keyword_file = input.substr(0, keyword_length);
  input.remove_prefix(std::min(input.size(), keyword_length));
  const bool backup = (flags & kBackup) != 0;
  const bool with_keywords = (flags & kNoKeywordFile) == 0;
  const unsigned char control = 0xe0 | (flags >> 3);
  std::string project_bytes = (flags & kBoundary) != 0 ? BoundaryFiller(control) : "";
  project_bytes.append(input);

  const std::string project = "App.vbp";
  const std::string key_file = "default.prw";
  testing::MemoryFileSystem files;
  files.Put(project, project_bytes);
  if (with_keywords) files.Put(key_file, std::string(keyword_file));
  TextFiles text(files, LineBuffer(control));

  const FileStamp read = files.Stamp(project);
  const ConversionOutcome outcome = ConvertProject(text, key_file, project, backup);
  const std::string outcome_text = OutcomeText(outcome, project);

  const bool wide_project = WideMarked(project_bytes);
  const bool has_lines = !wide_project && !ReferenceLines(project_bytes).empty();
  // The code a failure must report: a wide project, a missing or wide keyword file.
  int must_fail = 0;
  if (wide_project) {
    must_fail = 321;
  } else if (!with_keywords && has_lines) {
    must_fail = 53;
  } else if (WideMarked(keyword_file) && has_lines) {
    must_fail = 321;
  }
  std::vector<std::string> listing = {"App.vbp"};
  // A backup is made once the project was read and its new text can be written.
  if (backup && must_fail == 0) listing.push_back("App.bak");
  if (with_keywords) listing.push_back("default.prw");
  std::sort(listing.begin(), listing.end());
  if (const std::vector<std::string> held = files.Listing(); held != listing) {
    return "the folder holds " + Listed(held) + " instead of " + Listed(listing);
  }
  const std::string& converted = files.Bytes(project);
  if (backup && must_fail == 0) {
    // A copy keeps every byte.
    const std::string& kept = files.Bytes("App.bak");
    if (kept != project_bytes) return "the backup holds " + Shown(kept);
  }
  if (must_fail != 0) {
    if (outcome.succeeded()) return "converted what must fail with " + std::to_string(must_fail);
    if (!outcome_text.starts_with("There was an error converting the project.\r\nError Code: " +
                                  std::to_string(must_fail) + "\r\n"))
      return "the failure reads " + Shown(outcome_text);
    if (converted != project_bytes) return "a failed conversion changed the project";
    return std::nullopt;
  }
  if (!outcome.succeeded()) return "the conversion failed: " + Shown(outcome_text);
  static const std::string success = SuccessText();
  if (outcome_text != success) return "the success text reads " + Shown(outcome_text);
  const std::string expected = ReferenceFilter(project_bytes, keyword_file);
  if (converted != expected) {
    return "the project holds " + Shown(converted) + " instead of " + Shown(expected);
  }
  if (expected == project_bytes && !files.Stamp(project).SameFileAs(read)) {
    return "a project the conversion would not change was written";
  }
  return std::nullopt;
}

}  // namespace pruneway::fuzz
