#pragma once

#include <memory>
#include <string>

#include "conversion/convert.h"
#include "platform/desktop.h"
#include "platform/form.h"
#include "windows/form_host.h"

namespace pruneway {

const FormDesc& frmFinishForm();

// The results window: reports one conversion and offers to open the converted project in
// Visual Basic. Created by the first conversion that fills it (which disables the main window),
// then only hidden by OK and shown again; its close box destroys it.
class frmFinish final : public WindowEvents {
 public:
  frmFinish(Desktop& desktop, FormHost& host);
  ~frmFinish() override;

  // Fills the window with a conversion's outcome and shows it without waiting.
  void Present(const ConversionOutcome& outcome);
  // Hides the window if it exists; never creates it.
  void Hide();

  void OnClick(const std::string& control) override;
  void OnClose() override;

  void Form_Load();
  void Form_Unload();
  void cmdOK_Click();
  void lblVB_Click();

 private:
  Window& Loaded();

  Desktop& desktop_;
  FormHost& host_;
  std::unique_ptr<Window> window_;
  std::string project_;  // the launch link's tag
};

}  // namespace pruneway
