#include "cli/conversion_report.h"

#include "core/convert/report_line.h"

namespace pruneway {

void ReportConversion(const RunResults& results, std::ostream& out) {
  if (results.OneNamedProject()) return;
  for (std::size_t i = 0; i < results.entries.size(); ++i) out << ReportLine(results, i) << '\n';
  out << SummaryLine(results.Tally()) << std::endl;
}

}  // namespace pruneway
