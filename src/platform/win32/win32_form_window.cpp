/*
 * Builds a top-level window from a FormDesc and turns its messages into calls on state_.gate. The
 * constructor builds the menu, creates the window with this object as its creation parameter, then
 * creates one child window per control, with ids counted from kFirstControlId in the form's order,
 * and lays them out. Layout turns twips into pixels at the window's DPI, sets fonts, places
 * controls, clips labels and sizes the frame; it runs again on WM_DPICHANGED. controls_ stands
 * index for index with form_.controls, which At and OnCommand rely on. Procedure routes each
 * message through OnMessage to Click, Close or a drop delivery.
 */
#include "platform/win32/win32_form_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cmath>
#include <optional>
#include <vector>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_failure.h"
#include "platform/win32/win32_link_accessible.h"
#include "platform/win32/win32_resource_ids.h"
#include "platform/win32/win32_wide_text.h"

namespace pruneway::win32 {
namespace {

// Clear of IDOK and IDCANCEL, which the dialog manager sends for Enter and Esc.
constexpr int kFirstControlId = 100;
// Menu command ids start here: the first leaf item appended gets 1000 and the third gets 1002,
// which OnCommand maps back to menu_items_[2].
constexpr int kFirstMenuId = 1000;

// With no WS_THICKFRAME or WS_MAXIMIZEBOX the user cannot drag the form to another size, so the
// size Layout sets is kept; AdjustForFrame gets this same style to find the outer size.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

// Layout passes the same extended style to AdjustForFrame, since a tool window's caption is a
// different height.
DWORD ExStyleOf(const FormDesc& form) {
  return form.style == WindowStyle::kTool ? WS_EX_TOOLWINDOW : 0;
}

// A link is a STATIC with SS_NOTIFY, whose STN_CLICKED has the same code value as BN_CLICKED, so
// OnCommand's BN_CLICKED test catches link clicks too.
bool Clickable(ControlKind kind) {
  return kind == ControlKind::kButton || kind == ControlKind::kCheckBox ||
         kind == ControlKind::kLink;
}

struct ControlClass {
  const char* name;
  DWORD style;
  DWORD ex_style;
};

// Gives the ANSI class name and styles that CreateControls passes to CreateWindowExA for one
// control.
ControlClass ClassOf(const ControlDesc& control) {
  // Overlapping controls (a label reaching under a text box) each paint only what is theirs.
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  // Labels show their text as it is: '&' is not a mnemonic in an outcome or an address.
  const DWORD label = kChild | SS_NOPREFIX | (control.wrap ? SS_LEFT : SS_LEFTNOWORDWRAP);
  switch (control.kind) {
    case ControlKind::kLabel:
      return {"STATIC", label, 0};
    case ControlKind::kLink:
      return {"STATIC", label | SS_NOTIFY, 0};
    case ControlKind::kTextBox:
      // ES_AUTOHSCROLL lets typed text run on past the box's right edge instead of stopping there.
      return {"EDIT", kChild | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::kButton:
      // BS_DEFPUSHBUTTON only draws the default border; which button Enter presses is answered by
      // DefaultButtonId.
      return {"BUTTON",
              kChild | WS_TABSTOP | (control.default_button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0};
    case ControlKind::kCheckBox:
      return {"BUTTON", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0};
    case ControlKind::kList:
      // Report view, at most one selected row, the selection kept visible without the focus, and
      // headers that do not sort.
      return {
          WC_LISTVIEWA,
          kChild | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
          WS_EX_CLIENTEDGE};
    case ControlKind::kProgressBar:
      return {PROGRESS_CLASSA, kChild, 0};
  }
  // Reached only for a kind value outside the cases above.
  return {"STATIC", label, 0};
}

// Recurses into submenus; names gathers the leaf items' names in the order they are appended, so a
// leaf's id minus kFirstMenuId is its index in names. Any failed append throws.
void AppendItems(HMENU menu, const std::vector<MenuItem>& items, std::vector<std::string>& names) {
  for (const MenuItem& item : items) {
    BOOL appended = FALSE;
    if (item.IsSeparator()) {
      appended = ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    } else if (!item.items.empty()) {
      OwnedMenu submenu(::CreatePopupMenu());
      if (submenu.get() == nullptr) throw LastFailure();
      AppendItems(submenu.get(), item.items, names);
      appended = ::AppendMenuA(menu, MF_POPUP | MF_STRING,
                               reinterpret_cast<UINT_PTR>(submenu.get()), item.caption.c_str());
      // Once attached, the popup belongs to the parent menu, which the system destroys together
      // with it, so the owning wrapper lets go only on success.
      if (appended) submenu.Release();
    } else {
      // The id is taken before the push: with two names already stored, this item gets 1002 and
      // becomes names[2].
      const UINT_PTR id = kFirstMenuId + names.size();
      names.push_back(item.name);
      appended = ::AppendMenuA(menu, MF_STRING, id, item.caption.c_str());
    }
    if (!appended) throw LastFailure();
  }
}

// A font of the given face and size, or the standard font, underlined as asked.
OwnedFont MakeFont(const pruneway::Font& font, UINT dpi) {
  LOGFONTW description = MessageFont(dpi);
  if (!font.face.empty()) {
    // A negative height asks for character height rather than cell height; 9 points at 144 dpi
    // gives 9 * 144 / 72 = 18, so lfHeight is -18.
    description.lfHeight = -static_cast<LONG>(std::lround(font.points * dpi / 72.0));
    description.lfWidth = 0;
    description.lfWeight = FW_NORMAL;
    description.lfItalic = FALSE;
    description.lfCharSet = DEFAULT_CHARSET;
    const std::wstring face = WideText(font.face);
    // LF_FACESIZE counts the terminating null, so a face must have at most LF_FACESIZE - 1 wide
    // characters.
    if (face.size() >= LF_FACESIZE) {
      throw Failure(ErrorNumber::kInvalidArgument, "a font name longer than Windows allows");
    }
    face.copy(description.lfFaceName, face.size());
    description.lfFaceName[face.size()] = L'\0';
  }
  // Set outside the face branch, so a link with no face of its own still gets the standard font
  // underlined.
  description.lfUnderline = font.underline ? TRUE : FALSE;
  OwnedFont made(::CreateFontIndirectW(&description));
  if (made.get() == nullptr) throw LastFailure();
  return made;
}

// Column widths are not set here; Place sets them, because they depend on the DPI.
void AddColumns(HWND list, const std::vector<ListColumn>& columns) {
  // The list view cuts a long text at its end whatever the column asks; a label tip shows it
  // whole under the pointer.
  constexpr DWORD kStyles = LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP;
  ::SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, kStyles, kStyles);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_SUBITEM;
    column.pszText = const_cast<char*>(columns[i].caption.c_str());
    // Column i takes subitem i, the index SetListText uses for that column's text.
    column.iSubItem = static_cast<int>(i);
    if (::SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column)) < 0) {
      throw LastFailure();
    }
  }
}

