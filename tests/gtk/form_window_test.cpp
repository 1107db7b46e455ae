// The real windows that the forms become: what a scripted desktop cannot show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "gui.h"
#include "platform/gtk/gtk_desktop.h"
#include "support/case_name.h"
#include "ui/frm_about.h"
#include "ui/frm_finish.h"
#include "ui/frm_main.h"
#include "ui/frm_results.h"

namespace pruneway::testing {
namespace {

// Truncating division: 1440 twips per inch over 96 pixels per inch gives 15, so 3015 twips come
// out at 201 pixels, and so do 3020.
int Pixels(int twips) {
  return twips / 15;
}  // at the 96 dpi of the test display

class FormWindowTest : public ::testing::Test {
 protected:
  // Every expected size in these tests goes through Pixels, which holds only at 96 dpi, so a
  // display at any other scale stops each test before its body runs.
  void SetUp() override { ASSERT_EQ(desktop.scale().dpi(), 96.0); }

  // Opens and shows a form; returns its toplevel once it is on screen.
  GtkWidget* Show(std::unique_ptr<Window>& window, const FormDesc& form, Window* owner = nullptr) {
    // The window is stored through the caller's reference into a fixture member, so the fixture
    // owns it, and assigning a new one destroys the window held before.
    window = desktop.OpenWindow(form, events, owner);
    window->Show();
    // The toplevel is looked up by the form's name among all toplevels, and the first one with
    // that name wins.
    GtkWidget* toplevel = FindToplevel(form.name);
    // Mapping happens asynchronously through the X server; if it does not come within WaitUntil's
    // patience, the check fails instead of hanging, and the toplevel is still returned.
    EXPECT_TRUE(WaitUntil([&] { return gtk_widget_get_mapped(toplevel); }));
    // Drains the events that follow mapping, so allocations and focus are final before the caller
    // measures them.
    Settle();
    return toplevel;
  }

  // Builds a GTK window for each form; SetUp checks its scale.
  gtk::GtkDesktop desktop;
  // Receives what the windows deliver: the names of clicked controls, a count of close requests,
  // and a then action that tests set so they can act from inside a handler.
  RecordingEvents events;
  // An owner window and a second window opened over it; tests reset tool_window to destroy its
  // window between uses.
  std::unique_ptr<Window> main_window;
  std::unique_ptr<Window> tool_window;
};

// ---- Layout: every control at its twips place and size, the client area at its exact size.

struct LayoutCase {
  std::string name;
  // Returns the form description; it is called only in the test body, after the fixture is set up.
  const FormDesc& (*form)();
};
// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.name;
}

class FormLayoutTest : public FormWindowTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(FormLayoutTest, ControlsAndClientAreaComeOutAtTheirTwips) {
  const FormDesc& form = GetParam().form();
  GtkWidget* toplevel = Show(main_window, form);

  // The client area is taken to be the parent of the form's first control, so every form here must
  // list at least one control, with all of them in that container, because each box below is
  // measured against it.
  GtkWidget* client = gtk_widget_get_parent(FindWidget(toplevel, form.controls.front().name));
  GdkRectangle area{};
  gtk_widget_get_allocation(client, &area);
  EXPECT_EQ(area.width, Pixels(form.client_width));
  EXPECT_EQ(area.height, Pixels(form.client_height));
  int width = 0;
  // Only the window's width is compared with the client width; the height is checked on the client
  // area alone.
  gtk_window_get_size(GTK_WINDOW(toplevel), &width, nullptr);
  EXPECT_EQ(width, Pixels(form.client_width));
  EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(toplevel)));
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(toplevel)), form.caption.c_str());

  for (const ControlDesc& control : form.controls) {
    SCOPED_TRACE(control.name);
    // Each box is translated into the client area's coordinates, the frame in which the form gives
    // left and top.
    const GdkRectangle box = AllocationIn(FindWidget(toplevel, control.name), client);
    EXPECT_EQ(box.x, Pixels(control.left));
    EXPECT_EQ(box.y, Pixels(control.top));
    // A self-sizing control takes its size from its text, so only its place is checked against the
    // form.
    if (control.auto_size) continue;
    EXPECT_EQ(box.width, Pixels(control.width));
    EXPECT_EQ(box.height, Pixels(control.height));
  }
}

