#pragma once

#include <memory>
#include <string>

#include "core/convert/convert.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/form.h"
#include "ui/form_host.h"
#include "ui/results_window.h"

namespace pruneway {

const FormDesc& frmFinishForm();

// The label's text after a success: its blanks make the label wrap before the mail paragraph.
std::string SuccessText();
// The label's text for what a conversion of `Project` did.
std::string OutcomeText(const ConversionOutcome& outcome, const std::string& Project);

// The results window: reports one conversion and offers to open the converted project in
// Visual Basic. Created by the first conversion that fills it (which disables the main window),
// then only hidden by OK and shown again; its close box destroys it.
class frmFinish final : public ResultsWindow {
 public:
  frmFinish(Desktop& desktop, FormHost& host);

  // Fills the window with the outcome of a conversion of `Project` and shows it without waiting.
  void Present(const ConversionOutcome& outcome, const std::string& Project);
  void OnClick(const std::string& control) noexcept override;
  std::vector<std::string_view> ClickHandlers() const override;

  void lblVB_Click();

 private:
  void Forget() override;

  std::string project_;  // the launch link's tag
};

}  // namespace pruneway