// Column 0 inserts a new row at item.iItem; any other column sets text on a row already there, so
// a row's column 0 must come first, as SetRows sends them.
void SetListText(HWND list, int row, int column, const std::string& text) {
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text.c_str());
  const UINT message = column == 0 ? LVM_INSERTITEMA : LVM_SETITEMTEXTA;
  // LVM_INSERTITEMA reads the row from the structure and takes 0 in wParam; LVM_SETITEMTEXTA takes
  // the row in wParam.
  const WPARAM at = column == 0 ? 0 : static_cast<WPARAM>(row);
  if (::SendMessageA(list, message, at, reinterpret_cast<LPARAM>(&item)) < 0) throw LastFailure();
}

// The buffer holds the length plus the terminator, then shrinks to what was copied: for "OK" the
// length is 2, the buffer 3, the copy returns 2.
std::string WindowText(HWND window) {
  std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The size a label's text takes in its font, line ends included.
SIZE TextSize(HWND control, HFONT font, const std::string& text) {
  // Measures in the control's own DC with the given font selected, putting the old font back
  // before the DC is released.
  const HDC dc = ::GetDC(control);
  const HGDIOBJ previous = ::SelectObject(dc, font);
  RECT bounds{};
  ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_NOPREFIX | DT_LEFT | DT_EXPANDTABS);
  ::SelectObject(dc, previous);
  ::ReleaseDC(control, dc);
  // With DT_CALCRECT nothing is drawn; without DT_WORDBREAK lines break only at line ends, so the
  // width is the longest line's and the height covers all lines.
  return SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

// Turns edge coordinates into left, top, width and height.
ScreenRect ScreenRectOf(const RECT& rect) {
  return ScreenRect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

ScreenRect FrameOf(HWND window) {
  RECT frame{};
  ::GetWindowRect(window, &frame);
  return ScreenRectOf(frame);
}

// The frame of a window that is on screen: neither hidden nor minimized.
std::optional<ScreenRect> ShownFrame(HWND window) {
  // A hidden or minimized owner gives no frame to centre on.
  if (window == nullptr || !::IsWindowVisible(window) || ::IsIconic(window)) return std::nullopt;
  return FrameOf(window);
}

// The work area of the monitor holding most of the window, or the primary one; if that cannot be
// read, the primary work area from SystemParametersInfo.
ScreenRect WorkAreaNear(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!::GetMonitorInfoA(::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return ScreenRectOf(work);
  }
  return ScreenRectOf(monitor.rcWork);
}

// The files of one WM_DROPFILES, given back to the shell once the message is handled.
class DroppedOnWindow final : public DroppedFiles {
 public:
  // Holds the HDROP from WM_DROPFILES; the destructor gives it back with DragFinish, and copying
  // is deleted so that happens once.
  explicit DroppedOnWindow(HDROP drop) : drop_(drop) {}
  ~DroppedOnWindow() { ::DragFinish(drop_); }
  DroppedOnWindow(const DroppedOnWindow&) = delete;
  DroppedOnWindow& operator=(const DroppedOnWindow&) = delete;

  // Read wide, as the shell holds them: an ANSI read would put '?' for what the code page lacks.
  std::vector<std::string> Paths() const override {
    // An index of 0xFFFFFFFF asks for the number of files rather than a name.
    const UINT count = ::DragQueryFileW(drop_, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::string> paths;
    for (UINT i = 0; i < count; ++i) {
      // The length excludes the terminator, so the buffer takes one more; a copy of any other
      // length than asked means the name was not read whole.
      const UINT length = ::DragQueryFileW(drop_, i, nullptr, 0);
      std::wstring path(length + 1, L'\0');
      if (::DragQueryFileW(drop_, i, path.data(), length + 1) != length) {
        throw Failure(ErrorNumber::kDeviceIo, "a dropped file's name could not be read");
      }
      path.resize(length);
      paths.push_back(NarrowText(path));
    }
    return paths;
  }

 private:
  HDROP drop_;
};

}  // namespace

// Both icons come from the one resource, at the system's large and small sizes; LR_SHARED leaves
// them to the system. COLOR_BTNFACE + 1 is how a class names a system colour as its background
// brush.
WNDCLASSEXA FormClassDescription(HINSTANCE instance) {
  WNDCLASSEXA description{};
  description.cbSize = sizeof description;
  description.lpfnWndProc = FormWindow::Procedure;
  description.hInstance = instance;
  description.hIcon = static_cast<HICON>(::LoadImageA(instance, MAKEINTRESOURCEA(PRUNEWAY_ICON),
                                                      IMAGE_ICON, ::GetSystemMetrics(SM_CXICON),
                                                      ::GetSystemMetrics(SM_CYICON), LR_SHARED));
  description.hIconSm = static_cast<HICON>(
      ::LoadImageA(instance, MAKEINTRESOURCEA(PRUNEWAY_ICON), IMAGE_ICON,
                   ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  description.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  description.lpszClassName = "PrunewayForm";
  return description;
}

// dpi_ starts at the system DPI only until Layout runs with the window's own.
FormWindow::FormWindow(const FormDesc& form, WindowEvents& events, HWND owner, DesktopState& state)
    : form_(form), events_(events), state_(state), dpi_(SystemDpi()) {
  // A menu bar is made only for a form that has menu items; until the window takes it, the wrapper
  // owns it.
  OwnedMenu menu(form.menu.empty() ? nullptr : ::CreateMenu());
  if (!form.menu.empty()) {
    if (menu.get() == nullptr) throw LastFailure();
    AppendItems(menu.get(), form.menu, menu_items_);
  }
  // Procedure adopts the window as soon as it exists, so that a failure from here on
  // destroys it again.
  const HWND created =
      ::CreateWindowExA(ExStyleOf(form), MAKEINTATOM(state.form_class), form.caption.c_str(),
                        kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        owner, menu.get(), state.instance, this);
  if (created == nullptr) throw LastFailure();
  // The created window now owns the menu and destroys it with itself.
  menu.Release();
  if (form.accepts_dropped_files) ::DragAcceptFiles(created, TRUE);
  // Controls are children of the window, so they come after it; Layout needs them to exist, and
  // uses the DPI of the monitor the window is actually on.
  CreateControls();
  Layout(WindowDpi(created));
}

FormWindow::~FormWindow() = default;

void FormWindow::CreateControls() {
  // Reserved in advance, the vector keeps each Control in place while the loop pushes them.
  controls_.reserve(form_.controls.size());
  for (std::size_t i = 0; i < form_.controls.size(); ++i) {
    const ControlDesc& desc = form_.controls[i];
    const ControlClass type = ClassOf(desc);
    // The control id is kFirstControlId + i, so OnCommand finds a control by id minus that base:
    // id 103 is controls_[3].
    const HWND control = ::CreateWindowExA(
        type.ex_style, type.name, desc.caption.c_str(), type.style, 0, 0, 0, 0, hwnd(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + i)), state_.instance,
        nullptr);
    if (control == nullptr) throw LastFailure();
    // Limits typing only: text set by the program is taken whole.
    if (desc.kind == ControlKind::kTextBox && desc.max_length > 0) {
      ::SendMessageA(control, EM_LIMITTEXT, static_cast<WPARAM>(desc.max_length), 0);
    }
    if (desc.kind == ControlKind::kLink) ExposeAsLink(control);
    if (desc.kind == ControlKind::kList || desc.kind == ControlKind::kProgressBar) {
      ExposeWithName(control, WideText(desc.caption));
    }
    if (desc.kind == ControlKind::kList) AddColumns(control, desc.columns);
    // Pushed in the form's order, keeping controls_ index for index with form_.controls.
    controls_.push_back(Control{&desc, control, {}});
  }
}

// Labels lie beneath the controls that take the focus, as a form's drawn labels do: each is cut
// where such a control overlaps it. In the z-order every control keeps its place in the form, so
// that a label just before a text box names it for screen readers, as in a dialog.
void FormWindow::ClipLabels() {
  // A label's region is its own rectangle less every focus-taking control that overlaps it; labels
  // not overlapped get their region removed.
  for (const Control& label : controls_) {
    if (TakesFocus(label.desc->kind)) continue;
    RECT area{};
    ::GetWindowRect(label.hwnd, &area);
    OwnedRegion shown(::CreateRectRgn(0, 0, area.right - area.left, area.bottom - area.top));
    bool overlapped = false;
    for (const Control& other : controls_) {
      RECT covered{};
      RECT other_area{};
      ::GetWindowRect(other.hwnd, &other_area);
      if (!TakesFocus(other.desc->kind) || !::IntersectRect(&covered, &area, &other_area)) continue;
      ::OffsetRect(&covered, -area.left, -area.top);
      // covered, shifted above by the label's top-left, is in the label's own coordinates, as
      // SetWindowRgn takes them: a label at screen (200, 100) overlapped from (250, 100) is cut
      // from (50, 0).
      const OwnedRegion cut(::CreateRectRgnIndirect(&covered));
      ::CombineRgn(shown.get(), shown.get(), cut.get(), RGN_DIFF);
      overlapped = true;
    }
    // After a successful SetWindowRgn the system owns the region, so the wrapper gives it up;
    // passing null clears a clip left from an earlier layout.
    if (::SetWindowRgn(label.hwnd, overlapped ? shown.get() : nullptr, TRUE) && overlapped) {
      shown.Release();
    }
  }
}

void FormWindow::Layout(UINT dpi) {
  dpi_ = dpi;
  // New fonts first, so that no control is left holding a deleted one.
  OwnedFont standard = MakeFont(pruneway::Font{}, dpi);
  // One entry per control, empty where the control uses the standard font.
  std::vector<OwnedFont> own;
  own.reserve(controls_.size());
  for (const Control& control : controls_) {
    const pruneway::Font& font = control.desc->font;
    // A control with neither its own face nor underline gets no font of its own and uses the
    // standard one.
    own.push_back(font.face.empty() && !font.underline ? OwnedFont() : MakeFont(font, dpi));
    const HFONT used = own.back().get() != nullptr ? own.back().get() : standard.get();
    ::SendMessageA(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(used), TRUE);
  }
  // The old fonts are let go only now, after every control has been sent its new one.
  standard_font_ = std::move(standard);
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    controls_[i].font = std::move(own[i]);
    // Placed after its font is stored, since an auto-sized control is measured with FontOf.
    Place(controls_[i]);
  }
  // Clipping runs after every control is placed, since each label's cuts depend on the others'
  // final positions.
  ClipLabels();

  // The client size the form asks for; AdjustForFrame adds caption, border and menu bar to get the
  // outer size.
  const int width = TwipsToPixels(form_.client_width, dpi);
  const int height = TwipsToPixels(form_.client_height, dpi);
  RECT frame{0, 0, width, height};
  AdjustForFrame(frame, kFormStyle, !form_.menu.empty(), ExStyleOf(form_), dpi);
  int outer_width = frame.right - frame.left;
  int outer_height = frame.bottom - frame.top;
  constexpr UINT kResizeOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  ::SetWindowPos(hwnd(), nullptr, 0, 0, outer_width, outer_height, kResizeOnly);
  // A menu bar that wraps onto a second line takes more than the frame allows for.
  RECT client{};
  ::GetClientRect(hwnd(), &client);
  // Grows the frame by what the client area fell short: asked 300 pixels high and given 280, the
  // outer height grows by 20.
  if (client.right != width || client.bottom != height) {
    outer_width += width - client.right;
    outer_height += height - client.bottom;
    ::SetWindowPos(hwnd(), nullptr, 0, 0, outer_width, outer_height, kResizeOnly);
  }
}

// Position and size come from twips at dpi_; an auto-sized control takes the size of its current
// text instead.
void FormWindow::Place(Control& control) {
  const ControlDesc& desc = *control.desc;
  int width = TwipsToPixels(desc.width, dpi_);
  int height = TwipsToPixels(desc.height, dpi_);
  if (desc.auto_size) {
    const SIZE text = TextSize(control.hwnd, FontOf(control), WindowText(control.hwnd));
    width = text.cx;
    height = text.cy;
  }
  ::MoveWindow(control.hwnd, TwipsToPixels(desc.left, dpi_), TwipsToPixels(desc.top, dpi_), width,
               height, TRUE);
  // Only a list has columns; for every other control this loop does nothing.
  for (std::size_t i = 0; i < desc.columns.size(); ++i) {
    ::SendMessageA(control.hwnd, LVM_SETCOLUMNWIDTH, i,
                   MAKELPARAM(TwipsToPixels(desc.columns[i].width, dpi_), 0));
  }
}

// The control's own font when it has one, otherwise the form's standard font.
HFONT FormWindow::FontOf(const Control& control) const {
  return control.font.get() != nullptr ? control.font.get() : standard_font_.get();
}

void FormWindow::SetText(const std::string& control, const std::string& text) {
  Control& target = At(control);
  if (!::SetWindowTextA(target.hwnd, text.c_str())) throw LastFailure();
  // Applies only to text boxes; other controls keep the default start of their text.
  if (target.desc->kind == ControlKind::kTextBox) {
    // A path set by the program shows its end, the file's name, where it is longer than the box.
    const auto end = static_cast<WPARAM>(::GetWindowTextLengthA(target.hwnd));
    ::SendMessageA(target.hwnd, EM_SETSEL, end, static_cast<LPARAM>(end));
    ::SendMessageA(target.hwnd, EM_SCROLLCARET, 0, 0);
  }
  // A resized label needs a new place and new clips, since what overlaps it may have changed.
  if (target.desc->auto_size) {
    Place(target);
    ClipLabels();
  }
}

std::string FormWindow::Text(const std::string& control) const {
  return WindowText(At(control).hwnd);
}

bool FormWindow::IsChecked(const std::string& control) const {
  return ::SendMessageA(At(control).hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// SW_SHOWNA shows the control without activating it.
void FormWindow::SetControlVisible(const std::string& control, bool visible) {
  ::ShowWindow(At(control).hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

// Redraw is off while the rows are rebuilt, and LVM_SETITEMCOUNT makes room for all of them first.
void FormWindow::SetRows(const std::string& control,
                         const std::vector<std::vector<std::string>>& rows) {
  const HWND list = At(control).hwnd;
  ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  ::SendMessageA(list, LVM_SETITEMCOUNT, rows.size(), 0);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t column = 0; column < rows[row].size(); ++column) {
      // Column 0 of each row is sent first, inserting the row the later columns write into.
      SetListText(list, static_cast<int>(row), static_cast<int>(column), rows[row][column]);
    }
  }
  // The first row takes the keyboard's place, unselected, so that the arrows start there.
  if (!rows.empty()) {
    LVITEMA focused{};
    focused.stateMask = LVIS_FOCUSED;
    focused.state = LVIS_FOCUSED;
    ::SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&focused));
  }
  // Fitted before redraw is turned back on; the invalidation then repaints, as WM_SETREDRAW TRUE
  // alone does not.
  FitLastColumn(At(control));
  ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(list, nullptr, TRUE);
}

// The last column is as wide as its longest text, and never narrower than the form has it: the
// list scrolls sideways to a long failure instead of cutting it.
void FormWindow::FitLastColumn(const Control& list) {
  const std::vector<ListColumn>& columns = list.desc->columns;
  if (columns.empty()) return;
  // Index of the last column, which is sized to its content.
  const WPARAM last = columns.size() - 1;
  ::SendMessageA(list.hwnd, LVM_SETCOLUMNWIDTH, last, MAKELPARAM(LVSCW_AUTOSIZE, 0));
  // With a least width of 150 pixels, a content width of 90 becomes 150, and 400 stays 400.
  const int least = TwipsToPixels(columns.back().width, dpi_);
  if (::SendMessageA(list.hwnd, LVM_GETCOLUMNWIDTH, last, 0) < least) {
    ::SendMessageA(list.hwnd, LVM_SETCOLUMNWIDTH, last, MAKELPARAM(least, 0));
  }
}

// Searching from -1 starts at the first row; with single selection there is at most one.
std::optional<std::size_t> FormWindow::SelectedRow(const std::string& control) const {
  const LRESULT row = ::SendMessageA(At(control).hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                     MAKELPARAM(LVNI_SELECTED, 0));
  // LVM_GETNEXTITEM returns -1 when no row is selected.
  if (row < 0) return std::nullopt;
  return static_cast<std::size_t>(row);
}

void FormWindow::SetProgress(const std::string& control, std::size_t done, std::size_t total) {
  const HWND bar = At(control).hwnd;
  // The range is an int: a run of more projects than that is shown in proportion.
  constexpr std::size_t kSteps = 10000;
  // 3 done of 7 gives 3 * 10000 / 7 = 4285; a total of 0 shows an empty bar instead of dividing by
  // zero.
  const std::size_t position = total == 0 ? 0 : done * kSteps / total;
  ::SendMessageA(bar, PBM_SETRANGE32, 0, kSteps);
  ::SendMessageA(bar, PBM_SETPOS, position, 0);
}

// Shows the form, placing it first if it was hidden, and gives the focus to its first control that
// can take it.
void FormWindow::Show() {
  focus_ = nullptr;  // a window shown starts at its first control
  // Only a hidden form is placed, so showing one already on screen does not move it.
  if (!::IsWindowVisible(hwnd())) PlaceOnScreen();
  ::ShowWindow(hwnd(), SW_SHOW);
  Focus();
}

// Only kCentreOwner forms are moved; with no owner, the form's own monitor gives the work area.
void FormWindow::PlaceOnScreen() {
  if (form_.start_position != StartPosition::kCentreOwner) return;
  const HWND owner = ::GetWindow(hwnd(), GW_OWNER);
  const ScreenRect own = FrameOf(hwnd());
  const ScreenRect placed = CentredPlacement(own.width, own.height, ShownFrame(owner),
                                             WorkAreaNear(owner != nullptr ? owner : hwnd()));
  ::SetWindowPos(hwnd(), nullptr, placed.left, placed.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::Hide() {
  ::ShowWindow(hwnd(), SW_HIDE);
}

void FormWindow::SetEnabled(bool enabled) {
  ::EnableWindow(hwnd(), enabled ? TRUE : FALSE);
}

// Raises the window, then focuses the remembered control or the first that can take the focus.
void FormWindow::Focus() {
  ::SetForegroundWindow(hwnd());
  if (const HWND target = FocusTarget()) ::SetFocus(target);
}

// The remembered control while it is still a visible, enabled child; otherwise the first such
// control in the form's order that takes the focus; otherwise the form itself.
HWND FormWindow::FocusTarget() const {
  if (focus_ != nullptr && ::IsChild(hwnd(), focus_) && ::IsWindowVisible(focus_) &&
      ::IsWindowEnabled(focus_)) {
    return focus_;
  }
  for (const Control& control : controls_) {
    if (TakesFocus(control.desc->kind) && ::IsWindowVisible(control.hwnd) &&
        ::IsWindowEnabled(control.hwnd)) {
      return control.hwnd;
    }
  }
  return hwnd();
}

FormWindow::Control& FormWindow::At(const std::string& name) {
  // The controls stand in the form's order.
  return controls_[static_cast<std::size_t>(&form_.Control(name) - form_.controls.data())];
}

// Shares the one lookup; the cast away from const changes nothing.
const FormWindow::Control& FormWindow::At(const std::string& name) const {
  return const_cast<FormWindow*>(this)->At(name);
}

// Null for any window that is not one of the controls, such as a list's header.
const FormWindow::Control* FormWindow::Find(HWND hwnd) const {
  for (const Control& control : controls_) {
    if (control.hwnd == hwnd) return &control;
  }
  return nullptr;
}

// Messages before WM_NCCREATE find no pointer stored and go to DefWindowProcA.
LRESULT CALLBACK FormWindow::Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* created =
        static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams);
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    // Adopting the handle this early means a throw later in the constructor destroys the window.
    created->window_.Adopt(hwnd);
  }
  auto* self = reinterpret_cast<FormWindow*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self == nullptr) return ::DefWindowProcA(hwnd, message, wparam, lparam);
  // WM_NCDESTROY is the last message: the pointer is cleared and window_ forgets the handle, so
  // nothing destroys it twice and later calls find no object.
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    self->window_.Forget();
    return ::DefWindowProcA(hwnd, message, wparam, lparam);
  }
  return self->OnMessage(hwnd, message, wparam, lparam);
}

