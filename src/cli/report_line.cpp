#include "cli/report_line.h"

#include <string_view>
#include <vector>

namespace pruneway {
namespace {

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 2;
  }
}

}  // namespace

std::string FailureSummary(const Failure& failure) {
  return failure.description() + " (error " + std::to_string(failure.number()) + ")";
}

std::string FailureSummary(const std::string& error_text) {
  constexpr std::string_view kCode = "Error Code: ";
  constexpr std::string_view kDescription = "Description: ";
  std::string_view code;
  std::string_view description;
  std::string one_line;
  for (const std::string_view line : Lines(error_text)) {
    if (line.substr(0, kCode.size()) == kCode) code = line.substr(kCode.size());
    if (line.substr(0, kDescription.size()) == kDescription) {
      description = line.substr(kDescription.size());
    }
    if (!one_line.empty()) one_line += ' ';
    one_line.append(line);
  }
  if (code.empty() || description.empty()) return one_line;
  return std::string(description) + " (error " + std::string(code) + ")";
}

std::string Counted(std::size_t count, const std::string& singular, const std::string& plural) {
  return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

}  // namespace pruneway