// Each case pairs a printed name with a form function, and CaseName makes the instance's test name
// from the case.
INSTANTIATE_TEST_SUITE_P(Forms, FormLayoutTest,
                         ::testing::Values(LayoutCase{"Main", frmMainForm},
                                           LayoutCase{"Results", frmFinishForm},
                                           LayoutCase{"About", frmAboutForm},
                                           LayoutCase{"ResultsList", frmResultsForm}),
                         CaseName());

// The results list: a tree view that screen readers name, whose rows the program sets and reads
// back selected, and whose opened row (Enter or a double-click) reaches the program as a click.
TEST_F(FormWindowTest, ListShowsRowsAndDeliversTheOpenedOne) {
  GtkWidget* toplevel = Show(main_window, frmResultsForm());
  // The named control is a container whose single child is the tree view, and the accessible name
  // is read from that view.
  GtkTreeView* view = GTK_TREE_VIEW(gtk_bin_get_child(GTK_BIN(FindWidget(toplevel, "lstResults"))));
  EXPECT_STREQ(atk_object_get_name(gtk_widget_get_accessible(GTK_WIDGET(view))),
               frmResultsForm().Control("lstResults").caption.c_str());
  EXPECT_EQ(gtk_tree_view_get_n_columns(view), 2);

  // Each row is a pair of texts, one per column, matching the two columns checked above.
  main_window->SetRows("lstResults", {{"/w/A.vbp", "unchanged"}, {"/w/\xff.vbp", "failed: x"}});
  GtkTreeModel* model = gtk_tree_view_get_model(view);
  EXPECT_EQ(gtk_tree_model_iter_n_children(model, nullptr), 2);
  // Filling the list selects nothing.
  EXPECT_EQ(main_window->SelectedRow("lstResults"), std::nullopt);

  // The keyboard reaches the list first and moves through its rows.
  EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(toplevel)), GTK_WIDGET(view));
  // With the list focused and no row selected, these two Down presses are expected to leave the
  // second row, index 1, selected.
  PressKey(toplevel, GDK_KEY_Down);
  PressKey(toplevel, GDK_KEY_Down);
  Settle();
  EXPECT_EQ(main_window->SelectedRow("lstResults"), std::optional<std::size_t>(1));
  // Return opens the selected row, which arrives as a click named after the list, not after the
  // row.
  PressKey(toplevel, GDK_KEY_Return);
  Settle();
  EXPECT_EQ(events.clicks, std::vector<std::string>{"lstResults"});

  // Filled again: the old rows and the selection go.
  main_window->SetRows("lstResults", {{"/w/B.vbp", "unchanged"}});
  EXPECT_EQ(gtk_tree_model_iter_n_children(gtk_tree_view_get_model(view), nullptr), 1);
  EXPECT_EQ(main_window->SelectedRow("lstResults"), std::nullopt);

  // A long outcome widens its column to be read whole; a short one leaves the form's width.
  GtkTreeViewColumn* outcome = gtk_tree_view_get_column(view, 1);
  // The outcome column starts at the form's column width, converted from twips.
  const int form_width = Pixels(frmResultsForm().Control("lstResults").columns[1].width);
  EXPECT_EQ(gtk_tree_view_column_get_fixed_width(outcome), form_width);
  const std::string failure =
      "failed: Path/File access error (the file is read-only): /w/B.vbp, and more words";
  main_window->SetRows("lstResults", {{"/w/B.vbp", failure}});
  // Measures the failure text in the view's own font, so the comparison holds whatever font the
  // settings pick.
  PangoLayout* layout = gtk_widget_create_pango_layout(GTK_WIDGET(view), failure.c_str());
  int text_width = 0;
  pango_layout_get_pixel_size(layout, &text_width, nullptr);
  g_object_unref(layout);
  // Strictly greater than both: the column holds the whole text plus cell padding and never drops
  // below the form's width.
  EXPECT_GT(gtk_tree_view_column_get_fixed_width(outcome), std::max(text_width, form_width));
}