LRESULT FormWindow::OnMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      return OnCommand(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lparam));
    case WM_CLOSE:
      Close();
      return 0;
    case WM_DROPFILES: {
      const DroppedOnWindow files(reinterpret_cast<HDROP>(wparam));
      // files is destroyed when this case ends, which calls DragFinish after the delivery returns.
      state_.gate.DeliverDrop(events_, ::IsWindowEnabled(hwnd) != FALSE, files);
      return 0;
    }
    // The dialog manager asks this to learn which button Enter presses.
    case DM_GETDEFID:
      return DefaultButtonId();
    // Colours labels and links; the system sends this for read-only and disabled edit boxes too.
    case WM_CTLCOLORSTATIC:
      return OnControlColour(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    // On deactivation the focused child is remembered; on activation the focus goes to
    // FocusTarget.
    case WM_ACTIVATE:
      // As a dialog does: the focus leaves with the window and comes back to the same control.
      if (LOWORD(wparam) == WA_INACTIVE) {
        const HWND focused = ::GetFocus();
        if (focused != nullptr && ::IsChild(hwnd, focused)) focus_ = focused;
      } else if (const HWND target = FocusTarget()) {
        ::SetFocus(target);
      }
      return 0;
    // The new DPI is in the high word; Layout sets the size, and only the position of the
    // suggested rectangle is used.
    case WM_DPICHANGED: {
      Layout(HIWORD(wparam));
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      ::SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    default:
      return ::DefWindowProcA(hwnd, message, wparam, lparam);
  }
}

