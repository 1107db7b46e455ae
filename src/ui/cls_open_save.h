#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/desktop/file_dialog.h"

namespace pruneway {

// The file-open and file-save dialogs behind a set of properties. A caller sets the properties
// that matter, calls ShowOpen or ShowSave, then reads the outcome from the same properties. The
// fields persist between calls, so what one dialog writes back goes into the next.
class clsOpenSave {
 public:
  explicit clsOpenSave(Desktop& desktop);

  void SetFileExt(std::int16_t vData) { FileExt_ = vData; }
  std::int16_t FileExt() const { return FileExt_; }
  void SethWnd(std::int32_t vData) { hWnd_ = vData; }
  std::int32_t hWnd() const { return hWnd_; }

  // Swallows every failure: a caller learns nothing of them.
  void ShowSave() noexcept;
  // Passes failures in building the record (such as a FileName longer than MaxFileSize + 1)
  // to its caller, before any dialog is shown or any property changes.
  void ShowOpen();

  void SetMaxFileSize(std::int16_t vData) { MaxFileSize_ = vData; }
  std::int16_t MaxFileSize() const { return MaxFileSize_; }
  void SetInitDir(std::string vData) { InitDir_ = std::move(vData); }
  const std::string& InitDir() const { return InitDir_; }
  void SetFlags(std::int32_t vData) { Flags_ = vData; }
  std::int32_t Flags() const { return Flags_; }
  // Bars separate descriptions and patterns; the stored form uses NULs and ends with two.
  void SetFilter(std::string vData);
  std::string Filter() const;
  void SetFilterIndex(std::int16_t vData) { FilterIndex_ = vData; }
  std::int16_t FilterIndex() const { return FilterIndex_; }
  void SetFileTitle(std::string vData) { FileTitle_ = std::move(vData); }
  const std::string& FileTitle() const { return FileTitle_; }
  void SetFileName(std::string vData) { FileName_ = std::move(vData); }
  const std::string& FileName() const { return FileName_; }
  // Every file of the last confirmed choice, in full; several where Flags allowed several.
  const std::vector<std::string>& FileNames() const { return FileNames_; }
  void SetDialogTitle(std::string vData) { DialogTitle_ = std::move(vData); }
  const std::string& DialogTitle() const { return DialogTitle_; }
  void SetDefaultExt(std::string vData) { DefaultExt_ = std::move(vData); }
  const std::string& DefaultExt() const { return DefaultExt_; }
  void SetCancelError(bool vData) { CancelError_ = vData; }
  bool CancelError() const { return CancelError_; }

  // The filter as stored, NUL-separated.
  const std::string& StoredFilter() const { return Filter_; }
  // What a dialog is asked, built from the current properties. Throws Failure.
  FileDialogRequest Request() const;

  static constexpr const char* kOpenCancelled = "CANCEL";
  static constexpr const char* kSaveCancelled = "CANCELERROR";

 private:
  void Class_Initialize();
  void Show(FileDialogKind kind, const char* cancel_marker);

  Desktop& desktop_;
  bool CancelError_ = false;
  std::string DefaultExt_;
  std::string DialogTitle_;
  std::string FileName_;
  std::vector<std::string> FileNames_;
  std::string FileTitle_;
  std::int16_t FilterIndex_ = 0;
  std::string Filter_;
  std::int32_t Flags_ = 0;
  std::string InitDir_;
  std::int16_t MaxFileSize_ = 0;
  std::int32_t hWnd_ = 0;
  std::int16_t FileExt_ = 0;
};

}  // namespace pruneway