TEST_F(FormWindowTest, ControlThatTheFormLacksFailsOnEveryCall) {
  // Opened but never shown: lookups of unknown names fail whether or not the window is on screen.
  main_window = desktop.OpenWindow(frmFinishForm(), events, nullptr);
  // Each kind of call (setter, getter, check-box query, visibility) throws UnknownName for a name
  // the form lacks.
  EXPECT_THROW(main_window->SetText("lblNone", "x"), UnknownName);
  EXPECT_THROW(main_window->Text("lblNone"), UnknownName);
  EXPECT_THROW(main_window->IsChecked("chkNone"), UnknownName);
  EXPECT_THROW(main_window->SetControlVisible("lblNone", false), UnknownName);
  // lblVB is a control of this form, so the same call goes through.
  EXPECT_NO_THROW(main_window->SetControlVisible("lblVB", false));
}

TEST_F(FormWindowTest, ToolWindowsStayAboveTheirOwnerOutOfTheTaskBar) {
  GtkWidget* owner = Show(main_window, frmMainForm());
  GtkWidget* results = Show(tool_window, frmFinishForm(), main_window.get());

  // The utility hint, being transient for the owner, and skipping the task bar together make the
  // tool window; the owner below keeps the normal hint and its task-bar entry.
  EXPECT_EQ(gtk_window_get_type_hint(GTK_WINDOW(results)), GDK_WINDOW_TYPE_HINT_UTILITY);
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(results)), GTK_WINDOW(owner));
  EXPECT_TRUE(gtk_window_get_skip_taskbar_hint(GTK_WINDOW(results)));
  EXPECT_EQ(gtk_window_get_type_hint(GTK_WINDOW(owner)), GDK_WINDOW_TYPE_HINT_NORMAL);
  EXPECT_FALSE(gtk_window_get_skip_taskbar_hint(GTK_WINDOW(owner)));
}

// The build's site and mail address (Arial 12) end inside the fixed About window.
TEST_F(FormWindowTest, SelfSizingLinksTakeTheSizeOfTheirTextAndFitTheWindow) {
  GtkWidget* about = Show(main_window, frmAboutForm());
  for (const char* name : {"lblHalvenmoor", "Label1"}) {
    SCOPED_TRACE(name);
    GtkWidget* link = FindWidget(about, name);
    int text_width = 0;
    int text_height = 0;
    // The text sits in the label inside each link's container, and its layout's pixel size is the
    // text's own size.
    pango_layout_get_pixel_size(gtk_label_get_layout(GTK_LABEL(gtk_bin_get_child(GTK_BIN(link)))),
                                &text_width, &text_height);
    const GdkRectangle box = AllocationIn(link, about);
    // The link's allocation equals its text exactly, with no padding of its own.
    EXPECT_EQ(box.width, text_width);
    EXPECT_EQ(box.height, text_height);
    // 12 × 96 / 72 = 16 pixels, so a smaller height means the font size was lost.
    EXPECT_GE(text_height, 16);  // 12 points at 96 dpi
    // The right edge stays within the client width that the form fixes.
    EXPECT_LE(box.x + box.width, Pixels(frmAboutForm().client_width));
  }
}

// Frame extents include the window manager's decorations, so windows are compared as drawn on
// screen, title bars included.
GdkRectangle FrameOf(GtkWidget* toplevel) {
  GdkRectangle frame{};
  gdk_window_get_frame_extents(gtk_widget_get_window(toplevel), &frame);
  return frame;
}

// Compares centres on each axis with a tolerance of one pixel, because halving an odd size
// truncates: a window 401 wide at x 300 has its centre at 500, the same as an area 800 wide at x
// 100.
bool CentredOver(const GdkRectangle& window, const GdkRectangle& over) {
  return std::abs((window.x + window.width / 2) - (over.x + over.width / 2)) <= 1 &&
         std::abs((window.y + window.height / 2) - (over.y + over.height / 2)) <= 1;
}

