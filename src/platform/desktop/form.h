#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pruneway {

// Windows are data: a table of controls and a menu tree, measured in twips (1/1440 inch) from
// the top-left corner of the client area. Backends turn twips into pixels by the screen's DPI.

enum class ControlKind { kLabel, kLink, kTextBox, kButton, kCheckBox, kList, kProgressBar };

// Whether a control of this kind takes the keyboard focus: a link is reached by the mouse only,
// a progress bar not at all.
bool TakesFocus(ControlKind kind);

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

struct Font {
  std::string face;  // empty: the window's standard font
  double points = 0;
  bool underline = false;
};

// A column of a list: its heading and its width in twips.
struct ListColumn {
  std::string caption;
  int width = 0;
  // A text too long for the column loses its start rather than its end, as a path keeps its
  // file name in sight.
  bool keeps_end = false;
};

struct ControlDesc {
  std::string name;
  ControlKind kind = ControlKind::kLabel;
  // '&' marks a mnemonic, as in menu captions. A list and a progress bar show none: theirs is
  // the name a screen reader reads for them.
  std::string caption;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool default_button = false;  // Enter presses it
  bool cancel_button = false;   // Esc presses it
  int max_length = 0;           // 0: no limit
  bool wrap = false;            // label text wraps at word boundaries to the width
  bool auto_size = false;       // label takes the size of its text, top-left corner fixed
  Font font;
  Rgb color;                        // text colour of links
  std::vector<ListColumn> columns;  // a list's columns, left to right
};

// A control at its place, with every other setting at its default.
ControlDesc MakeControl(std::string name, ControlKind kind, std::string caption, int left, int top,
                        int width, int height);

struct MenuItem {
  std::string name;
  std::string caption;  // "-" is a separator; '&' marks the mnemonic
  std::vector<MenuItem> items;

  bool IsSeparator() const { return caption == "-"; }
};

enum class WindowStyle {
  kMain,  // fixed single border, no minimize or maximize box, in the task bar, the program's icon
  kTool,  // fixed-size tool window: narrow title bar, close box only, not in the task bar
};

// Where a window appears when it is shown.
enum class StartPosition {
  kPlatformDefault,  // where the platform places new windows
  kCentreOwner,      // centred over its owner, or over the screen while the owner is hidden
};

struct FormDesc {
  std::string name;
  std::string caption;
  WindowStyle style = WindowStyle::kMain;
  StartPosition start_position = StartPosition::kPlatformDefault;
  int client_width = 0;  // twips
  int client_height = 0;
  std::vector<ControlDesc> controls;
  std::vector<MenuItem> menu;
  bool accepts_dropped_files = false;  // files dropped anywhere on the window reach its handler

  const ControlDesc* Find(const std::string& control) const;
  // The control of that name. Throws UnknownName where the form has none.
  const ControlDesc& Control(const std::string& control) const;
  // The label that names a control for screen readers: the label just before a text box in the
  // table, as a dialog's static text names the edit box after it. Null where there is none.
  const ControlDesc* LabelOf(const std::string& control) const;
};

// A control, menu item or handler name that its form does not know: a mistake in the program,
// never the user's, told at once instead of doing nothing.
class UnknownName : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A window's outer rectangle (frame included) on the screen, in pixels.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Where a window of `width` × `height` pixels goes to be centred over its owner's rectangle, or
// over the screen's work area when there is no owner to show: moved back inside the work area
// where it would reach past it.
ScreenRect CentredPlacement(int width, int height, const std::optional<ScreenRect>& owner,
                            const ScreenRect& work_area);

inline constexpr int kTwipsPerInch = 1440;

// A measure in twips as pixels on a screen of `dpi` dots per inch, rounded to the nearest.
int TwipsToPixels(int twips, double dpi);

}  // namespace pruneway
