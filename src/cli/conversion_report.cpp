/*
 * Prints a conversion's report on the console: one line per entry and a summary, or a single named
 * project's line alone.
 */
#include "cli/conversion_report.h"

#include "core/convert/report_line.h"

namespace pruneway {

void ReportConversion(const RunResults& results, bool windows_on_screen, std::ostream& out,
                      std::ostream& err) {
  if (results.OneNamedProject()) {
    if (!windows_on_screen) (results.Failed(0) ? err : out) << ReportLine(results, 0) << std::endl;
    return;
  }
  // With several entries, every entry, failed ones included, gets its line on `out` before the
  // summary.
  for (std::size_t i = 0; i < results.entries.size(); ++i) out << ReportLine(results, i) << '\n';
  out << SummaryLine(results.Tally()) << std::endl;
}

}  // namespace pruneway