TEST_F(FormWindowTest, ToolWindowsOpenCentredOverTheirOwnerOrTheScreen) {
  GtkWidget* main = Show(main_window, frmMainForm());
  // A move is only a request to the window manager; the assertion waits until the frame reports
  // the new place, so centring is then measured from it.
  gtk_window_move(GTK_WINDOW(main), 300, 200);
  ASSERT_TRUE(WaitUntil([&] { return FrameOf(main).x == 300 && FrameOf(main).y == 200; }));

  for (const FormDesc* form : {&frmFinishForm(), &frmAboutForm()}) {
    SCOPED_TRACE(form->name);
    GtkWidget* tool = Show(tool_window, *form, main_window.get());
    EXPECT_TRUE(CentredOver(FrameOf(tool), FrameOf(main)));
    // Destroys each tool window before the next form is opened over the same owner.
    tool_window.reset();
  }

  // Over the screen while the owner is hidden, as during a command-line conversion.
  main_window->Hide();
  // With the owner hidden, the expected centre is that of the first monitor's work area, which
  // leaves out panels.
  GtkWidget* results = Show(tool_window, frmFinishForm(), main_window.get());
  GdkRectangle screen{};
  gdk_monitor_get_workarea(gdk_display_get_monitor(gdk_display_get_default(), 0), &screen);
  EXPECT_TRUE(CentredOver(FrameOf(results), screen));
}

TEST_F(FormWindowTest, LaunchLinkTextFitsItsBox) {
  GtkWidget* results = Show(main_window, frmFinishForm());
  GtkWidget* link = FindWidget(results, "lblVB");
  int text_width = 0;
  pango_layout_get_pixel_size(gtk_label_get_layout(GTK_LABEL(gtk_bin_get_child(GTK_BIN(link)))),
                              &text_width, nullptr);
  // The launch link's text, in its actual font, must fit the width the form gives it, or part of
  // it would be cut off.
  EXPECT_LE(text_width, Pixels(frmFinishForm().Find("lblVB")->width));
}

// ---- Menus.

TEST_F(FormWindowTest, MenusFollowTheTreeWithMnemonicsSeparatorsAndSubmenus) {
  GtkWidget* main = Show(main_window, frmMainForm());

  // FindWidget enters submenus, so items anywhere in the menu tree are found from the toplevel.
  GtkWidget* file = FindWidget(main, "mnuFile");
  ASSERT_NE(file, nullptr);
  // The underscore marks the mnemonic letter, and use-underline makes GTK treat it as one instead
  // of showing it.
  EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(file)), "_File");
  EXPECT_TRUE(gtk_menu_item_get_use_underline(GTK_MENU_ITEM(file)));
  EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(FindWidget(main, "mnuExit"))), "E_xit");
  // A separator entry in the form's menu tree becomes a separator item that keeps its own name.
  EXPECT_TRUE(GTK_IS_SEPARATOR_MENU_ITEM(FindWidget(main, "mnu5")));
  // This item carries a submenu, and mnuEmail must be inside that submenu.
  GtkWidget* web = gtk_menu_item_get_submenu(GTK_MENU_ITEM(FindWidget(main, "mnuHalv")));
  ASSERT_NE(web, nullptr);
  EXPECT_NE(FindWidget(web, "mnuEmail"), nullptr);

  // Activating an item directly, without opening its menu, is enough to deliver its click.
  gtk_menu_item_activate(GTK_MENU_ITEM(FindWidget(main, "mnuEmail")));
  EXPECT_EQ(events.clicks, std::vector<std::string>{"mnuEmail"});
}

// ---- The text box.

TEST_F(FormWindowTest, TypingStopsAtTheMaximumLengthButTheProgramMaySetMore) {
  GtkWidget* main = Show(main_window, frmMainForm());
  // 130 typed characters against the 127 expected to remain, so the last three are refused.
  const std::string typed(130, 'a');
  TypeText(main, typed);
  EXPECT_EQ(main_window->Text("txtInput"), std::string(127, 'a'));

  // 1 + 198 + 8 = 207 characters, past the typing limit; SetText from the program is not cut to
  // that limit.
  const std::string long_path = "/" + std::string(198, 'p') + "/App.vbp";
  main_window->SetText("txtInput", long_path);
  EXPECT_EQ(main_window->Text("txtInput"), long_path);
  // Once the text is already past the limit, a typed character is refused too, and the set text
  // stays as it was.
  TypeText(main, "x");
  EXPECT_EQ(main_window->Text("txtInput"), long_path);
}

