/*
 * Describes and drives the About window. frmAboutForm builds the form once: a wrapping legal
 * notice, two links whose text comes from modWeb, a name label, an empty version label and an OK
 * button. frmAbout opens the window over the main window and disables the main window while it
 * shows. It fills in the version on load and routes clicks through kHandlers to the mail, home
 * page and close actions.
 */
#include "ui/frm_about.h"

#include "ui/form_handlers.h"
#include "ui/mod_web.h"

namespace pruneway {
namespace {

constexpr const char* kLegalNotice =
    "Pruneway is free software under the MIT License: you may use, copy, change, share and sell "
    "it, as long as its copyright and licence notice go with it. It is provided as is, without "
    "warranty of any kind. Keep a copy of every project you convert.";

std::string WithoutScheme(const std::string& address) {
  const std::size_t scheme_end = address.find("://");
  return scheme_end == std::string::npos ? address : address.substr(scheme_end + 3);
}

// Both links share a left edge of 480, a height of 270, one font and blue text; auto_size lets
// their text decide the final width.
ControlDesc Link(const char* name, std::string caption, int top, int width) {
  ControlDesc link =
      MakeControl(name, ControlKind::kLink, std::move(caption), 480, top, width, 270);
  link.auto_size = true;
  link.font = Font{"Arial", 12, true};
  link.color = Rgb{0, 0, 255};
  return link;
}

}  // namespace

const FormDesc& frmAboutForm() {
  // A function-local static is built on the first call and shared by every later one.
  static const FormDesc form = [] {
    FormDesc f;
    f.name = "frmAbout";
    f.caption = "About Pruneway";
    f.style = WindowStyle::kTool;
    f.start_position = StartPosition::kCentreOwner;
    f.client_width = 3105;
    f.client_height = 4185;

    ControlDesc notice =
        MakeControl("lblAbout", ControlKind::kLabel, kLegalNotice, 120, 120, 2775, 1935);
    notice.wrap = true;
    f.controls = {
        notice,
        Link("lblHalvenmoor", WithoutScheme(modWeb::HomePage()), 2160, 1920),
        Link("Label1", modWeb::MailAddress(), 2520, 1995),
        MakeControl("Label2", ControlKind::kLabel, "Pruneway", 480, 2880, 2295, 255),
        MakeControl("lblVersion", ControlKind::kLabel, "", 480, 3240, 1935, 255),
        MakeControl("cmdOK", ControlKind::kButton, "OK", 960, 3720, 975, 375),
    };
    return f;
  }();
  return form;
}

std::string VersionText(const Version& version) {
  return "Program Version: " + std::to_string(version.major) + "." + std::to_string(version.minor) +
         "." + std::to_string(version.revision);
}

frmAbout::frmAbout(Desktop& desktop, FormHost& host, Version version)
    : SecondaryWindow(desktop, host, frmAboutForm()), version_(version) {}

void frmAbout::Show() {
  Load().Show();
}

// These names must match the form both ways, as OpenFormWindow checks: cmdOK is the button and
// Label1 and lblHalvenmoor are the two links, while lblAbout, Label2 and lblVersion are plain
// labels that need no entry.
constexpr NamedHandler<frmAbout> kHandlers[] = {
    {"cmdOK", &frmAbout::cmdOK_Click},
    {"Label1", &frmAbout::Label1_Click},
    {"lblHalvenmoor", &frmAbout::lblHalvenmoor_Click},
};

void frmAbout::OnClick(const std::string& control) noexcept {
  // A click from a control without an entry is ignored.
  Deliver(desktop_, *this, kHandlers, control);
}

std::vector<std::string_view> frmAbout::ClickHandlers() const {
  return HandlerNames(kHandlers);
}

void frmAbout::Form_Load() {
  // Disabling the main window keeps the user on the About window until it is closed; Form_Unload
  // enables the main window again.
  host_.MainWindow().SetEnabled(false);
  // The version is written on each load, because the window is created afresh at every opening.
  Load().SetText("lblVersion", VersionText(version_));
}

void frmAbout::Form_Unload() {
  host_.MainWindow().SetEnabled(true);
  Unload();
}

void frmAbout::cmdOK_Click() {
  Form_Unload();
  host_.MainWindow().SetEnabled(true);
}

void frmAbout::Label1_Click() {
  // Opens a new mail through modWeb, to the address shown in this link.
  modWeb::SendMail(desktop_);
}

void frmAbout::lblHalvenmoor_Click() {
  // Opens the address whose text, without its scheme, is shown in this link.
  modWeb::OpenHomePage(desktop_);
}

}  // namespace pruneway
