#pragma once

#include <memory>
#include <string>

#include "platform/desktop/desktop.h"
#include "platform/desktop/form.h"
#include "platform/program_info.h"
#include "ui/form_host.h"
#include "ui/secondary_window.h"

namespace pruneway {

const FormDesc& frmAboutForm();

// "Program Version: 3.0.12": decimal numbers, no padding.
std::string VersionText(const Version& version);

// The About window: created at every opening, destroyed when closed.
class frmAbout final : public SecondaryWindow {
 public:
  frmAbout(Desktop& desktop, FormHost& host, Version version);

  // Shows the window, creating it first if it does not exist.
  void Show();
  void OnClick(const std::string& control) noexcept override;
  std::vector<std::string_view> ClickHandlers() const override;

  void Form_Load() override;
  void Form_Unload() override;
  void cmdOK_Click();
  void Label1_Click();
  void lblHalvenmoor_Click();

 private:
  Version version_;
};

}  // namespace pruneway
