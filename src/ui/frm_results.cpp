/*
 * Fills and serves the results window for a run of several projects. Present keeps the RunResults
 * and orders the rows with failures first, and rows_ maps each list row back to its entry. The
 * summary line and the two-column list are both filled from the kept results, and Open and Copy
 * read them again later. Forget, an override of the base, drops both the results and the row map.
 */
#include "ui/frm_results.h"

#include <algorithm>
#include <utility>

#include "core/convert/report_line.h"
#include "platform/platform.h"
#include "ui/form_handlers.h"

namespace pruneway {

const FormDesc& frmResultsForm() {
  static const FormDesc form = [] {
    FormDesc f;
    f.name = "frmResults";
    f.caption = "Conversion Results";
    f.style = WindowStyle::kTool;
    f.start_position = StartPosition::kCentreOwner;
    f.client_width = 8400;
    f.client_height = 5070;

    ControlDesc list =
        MakeControl("lstResults", ControlKind::kList, "Projects converted", 120, 480, 8160, 3855);
    list.columns = {{"Project", 4800, true}, {"Outcome", 3000}};
    ControlDesc ok = MakeControl("cmdOK", ControlKind::kButton, "OK", 7065, 4575, 1215, 375);
    ok.default_button = true;
    ok.cancel_button = true;
    f.controls = {
        MakeControl("lblSummary", ControlKind::kLabel, "", 120, 120, 8160, 255),
        list,
        MakeControl("cmdOpen", ControlKind::kButton, "&Open in Visual Basic", 120, 4575, 2295, 375),
        MakeControl("cmdCopy", ControlKind::kButton, "&Copy", 2535, 4575, 1215, 375),
        ok,
    };
    return f;
  }();
  return form;
}

frmResults::frmResults(Desktop& desktop, FormHost& host)
    : ResultsWindow(desktop, host, frmResultsForm()) {}

void frmResults::Present(RunResults results) {
  Window& window = Load();
  results_ = std::move(results);
  // Failures first, so that none is missed below the fold; the rest in the run's order.
  rows_.resize(results_.entries.size());
  // Example: with five entries where 1 and 3 failed, rows_ becomes {1, 3, 0, 2, 4}, and
  // stable_partition keeps each group in run order.
  for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i] = i;
  std::stable_partition(rows_.begin(), rows_.end(),
                        [&](std::size_t entry) { return results_.Failed(entry); });
  std::vector<std::vector<std::string>> rows;
  rows.reserve(rows_.size());
  for (const std::size_t entry : rows_) {
    // Each row shows the entry's path and its outcome words, taken from the kept results.
    rows.push_back({results_.entries[entry].path, OutcomeWords(results_, entry)});
  }
  window.SetText("lblSummary", SummaryLine(results_.Tally()));
  window.SetRows("lstResults", rows);
  window.Show();
}

constexpr NamedHandler<frmResults> kHandlers[] = {
    {"cmdOK", &frmResults::cmdOK_Click},
    {"cmdOpen", &frmResults::cmdOpen_Click},
    {"lstResults", &frmResults::cmdOpen_Click},  // a row opened by a double-click
    {"cmdCopy", &frmResults::cmdCopy_Click},
};

void frmResults::OnClick(const std::string& control) noexcept {
  Deliver(desktop_, *this, kHandlers, control);
}

std::vector<std::string_view> frmResults::ClickHandlers() const {
  return HandlerNames(kHandlers);
}

void frmResults::Forget() {
  results_ = {};
  rows_.clear();
}

void frmResults::cmdOpen_Click() {
  Window& window = Load();
  const std::optional<std::size_t> row = window.SelectedRow("lstResults");
  // If nothing is selected, the row lies beyond rows_, or Openable gives nothing for that entry,
  // the user sees the message below.
  const std::optional<std::string> project =
      row && *row < rows_.size() ? results_.Openable(rows_[*row]) : std::nullopt;
  if (!project) {
    desktop_.ShowMessage("Select a converted project to open it in Visual Basic.", kAppTitle,
                         MessageButtons::kOk);
    return;
  }
  OpenInVisualBasic(*project);
}

void frmResults::cmdCopy_Click() {
  // Copies the report of the whole kept run, not only the selected row.
  desktop_.CopyText(ReportText(results_));
}

}  // namespace pruneway
