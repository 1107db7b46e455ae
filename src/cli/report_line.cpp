#include "cli/report_line.h"

#include "conversion/convert.h"

namespace pruneway {

std::string FailureSummary(const Failure& failure, const std::string& subject) {
  return FailureDescription(failure, subject) + " (error " + std::to_string(failure.number()) + ")";
}

std::string Counted(std::size_t count, const std::string& singular, const std::string& plural) {
  return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

}  // namespace pruneway
