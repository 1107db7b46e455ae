/*
 * Runs the desktop's file dialogs through a set of properties. Request copies the properties into
 * a FileDialogRequest, and Show passes it to RunFileDialog and writes the answer back into the
 * same fields. As a result, later reads and later dialogs see the answer. The filter is stored
 * NUL-separated with two closing NULs, and it is converted from and to the bar form at its setter
 * and getter.
 */
#include "ui/cls_open_save.h"

#include "base/text.h"
#include "platform/failure.h"

namespace pruneway {
namespace {

// Request compares the trimmed InitDir with this value to tell the dialog whether the folder is
// still the default one.
constexpr const char* kDefaultInitDir = "C:\\";

bool EndsWithTwoNuls(const std::string& text) {
  // The size check also keeps both indexes in range for texts shorter than two characters.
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
  SetInitDir(kDefaultInitDir);
  SetMaxFileSize(260);
  SethWnd(0);
}

void clsOpenSave::SetFilter(std::string vData) {
  for (char& c : vData) {
    // For example, "A|*.a|" becomes "A\0*.a\0"; the first pass then adds one NUL and the second
    // pass finds two. "A|*.a" gets two, and an empty filter becomes "\0\0".
    if (c == '|') c = '\0';
  }
  // Twice, so that a trailing bar counts as the first of the two closing NULs.
  for (int i = 0; i < 2; ++i) {
    if (!EndsWithTwoNuls(vData)) vData.push_back('\0');
  }
  Filter_ = std::move(vData);
}

std::string clsOpenSave::Filter() const {
  std::string text = Filter_;
  for (char& c : text) {
    if (c == '\0') c = '|';
  }
  // At most two trailing bars are dropped, so a stored "A\0*.a\0\0" reads back as "A|*.a", without
  // a trailing bar given to the setter.
  for (int i = 0; i < 2; ++i) {
    if (!text.empty() && text.back() == '|') text.pop_back();
  }
  return text;
}

FileDialogRequest clsOpenSave::Request() const {
  // The dialog gets MaxFileSize + 1 characters to write its path into, NUL included.
  if (static_cast<int>(FileName_.size()) > MaxFileSize_ + 1)
    throw Failure(ErrorNumber::kInvalidArgument);

  FileDialogRequest request;
  request.title = DialogTitle_;
  request.filter = Filter_;
  request.filter_index = FilterIndex_;
  request.file_name = FileName_;
  request.max_file_size = MaxFileSize_;
  request.file_title = FileTitle_;
  request.initial_folder = InitDir_;
  request.initial_folder_is_default = TrimBlanks(InitDir_) == kDefaultInitDir;
  request.default_ext = DefaultExt_;
  request.flags = Flags_;
  request.owner = hWnd_;
  return request;
}

void clsOpenSave::Show(FileDialogKind kind, const char* cancel_marker) {
  const FileDialogRequest request = Request();
  // No answer means the dialog was dismissed: every property stays as it was, except FileName when
  // CancelError is set.
  if (const std::optional<FileDialogAnswer> answer = desktop_.RunFileDialog(kind, request)) {
    Flags_ = answer->flags;
    FileName_ = TrimBlanks(answer->path);
    FileNames_ = answer->paths;
    FileTitle_ = TrimBlanks(answer->file_title);
    // The offset is narrowed to the 16-bit field.
    FileExt_ = static_cast<std::int16_t>(answer->extension_offset);
    Filter_ = std::string(TrimBlanks(Filter_));
    InitDir_ = std::string(TrimBlanks(InitDir_));
    FilterIndex_ = static_cast<std::int16_t>(answer->filter_index);
  } else if (CancelError_) {
    // Callers tell a cancel from a choice by comparing FileName with this marker; without
    // CancelError, FileName keeps its earlier value.
    FileName_ = cancel_marker;
  }
}

void clsOpenSave::ShowOpen() {
  Show(FileDialogKind::kOpen, kOpenCancelled);
}

void clsOpenSave::ShowSave() noexcept {
  try {
    Show(FileDialogKind::kSave, kSaveCancelled);
  } catch (...) {
    // Quietly, as callers of the save dialog expect.
  }
}

}  // namespace pruneway
