/*
 * Checks that OpenFormWindow opens a form only when the click handler names reported by a
 * WindowEvents object match the form's buttons and menu commands in both directions. Otherwise it
 * throws UnknownName with the offending name in quotes and leaves no window behind. It also checks
 * that looking up a control the form lacks throws the same error, whether through the form or
 * through an open Window.
 */
#include "ui/form_handlers.h"

#include <gtest/gtest.h>

#include "support/scripted_desktop.h"

namespace pruneway::testing {
namespace {

// Only cmdOK and mnuSopport need handlers: the label, the check box, the separator mnu1 and the
// parent mnuHelp do not, as the passing case below shows.
FormDesc SmallForm() {
  FormDesc form;
  form.name = "frmSmall";
  form.controls = {MakeControl("lblNote", ControlKind::kLabel, "Note", 0, 0, 900, 255),
                   MakeControl("chkOption", ControlKind::kCheckBox, "Option", 0, 300, 900, 255),
                   MakeControl("cmdOK", ControlKind::kButton, "OK", 0, 600, 900, 375)};
  form.menu = {{"mnuHelp", "&Help", {{"mnuSopport", "Support", {}}, {"mnu1", "-", {}}}}};
  return form;
}

// Reports a fixed list of handler names and reacts to nothing, so only the name check inside
// OpenFormWindow is exercised.
class ListedHandlers final : public WindowEvents {
 public:
  explicit ListedHandlers(std::vector<std::string_view> names) : names_(std::move(names)) {}
  void OnClick(const std::string&) noexcept override {}
  void OnClose() noexcept override {}
  std::vector<std::string_view> ClickHandlers() const override { return names_; }

 private:
  std::vector<std::string_view> names_;
};

// The message names the name that is not known.
void ExpectUnknown(const std::function<void()>& action, const std::string& name) {
  // An exception of any other type is not caught here and ends the test as an error.
  try {
    action();
    ADD_FAILURE() << name << " was taken";
  } catch (const UnknownName& error) {
    EXPECT_NE(std::string(error.what()).find('"' + name + '"'), std::string::npos) << error.what();
  }
}

TEST(OpenFormWindow, OpensWhenEveryCommandHasAHandlerAndEveryHandlerItsCommand) {
  ScriptedDesktop desktop;
  const FormDesc form = SmallForm();
  ListedHandlers events({"cmdOK", "mnuSopport"});
  EXPECT_NE(OpenFormWindow(desktop, form, events, nullptr), nullptr);
}

TEST(OpenFormWindow, FailsOnANameThatTheFormOrTheHandlersLack) {
  const struct {
    const char* unknown;
    std::vector<std::string_view> handlers;
  } cases[] = {
      {"mnuSupport", {"cmdOK", "mnuSupport"}},  // a handler for a menu item spelt otherwise
      {"cmdCancel", {"cmdOK", "mnuSopport", "cmdCancel"}},  // for a control the form lacks
      {"cmdOK", {"mnuSopport"}},                            // a button nobody handles
      {"mnuSopport", {"cmdOK"}},                            // a menu command nobody handles
  };
  for (const auto& c : cases) {
    ScriptedDesktop desktop;
    const FormDesc form = SmallForm();
    ListedHandlers events(c.handlers);
    ExpectUnknown([&] { OpenFormWindow(desktop, form, events, nullptr); }, c.unknown);
    // A failed open leaves no frmSmall window on the desktop.
    EXPECT_EQ(desktop.Find("frmSmall"), nullptr);
  }
}

TEST(Window, ControlThatTheFormLacksFailsOnEveryCall) {
  ScriptedDesktop desktop;
  const FormDesc form = SmallForm();
  ListedHandlers events({"cmdOK", "mnuSopport"});
  const std::unique_ptr<Window> window = OpenFormWindow(desktop, form, events, nullptr);

  ExpectUnknown([&] { form.Control("txtNone"); }, "txtNone");
  ExpectUnknown([&] { window->SetText("txtNone", "x"); }, "txtNone");
  ExpectUnknown([&] { window->Text("txtNone"); }, "txtNone");
  ExpectUnknown([&] { window->IsChecked("chkNone"); }, "chkNone");
  ExpectUnknown([&] { window->SetControlVisible("lblNone", false); }, "lblNone");
  // A known control still answers after the failed lookups.
  EXPECT_EQ(window->Text("lblNote"), "Note");
}

}  // namespace
}  // namespace pruneway::testing