// A long path put in by Browse or a drop shows the file's name at its end, not the path's start.
TEST_F(FormWindowTest, TextSetByTheProgramShowsItsEnd) {
  GtkWidget* main = Show(main_window, frmMainForm());
  GtkWidget* text_box = FindWidget(main, "txtInput");
  const std::string long_path = "/home/user/Projects/" + std::string(60, 'p') + "/App.vbp";
  main_window->SetText("txtInput", long_path);
  Settle();
  gint cursor = 0;
  gint scrolled = 0;
  g_object_get(text_box, "cursor-position", &cursor, "scroll-offset", &scrolled, nullptr);
  // The cursor position counts characters; this path is all ASCII, so it equals the byte size.
  EXPECT_EQ(cursor, static_cast<gint>(long_path.size()));
  // A positive scroll offset means the start of the path has scrolled out of view and its end is
  // shown.
  EXPECT_GT(scrolled, 0);
}

// A file manager's drag of files alone is taken on the text box as on the rest of the window; the
// text box's own handling knows only text, and would refuse it.
TEST_F(FormWindowTest, TextBoxTakesDroppedFiles) {
  GtkWidget* main = Show(main_window, frmMainForm());
  // The text box's drop targets must include the file-list type alongside text.
  GtkTargetList* targets = gtk_drag_dest_get_target_list(FindWidget(main, "txtInput"));
  ASSERT_NE(targets, nullptr);
  EXPECT_TRUE(
      gtk_target_list_find(targets, gdk_atom_intern_static_string("text/uri-list"), nullptr));
}

TEST_F(FormWindowTest, TextBoxGivesBackTheBytesOfAPathThatIsNotUtf8) {
  Show(main_window, frmMainForm());
  // The path's bytes go in and must come back unchanged from Text, not converted.
  const std::string latin1_path = "/tmp/Caf\xe9/App.vbp";
  main_window->SetText("txtInput", latin1_path);
  EXPECT_EQ(main_window->Text("txtInput"), latin1_path);
}

// ---- Keys: Enter presses the default button, Esc the cancel button, Alt+letter the mnemonic.

struct KeyCase {
  std::string name;
  const FormDesc& (*form)();
  // The control that has keyboard focus before the key is pressed.
  std::string focus;
  guint key;
  // Modifiers held with the key; GDK_MOD1_MASK is Alt.
  GdkModifierType state;
  // Clicks expected, in order; an empty list means the key must click nothing.
  std::vector<std::string> clicks;
};
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

// Whether a button of the window is still pressed: GTK clicks a button that a key activated
// only when the key is released over it, or a moment later.
bool ButtonHeldDown(GtkWidget* widget) {
  // A pressed button shows the ACTIVE state flag; toggle buttons are left out, so a check box
  // never counts as held.
  if (GTK_IS_BUTTON(widget) && (gtk_widget_get_state_flags(widget) & GTK_STATE_FLAG_ACTIVE) &&
      !GTK_IS_TOGGLE_BUTTON(widget)) {
    return true;
  }
  if (!GTK_IS_CONTAINER(widget)) return false;
  // Recurses into every child of each container and stops at the first held button; only the list
  // is freed, not the widgets in it.
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  bool held = false;
  for (GList* child = children; child != nullptr && !held; child = child->next) {
    held = ButtonHeldDown(GTK_WIDGET(child->data));
  }
  g_list_free(children);
  return held;
}

// After the press and release, waits until no button in the window is held, so any click has been
// delivered before the test reads events.
void PressKeyAndWait(GtkWidget* toplevel, guint key, GdkModifierType state = GdkModifierType(0)) {
  PressKey(toplevel, key, state);
  EXPECT_TRUE(WaitUntil([&] { return !ButtonHeldDown(toplevel); }));
}

class KeyTest : public FormWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTest, ReachesTheRightButton) {
  const KeyCase& key = GetParam();
  GtkWidget* toplevel = Show(main_window, key.form());
  // Focus is moved by hand, so each case starts from its own control and not from the window's
  // first one.
  gtk_widget_grab_focus(FindWidget(toplevel, key.focus));
  PressKeyAndWait(toplevel, key.key, key.state);
  EXPECT_EQ(events.clicks, key.clicks);
  // On forms that have the backup check box, the key must leave the box unchecked, so Enter on it
  // presses the default button and does not toggle the box.
  if (key.form().Find("chkMakeBackup") != nullptr) {
    EXPECT_FALSE(main_window->IsChecked("chkMakeBackup"));
  }
}