// Turns Esc, menu choices and clicks into Click calls by name; every command returns 0.
LRESULT FormWindow::OnCommand(int id, int code, HWND control) {
  // Esc clicks the first control in the form's order marked as the cancel button; with none,
  // nothing happens.
  if (id == IDCANCEL) {  // Esc
    for (const Control& c : controls_) {
      if (c.desc->cancel_button) {
        Click(c.desc->name);
        break;
      }
    }
    return 0;
  }
  if (id == IDOK) return 0;  // Enter where no button is the default
  // A menu choice has no control handle and notification code 0; ids outside the leaf items are
  // ignored.
  if (control == nullptr && code == 0) {
    const std::size_t item = static_cast<std::size_t>(id - kFirstMenuId);
    if (id >= kFirstMenuId && item < menu_items_.size()) Click(menu_items_[item]);
    return 0;
  }
  // Id 103 gives index 3; ids below kFirstControlId are rejected by the test below.
  const std::size_t index = static_cast<std::size_t>(id - kFirstControlId);
  if (code == BN_CLICKED && id >= kFirstControlId && index < controls_.size() &&
      Clickable(controls_[index].desc->kind)) {
    Click(controls_[index].desc->name);
  }
  return 0;
}

// Only notices from list controls are acted on; the click carries the list's name.
LRESULT FormWindow::OnNotify(const NMHDR& notice) {
  const Control* from = Find(notice.hwndFrom);
  if (from == nullptr || from->desc->kind != ControlKind::kList) return 0;
  // A double-click on a row, or Enter where the list takes it, opens the row.
  if (notice.code == NM_DBLCLK || notice.code == NM_RETURN) {
    const auto* activated = reinterpret_cast<const NMITEMACTIVATE*>(&notice);
    // A double-click on empty space has iItem -1 and is ignored; NM_RETURN carries no item to
    // test.
    if (notice.code == NM_RETURN || activated->iItem >= 0) Click(from->desc->name);
  }
  return 0;
}

