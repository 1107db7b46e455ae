/*
 * Wraps the Windows open and save dialog in an object whose properties are kept as the dialog's
 * record wants them. The constructor sets the defaults through the setters. BuildRecord copies the
 * properties into an OpenFileName with padded buffers. Show hands that record to the desktop and
 * copies back what the dialog changed. The filter is stored with NULs in place of bars and ends
 * with two NULs, and Filter() turns it back for callers.
 */
#include "platform/cls_open_save.h"

#include "platform/failure.h"
#include "platform/text.h"

namespace pruneway {
namespace {

constexpr std::int32_t kRecordSize = 76;  // the ANSI record's size on 32-bit Windows
constexpr std::int32_t kFileTitleSize = 260;
constexpr std::size_t kFileTitleBlanks = 256;

// Needs at least two characters, so an empty string and a lone NUL both fail.
bool EndsWithTwoNuls(const std::string& text) {
  return text.size() >= 2 && text[text.size() - 1] == '\0' && text[text.size() - 2] == '\0';
}

}  // namespace

clsOpenSave::clsOpenSave(Desktop& desktop) : desktop_(desktop) {
  Class_Initialize();
}

void clsOpenSave::Class_Initialize() {
  SetCancelError(false);
  SetDefaultExt("");
  SetDialogTitle("");
  SetFileName("");
  SetFileTitle("");
  SetFilter("All Files (*.*)|*.*");
  SetFilterIndex(1);
  SetFlags(0);
  SetInitDir("C:\\");
  SetMaxFileSize(260);
  SethWnd(0);
}

// Worked example: "A|*.a" becomes "A\0*.a", and the loop below adds two NULs; "A|*.a|" already
// ends in one NUL, so it gets only one more.
void clsOpenSave::SetFilter(std::string vData) {
  for (char& c : vData) {
    if (c == '|') c = '\0';
  }
  // Twice, so that a trailing bar counts as the first of the two closing NULs.
  for (int i = 0; i < 2; ++i) {
    if (!EndsWithTwoNuls(vData)) vData.push_back('\0');
  }
  Filter_ = std::move(vData);
}

// This is the reverse of SetFilter, so "A\0*.a\0\0" reads back as "A|*.a"; at most two trailing
// bars are dropped.
std::string clsOpenSave::Filter() const {
  std::string text = Filter_;
  for (char& c : text) {
    if (c == '\0') c = '|';
  }
  for (int i = 0; i < 2; ++i) {
    if (!text.empty() && text.back() == '|') text.pop_back();
  }
  return text;
}

OpenFileName clsOpenSave::BuildRecord() const {
  // The file buffer holds MaxFileSize characters plus a closing NUL. With 260 and a 10-character
  // name, padding is 251 and the buffer is 261 long. A name longer than MaxFileSize + 1 makes
  // padding negative, which throws.
  const int padding = MaxFileSize_ - static_cast<int>(FileName_.size()) + 1;
  if (padding < 0) throw Failure(ErrorNumber::kInvalidArgument);

  OpenFileName record;
  record.lStructSize = kRecordSize;
  record.hwndOwner = hWnd_;
  record.lpstrFilter = Filter_;
  record.nFilterIndex = FilterIndex_;
  record.lpstrFile = FileName_ + std::string(static_cast<std::size_t>(padding), '\0');
  record.nMaxFile = MaxFileSize_;
  // With an empty title this gives 256 blanks, and the resize below tops it up with 5 NULs to 261.
  record.lpstrFileTitle = FileTitle_ + std::string(kFileTitleBlanks, ' ');
  // The dialog may fill all of the declared size plus its NUL.
  if (record.lpstrFileTitle.size() < kFileTitleSize + 1)
    record.lpstrFileTitle.resize(kFileTitleSize + 1, '\0');
  record.nMaxFileTitle = kFileTitleSize;
  record.lpstrInitialDir = InitDir_;
  record.lpstrTitle = DialogTitle_;
  record.Flags = Flags_;
  record.lpstrDefExt = DefaultExt_;
  record.lpTemplateName.assign(1, '0');  // not = "0": mingw GCC 12 -O3 warns falsely (-Wrestrict)
  return record;
}

void clsOpenSave::Show(FileDialogKind kind, const char* cancel_marker) {
  OpenFileName record = BuildRecord();
  // Only a result above zero copies values back. The name and title are cut at their first NUL,
  // and the blanks left from the padding are trimmed.
  if (desktop_.RunFileDialog(kind, record) > 0) {
    Flags_ = record.Flags;
    DefaultExt_ = record.lpstrDefExt;
    FileName_ = TrimBlanks(BeforeNul(record.lpstrFile));
    FileTitle_ = TrimBlanks(BeforeNul(record.lpstrFileTitle));
    FileExt_ = record.nFileExtension;
    Filter_ = TrimBlanks(record.lpstrFilter);
    InitDir_ = TrimBlanks(record.lpstrInitialDir);
    FilterIndex_ = static_cast<std::int16_t>(record.nFilterIndex);
  } else if (CancelError_) {
    // When the dialog is cancelled and CancelError is not set, every property keeps its earlier
    // value.
    FileName_ = cancel_marker;
  }
}

void clsOpenSave::ShowOpen() {
  Show(FileDialogKind::kOpen, kOpenCancelled);
}

// Unlike ShowOpen, this also swallows the invalid-argument Failure from BuildRecord, so an
// oversized FileName fails silently here.
void clsOpenSave::ShowSave() noexcept {
  try {
    Show(FileDialogKind::kSave, kSaveCancelled);
  } catch (...) {
    // Quietly, as callers of the save dialog expect.
  }
}

}  // namespace pruneway