const GdkModifierType kNoState = GdkModifierType(0);

// Enter, keypad Enter and the Alt+C mnemonic press cmdConvert on the main form; Escape presses
// cmdOK on the Results form and nothing on the main or About forms.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTest,
    ::testing::Values(
        KeyCase{
            "EnterInTextBox", frmMainForm, "txtInput", GDK_KEY_Return, kNoState, {"cmdConvert"}},
        KeyCase{"EnterOnCheckBox",
                frmMainForm,
                "chkMakeBackup",
                GDK_KEY_Return,
                kNoState,
                {"cmdConvert"}},
        KeyCase{"KeypadEnterInTextBox",
                frmMainForm,
                "txtInput",
                GDK_KEY_KP_Enter,
                kNoState,
                {"cmdConvert"}},
        KeyCase{"AltCInTextBox", frmMainForm, "txtInput", GDK_KEY_c, GDK_MOD1_MASK, {"cmdConvert"}},
        KeyCase{"EscapeInMainWindow", frmMainForm, "txtInput", GDK_KEY_Escape, kNoState, {}},
        KeyCase{"EnterInResults", frmFinishForm, "cmdOK", GDK_KEY_Return, kNoState, {"cmdOK"}},
        KeyCase{"EscapeInResults", frmFinishForm, "cmdOK", GDK_KEY_Escape, kNoState, {"cmdOK"}},
        KeyCase{"EscapeInAbout", frmAboutForm, "cmdOK", GDK_KEY_Escape, kNoState, {}}),
    CaseName());

// ---- Focus, enabling and closing.

TEST_F(FormWindowTest, FirstFocusableControlHasTheFocusWhenShown) {
  GtkWidget* main = Show(main_window, frmMainForm());
  EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(main)), FindWidget(main, "txtInput"));

  GtkWidget* results = Show(tool_window, frmFinishForm(), main_window.get());
  EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(results)), FindWidget(results, "cmdOK"));
  // Hiding and showing again must give the focus back to cmdOK.
  tool_window->Hide();
  tool_window->Show();
  EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(results)), FindWidget(results, "cmdOK"));
}

TEST_F(FormWindowTest, DisabledWindowRefusesKeysMenusAndTheCloseBox) {
  GtkWidget* main = Show(main_window, frmMainForm());
  // Disabling the window makes its controls insensitive, as the next check reads.
  main_window->SetEnabled(false);

  EXPECT_FALSE(gtk_widget_is_sensitive(FindWidget(main, "cmdConvert")));
  // Each of these is a way into the program: a key, typing, a menu item activated directly, and
  // the close box.
  PressKeyAndWait(main, GDK_KEY_Return);
  TypeText(main, "typed");
  gtk_menu_item_activate(GTK_MENU_ITEM(FindWidget(main, "mnuExit")));
  RequestClose(main);
  EXPECT_TRUE(events.clicks.empty());
  EXPECT_EQ(events.closes, 0);
  // Typing was refused as well, so the box stays empty.
  EXPECT_EQ(main_window->Text("txtInput"), "");
  EXPECT_TRUE(gtk_widget_get_visible(main));

  main_window->SetEnabled(true);
  // Enabling again gives the focus back to the text box, so typing works at once without a click.
  EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(main)), FindWidget(main, "txtInput"));
  TypeText(main, "typed");
  EXPECT_EQ(main_window->Text("txtInput"), "typed");
  RequestClose(main);
  EXPECT_EQ(events.closes, 1);
}

TEST_F(FormWindowTest, HandlersMayDestroyTheWindowTheyCameFrom) {
  Show(main_window, frmMainForm());
  GtkWidget* about = Show(tool_window, frmAboutForm(), main_window.get());
  // Runs from inside the click handler and destroys the very window whose button was clicked.
  events.then = [this] { tool_window.reset(); };
  gtk_button_clicked(GTK_BUTTON(FindWidget(about, "cmdOK")));
  // The window is gone from the toplevel list after its own handler destroyed it.
  EXPECT_EQ(FindToplevel("frmAbout"), nullptr);

  GtkWidget* results = Show(tool_window, frmFinishForm(), main_window.get());
  // The close box also ends in then, so the results window is destroyed from inside its own close
  // handler.
  RequestClose(results);
  EXPECT_EQ(FindToplevel("frmFinish"), nullptr);
  // Only the About click is recorded as a click; the close is counted in closes.
  EXPECT_EQ(events.clicks, std::vector<std::string>{"cmdOK"});
  EXPECT_EQ(events.closes, 1);
}