// The focused button if a button has the focus, otherwise the first default button in the form's
// order.
LRESULT FormWindow::DefaultButtonId() const {
  // Enter presses the button that has the focus, otherwise the default button.
  const HWND focused = ::GetFocus();
  const Control* pressed = nullptr;
  for (const Control& control : controls_) {
    if (control.desc->kind != ControlKind::kButton) continue;
    if (control.hwnd == focused) {
      pressed = &control;
      break;
    }
    // Only the first default button counts, and a focused button found later replaces it.
    if (control.desc->default_button && pressed == nullptr) pressed = &control;
  }
  // With no button to press, 0 lets Enter send IDOK, which OnCommand ignores.
  if (pressed == nullptr) return 0;
  return MAKELRESULT(::GetDlgCtrlID(pressed->hwnd), DC_HASDEFID);
}

LRESULT FormWindow::OnControlColour(HDC dc, HWND control) const {
  const Control* found = Find(control);
  ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
  // A link is drawn in its own colour on a transparent background; everything else uses the window
  // text colour.
  if (found != nullptr && found->desc->kind == ControlKind::kLink) {
    const Rgb& colour = found->desc->color;
    ::SetTextColor(dc, RGB(colour.red, colour.green, colour.blue));
    ::SetBkMode(dc, TRANSPARENT);
  } else {
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
  }
  // The brush returned is the system's own colour brush.
  return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
}

// The gate is told whether the form is enabled along with the control's name.
void FormWindow::Click(const std::string& name) {
  state_.gate.DeliverClick(events_, ::IsWindowEnabled(hwnd()) != FALSE, name);
}

// The gate gets WM_CLOSE instead of DefWindowProcA, so pressing the close button does not destroy
// the window by itself.
void FormWindow::Close() {
  state_.gate.DeliverClose(events_, ::IsWindowEnabled(hwnd()) != FALSE);
}

}  // namespace pruneway::win32
