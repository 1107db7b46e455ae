/*
 * Checks clsOpenSave, a file-dialog property holder, against a ScriptedDesktop that records each
 * dialog request and returns a scripted answer. Properties set on the object are copied into a
 * FileDialogRequest when ShowOpen or ShowSave runs. A confirmed answer writes the path, title,
 * extension offset, filter index and flags back. A cancel or an oversized file name leaves them
 * alone, apart from an optional cancel marker. Filters are written with bars and held with NUL
 * separators and a double NUL at the end.
 */
#include "ui/cls_open_save.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "support/case_name.h"
#include "support/scripted_desktop.h"

namespace pruneway::testing {
namespace {

using namespace std::string_literals;

TEST(clsOpenSave, StartsWithItsDefaults) {
  ScriptedDesktop desktop;
  clsOpenSave dialog(desktop);
  EXPECT_EQ(dialog.Filter(), "All Files (*.*)|*.*");
  // The stored form swaps each bar for a NUL and adds the closing double NUL, so the s-suffixed
  // literal is needed to keep the embedded NULs inside the std::string.
  EXPECT_EQ(dialog.StoredFilter(), "All Files (*.*)\0*.*\0\0"s);
  EXPECT_EQ(dialog.FilterIndex(), 1);
  EXPECT_EQ(dialog.MaxFileSize(), 260);
  EXPECT_EQ(dialog.InitDir(), "C:\\");
  EXPECT_FALSE(dialog.CancelError());
  EXPECT_EQ(dialog.DefaultExt(), "");
  EXPECT_EQ(dialog.DialogTitle(), "");
  EXPECT_EQ(dialog.FileName(), "");
  EXPECT_EQ(dialog.FileTitle(), "");
  EXPECT_EQ(dialog.Flags(), 0);
  EXPECT_EQ(dialog.hWnd(), 0);
  EXPECT_EQ(dialog.FileExt(), 0);
}

// One filter round trip: the text given to SetFilter, the NUL-separated form the dialog receives,
// and what Filter() returns.
struct FilterCase {
  const char* name;
  std::string written;
  std::string stored;
  std::string read;
};

class Filter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filter, IsStoredWithNulsAndReadBackWithBars) {
  ScriptedDesktop desktop;
  clsOpenSave dialog(desktop);
  dialog.SetFilter(GetParam().written);
  EXPECT_EQ(dialog.StoredFilter(), GetParam().stored);
  EXPECT_EQ(dialog.Filter(), GetParam().read);
}

// Trailing bars never add separators: one or two of them end in the same double NUL, and reading
// back drops them, so "A|*.a||" reads as "A|*.a". An empty filter still stores the two closing
// NULs.
INSTANTIATE_TEST_SUITE_P(
    Cases, Filter,
    ::testing::Values(FilterCase{"TrailingBarIsTheFirstNul", "VB Project (*.vbp)|*.vbp*|",
                                 "VB Project (*.vbp)\0*.vbp*\0\0"s, "VB Project (*.vbp)|*.vbp*"},
                      FilterCase{"NoTrailingBar", "Visual Basic Path (*.exe)|*.exe*",
                                 "Visual Basic Path (*.exe)\0*.exe*\0\0"s,
                                 "Visual Basic Path (*.exe)|*.exe*"},
                      FilterCase{"Empty", "", "\0\0"s, ""},
                      FilterCase{"WithoutBars", "All", "All\0\0"s, "All"},
                      FilterCase{"TwoTrailingBars", "A|*.a||", "A\0*.a\0\0"s, "A|*.a"},
                      FilterCase{"SeveralPairs", "A|*.a|B|*.b;*.c", "A\0*.a\0B\0*.b;*.c\0\0"s,
                                 "A|*.a|B|*.b;*.c"}),
    CaseName());

TEST(clsOpenSave, RequestCarriesTheProperties) {
  ScriptedDesktop desktop;
  clsOpenSave dialog(desktop);
  dialog.SetFileName("C:\\Work\\App.vbp");
  dialog.SetFileTitle("App.vbp");
  dialog.SetDialogTitle("Pick");
  dialog.SetDefaultExt("*.vbp");
  dialog.SetFlags(0x1000);
  dialog.SetFilterIndex(2);
  dialog.SethWnd(77);

  const FileDialogRequest request = dialog.Request();

  EXPECT_EQ(request.owner, 77);
  EXPECT_EQ(request.filter, "All Files (*.*)\0*.*\0\0"s);
  EXPECT_EQ(request.filter_index, 2);
  EXPECT_EQ(request.file_name, "C:\\Work\\App.vbp");
  EXPECT_EQ(request.max_file_size, 260);
  EXPECT_EQ(request.file_title, "App.vbp");
  EXPECT_EQ(request.initial_folder, "C:\\");
  // The request marks an InitDir still at its starting value; after SetInitDir, even to another
  // folder, the flag is false.
  EXPECT_TRUE(request.initial_folder_is_default);
  EXPECT_EQ(request.title, "Pick");
  EXPECT_EQ(request.flags, 0x1000);
  EXPECT_EQ(request.default_ext, "*.vbp");

  dialog.SetInitDir("/home/user/work");
  EXPECT_FALSE(dialog.Request().initial_folder_is_default);
}

// What a dialog answers when the user confirms a file.
std::optional<FileDialogAnswer> Confirm(const std::string& path, const std::string& title) {
  // The extension offset is the index just past the last dot: in "C:\W\B.vbp" the dot sits at 6,
  // giving 7, which FileExt reports below. A path with no dot gives npos + 1, which wraps to 0.
  return FileDialogAnswer{.path = path,
                          .paths = {path},
                          .file_title = title,
                          .extension_offset = static_cast<int>(path.rfind('.') + 1),
                          .filter_index = 1,
                          .flags = 0x80000};
}

TEST(clsOpenSave, ConfirmedDialogRefreshesTheProperties) {
  ScriptedDesktop desktop;
  clsOpenSave dialog(desktop);
  // A longer earlier name shows that the answer replaces FileName whole instead of leaving its
  // tail behind.
  dialog.SetFileName("C:\\A much longer previous name.vbp");
  dialog.SetFilter("VB Project (*.vbp)|*.vbp*|");
  dialog.SetFilterIndex(3);
  desktop.OnNextDialog([](FileDialogKind kind, const FileDialogRequest&) {
    EXPECT_EQ(kind, FileDialogKind::kOpen);
    return Confirm("C:\\W\\B.vbp", "B.vbp");
  });

  dialog.ShowOpen();

  EXPECT_EQ(dialog.FileName(), "C:\\W\\B.vbp");
  EXPECT_EQ(dialog.FileTitle(), "B.vbp");
  EXPECT_EQ(dialog.FileExt(), 7);
  // Filter index and flags come from the answer, not from the 3 and 0 held before the dialog.
  EXPECT_EQ(dialog.FilterIndex(), 1);
  EXPECT_EQ(dialog.Flags(), 0x80000);
  // Filter and InitDir are not part of the answer, so they keep what was set.
  EXPECT_EQ(dialog.Filter(), "VB Project (*.vbp)|*.vbp*");
  EXPECT_EQ(dialog.InitDir(), "C:\\");
}

struct CancelCase {
  const char* name;
  bool save;
  bool cancel_error;
  std::string file_name_after;
};

class Cancel : public ::testing::TestWithParam<CancelCase> {};

TEST_P(Cancel, LeavesAMarkerOnlyWhenAskedTo) {
  ScriptedDesktop desktop;
  clsOpenSave dialog(desktop);
  dialog.SetCancelError(GetParam().cancel_error);
  dialog.SetFileName("before.vbp");
  dialog.SetFilterIndex(2);
  // Returning nullopt is how the script cancels the dialog.
  desktop.OnNextDialog([](FileDialogKind, const FileDialogRequest&) { return std::nullopt; });
  if (GetParam().save) {
    dialog.ShowSave();
  } else {
    dialog.ShowOpen();
  }
  EXPECT_EQ(dialog.FileName(), GetParam().file_name_after);
  EXPECT_EQ(dialog.FilterIndex(), 2);
  EXPECT_EQ(dialog.FileTitle(), "");
}

// With CancelError set, the marker written into FileName differs by dialog, CANCEL for open and
// CANCELERROR for save; without it the earlier name survives. FilterIndex is kept either way.
INSTANTIATE_TEST_SUITE_P(Cases, Cancel,
                         ::testing::Values(CancelCase{"OpenQuiet", false, false, "before.vbp"},
                                           CancelCase{"OpenMarked", false, true, "CANCEL"},
                                           CancelCase{"SaveQuiet", true, false, "before.vbp"},
                                           CancelCase{"SaveMarked", true, true, "CANCELERROR"}),
                         CaseName());

// A name longer than the buffer fails before any dialog: ShowOpen passes the failure on,
// ShowSave swallows it; neither changes a property.
TEST(clsOpenSave, NameLongerThanTheBufferFailsBeforeTheDialog) {
  ScriptedDesktop desktop;
  clsOpenSave dialog(desktop);
  dialog.SetCancelError(true);
  // The limit allows MaxFileSize + 1 characters, so with 4 a six-character name fails while the
  // five-character one below fits.
  dialog.SetMaxFileSize(4);
  dialog.SetFileName("123456");
  EXPECT_THROW(dialog.ShowOpen(), Failure);
  dialog.ShowSave();
  EXPECT_EQ(dialog.FileName(), "123456");
  EXPECT_TRUE(desktop.dialog_requests.empty());

  dialog.SetFileName("12345");  // exactly MaxFileSize + 1 characters still fits
  desktop.OnNextDialog([](FileDialogKind, const FileDialogRequest&) { return std::nullopt; });
  dialog.ShowOpen();
  // CancelError is still on from above, so the cancelled open writes its marker.
  EXPECT_EQ(dialog.FileName(), "CANCEL");
}

}  // namespace
}  // namespace pruneway::testing