TEST_F(FormWindowTest, NothingIsDeliveredAfterQuit) {
  GtkWidget* main = Show(main_window, frmMainForm());
  // With Quit requested before Run, Run returns 0 at once instead of waiting for events.
  desktop.Quit();
  EXPECT_EQ(desktop.Run(), 0);
  // Events sent after the loop has ended still reach GTK, but the windows pass none of them on.
  PressKeyAndWait(main, GDK_KEY_Return);
  RequestClose(main);
  EXPECT_TRUE(events.clicks.empty());
  EXPECT_EQ(events.closes, 0);
}

// ---- Labels and links.

TEST_F(FormWindowTest, WrappingLabelKeepsItsBoxAndBreaksLinesWhereTheTextSays) {
  GtkWidget* results = Show(main_window, frmFinishForm());
  GtkWidget* label = FindWidget(results, "lblPRW");
  // The test expects a line to begin after the 74 spaces that follow the first sentence, and
  // another after the CRLF before End.
  const std::string text = "Pruneway scanned this file and removed all non-compatable lines." +
                           std::string(74, ' ') + "If the converted file does not work.\r\nEnd";
  main_window->SetText("lblPRW", text);
  Settle();

  const GdkRectangle box = AllocationIn(label, gtk_widget_get_parent(label));
  // 3015 twips are 201 pixels and 1935 are 129: the label keeps the form's box whatever text it is
  // given.
  EXPECT_EQ(box.width, Pixels(3015));
  EXPECT_EQ(box.height, Pixels(1935));
  PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(label));
  const char* shown = pango_layout_get_text(layout);
  for (const char* line_start : {"If the converted", "End"}) {
    SCOPED_TRACE(line_start);
    int line = 0;
    int x = -1;
    // Turns the byte index of each expected line start into a line and an x offset; x 0 means the
    // text starts its own line.
    pango_layout_index_to_line_x(layout, static_cast<int>(strstr(shown, line_start) - shown), FALSE,
                                 &line, &x);
    EXPECT_EQ(x, 0);
  }
  // Text returns exactly the string that was set, spaces and CRLF included.
  EXPECT_EQ(main_window->Text("lblPRW"), text);
}

// What a screen reader finds: links that are links, followed after their action has returned
// (the screen reader is not kept waiting), and not while the window is disabled.
TEST_F(FormWindowTest, ScreenReadersFollowLinksLater) {
  GtkWidget* about = Show(main_window, frmAboutForm());
  AtkObject* link = gtk_widget_get_accessible(FindWidget(about, "Label1"));
  // The link is exposed with the link role and named by its text.
  EXPECT_EQ(atk_object_get_role(link), ATK_ROLE_LINK);
  EXPECT_EQ(atk_object_get_name(link), main_window->Text("Label1"));
  ASSERT_EQ(atk_action_get_n_actions(ATK_ACTION(link)), 1);
  EXPECT_STREQ(atk_action_get_name(ATK_ACTION(link), 0), "activate");

  // The action reports success at once, yet the click arrives only once the main loop runs, and
  // WaitUntil then sees exactly one.
  ASSERT_TRUE(atk_action_do_action(ATK_ACTION(link), 0));
  EXPECT_TRUE(events.clicks.empty());
  EXPECT_TRUE(WaitUntil([&] { return events.clicks == std::vector<std::string>{"Label1"}; }));

  main_window->SetEnabled(false);
  // While the window is disabled, the action reports failure.
  EXPECT_FALSE(atk_action_do_action(ATK_ACTION(link), 0));
}

