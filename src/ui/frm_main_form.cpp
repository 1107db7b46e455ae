/*
 * Builds the main window's description once and hands every caller the same object: its size, five
 * controls, and File, Edit and Help menus, where Help holds a submenu of web entries. The control
 * and menu names here match the frmMain handlers that carry them, such as cmdConvert_Click and
 * mnuExit_Click.
 */
#include "ui/frm_main.h"

namespace pruneway {

const FormDesc& frmMainForm() {
  // The immediately invoked lambda fills a function-local static, so the description is built on
  // the first call only.
  static const FormDesc form = [] {
    FormDesc f;
    f.name = "frmMain";
    f.caption = "Halvenmoor Pruneway";
    f.style = WindowStyle::kMain;
    f.client_width = 4395;
    f.client_height = 960;
    f.accepts_dropped_files = true;

    ControlDesc input = MakeControl("txtInput", ControlKind::kTextBox, "", 1800, 120, 2175, 285);
    input.max_length = 127;
    ControlDesc convert =
        MakeControl("cmdConvert", ControlKind::kButton, "&Convert", 3480, 480, 855, 375);
    // Convert is the window's default button, the one that Enter presses from the text box.
    convert.default_button = true;
    f.controls = {
        MakeControl("lblInput", ControlKind::kLabel, "VB Project Filename:", 120, 240, 1815, 255),
        input,
        MakeControl("cmdBrowseInput", ControlKind::kButton, "...", 4080, 120, 255, 255),
        MakeControl("chkMakeBackup", ControlKind::kCheckBox, "Make Backup", 120, 600, 1455, 255),
        convert,
    };
    f.menu = {
        {"mnuFile", "&File", {{"mnuExit", "E&xit", {}}}},
        {"mnuEdit",
         "&Edit",
         {
             {"mnuConvert", "&Convert", {}},
             {"mnu5", "-", {}},
             {"mnuFindVB", "Find VB Path", {}},
             {"mnuRepairPRW", "Repair PRW", {}},
         }},
        {"mnuHelp",
         "Help",
         {
             {"mnuAbout", "About", {}},
             {"mnu1", "-", {}},
             {"mnuHalv",
              "Halvenmoor on The Web",
              {
                  {"mnuHalvenmoor", "Halvenmoor Home", {}},
                  {"mnu2", "-", {}},
                  {"mnuPRW", "PRW Home", {}},
                  // The misspelt name is the original's, handler and all.
                  {"mnuSopport", "Support Home", {}},
                  {"mnuEmail", "Email", {}},
              }},
         }},
    };
    return f;
  }();
  return form;
}

}  // namespace pruneway
