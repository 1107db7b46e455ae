#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/convert/conversion_run.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/form.h"
#include "ui/form_host.h"
#include "ui/results_window.h"

namespace pruneway {

const FormDesc& frmResultsForm();

// The results of a run of several projects: every project with what became of it, failures
// first, the summary line, and the selected project opened in Visual Basic as the results
// window's link opens it. It comes and goes as the results window does: created by the first
// run that fills it (which disables the main window), hidden by OK, destroyed by its close box.
class frmResults final : public ResultsWindow {
 public:
  frmResults(Desktop& desktop, FormHost& host);

  // Fills the list with a run's results and shows it without waiting.
  void Present(RunResults results);
  void OnClick(const std::string& control) noexcept override;
  std::vector<std::string_view> ClickHandlers() const override;

  void cmdOpen_Click();
  void cmdCopy_Click();

 private:
  void Forget() override;

  RunResults results_;
  std::vector<std::size_t> rows_;  // the entry each row shows
};

}  // namespace pruneway