TEST_F(FormWindowTest, TextBoxBearsTheNameOfTheLabelBeforeIt) {
  GtkWidget* main = Show(main_window, frmMainForm());
  AtkObject* text_box = gtk_widget_get_accessible(FindWidget(main, "txtInput"));
  EXPECT_STREQ(atk_object_get_name(text_box), "VB Project Filename:");
  // The relation set is taken with a reference and released at the end; the relation and its
  // target array belong to it.
  AtkRelationSet* relations = atk_object_ref_relation_set(text_box);
  AtkRelation* labelled_by =
      atk_relation_set_get_relation_by_type(relations, ATK_RELATION_LABELLED_BY);
  ASSERT_NE(labelled_by, nullptr);
  GPtrArray* labels = atk_relation_get_target(labelled_by);
  // Exactly one labelling widget, and it must be lblInput.
  ASSERT_EQ(labels->len, 1u);
  EXPECT_EQ(g_ptr_array_index(labels, 0), gtk_widget_get_accessible(FindWidget(main, "lblInput")));
  g_object_unref(relations);
}

// What a link looks like on screen: blue text (every pixel that is not background is a shade of
// pure blue, none of a visited link's purple), and an underline across the text, anti-aliased
// over at most two rows.
bool LooksLikeALink(GdkPixbuf* picture, int text_width) {
  // Pixel rows are stride bytes apart, and each pixel holds red, green and blue in that order,
  // followed by alpha when there are four channels.
  const int channels = gdk_pixbuf_get_n_channels(picture);
  const int stride = gdk_pixbuf_get_rowstride(picture);
  const guchar* pixels = gdk_pixbuf_get_pixels(picture);
  const int width = std::min(text_width, gdk_pixbuf_get_width(picture));  // the window may cut it
  const int height = gdk_pixbuf_get_height(picture);
  auto pixel = [&](int x, int y) { return pixels + y * stride + x * channels; };
  // Bluish means blue exceeds red by more than 60.
  auto bluish = [&](int x, int y) { return pixel(x, y)[2] - pixel(x, y)[0] > 60; };

  // The top-left pixel is taken as the background, so the picture must begin with background
  // there.
  const guchar* background = pixel(0, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const guchar* p = pixel(x, y);
      const bool near_background = std::abs(p[0] - background[0]) <= 4 &&
                                   std::abs(p[1] - background[1]) <= 4 &&
                                   std::abs(p[2] - background[2]) <= 4;
      // A pixel that is not background must have red and green within 3 of each other and blue at
      // least equal to red: greys and shades of blue pass, while purple, with red above green,
      // fails.
      if (!near_background && (std::abs(p[0] - p[1]) > 3 || p[2] < p[0])) return false;
    }
  }
  // Looks for two neighbouring rows that together span the text; covered counts the columns that
  // are bluish in either row.
  for (int y = 0; y + 1 < height; ++y) {
    int covered = 0;
    for (int x = 0; x < width; ++x) covered += bluish(x, y) || bluish(x, y + 1);
    // Nine tenths of the columns are needed: for a text width of 200, at least 180 columns must be
    // bluish.
    if (covered * 10 >= width * 9) return true;
  }
  return false;
}

TEST_F(FormWindowTest, LinksAreBlueUnderlinedAndStaySoAfterAClick) {
  GtkWidget* about = Show(main_window, frmAboutForm());
  GtkWidget* link = FindWidget(about, "lblHalvenmoor");
  int text_width = 0;
  // The text's own width limits the check, so padding past the text is not required to look like a
  // link.
  pango_layout_get_pixel_size(gtk_label_get_layout(GTK_LABEL(gtk_bin_get_child(GTK_BIN(link)))),
                              &text_width, nullptr);

  // Snapshot returns a new pixbuf that the test must release.
  GdkPixbuf* before = Snapshot(link);
  ASSERT_NE(before, nullptr);
  EXPECT_TRUE(LooksLikeALink(before, text_width));
  g_object_unref(before);

  // A press alone delivers the click, with no release sent.
  PressPrimaryButton(link);
  EXPECT_EQ(events.clicks, std::vector<std::string>{"lblHalvenmoor"});
  // After the click the link must look the same, not take a visited link's colour.
  GdkPixbuf* after = Snapshot(link);
  EXPECT_TRUE(LooksLikeALink(after, text_width));
  g_object_unref(after);
}

}  // namespace
}  // namespace pruneway::testing
