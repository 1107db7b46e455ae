#include "platform/win32/win32_system_path.h"

#include <climits>
#include <utility>
#include <vector>

#include "platform/win32/win32_failure.h"
#include "platform/win32/win32_handle.h"
#include "platform/win32/win32_wide_text.h"

namespace pruneway::win32 {
namespace {

constexpr std::wstring_view kLong = L"\\\\?\\";
constexpr std::wstring_view kLongUnc = L"\\\\?\\UNC\\";
constexpr std::wstring_view kDevice = L"\\\\.\\";

// Calls `fill(buffer, size)`, which returns the length written, or the size needed (its NUL
// included) when the buffer is too small, or 0 on failure, until the text fits.
template <typename Fill>
std::optional<std::wstring> GrowingText(Fill fill) {
  std::wstring text(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = fill(text.data(), static_cast<DWORD>(text.size()));
    if (length == 0) return std::nullopt;
    if (length < text.size()) {
      text.resize(length);
      return text;
    }
    text.resize(length);
  }
}

// Whether `path`, not followed if it is a link, is the file open as `file`.
bool SameFile(HANDLE file, const std::wstring& path) {
  const Handle other(::CreateFileW(
      path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION first{};
  BY_HANDLE_FILE_INFORMATION second{};
  return other.valid() && ::GetFileInformationByHandle(file, &first) &&
         ::GetFileInformationByHandle(other.get(), &second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

}  // namespace

std::optional<std::wstring> FullPath(std::string_view path) {
  const std::wstring wide = WideText(path);
  return GrowingText([&](wchar_t* buffer, DWORD size) {
    return ::GetFullPathNameW(wide.c_str(), size, buffer, nullptr);
  });
}

std::wstring LongPathForm(std::wstring_view full) {
  if (full.starts_with(kLong) || full.starts_with(kDevice)) return std::wstring(full);
  if (full.starts_with(L"\\\\")) return std::wstring(kLongUnc) + std::wstring(full.substr(2));
  if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\') {
    return std::wstring(kLong) + std::wstring(full);
  }
  return std::wstring(full);
}

std::wstring SystemPath(std::string_view path) {
  std::wstring wide = WideText(path);
  // Taken as it is: the system itself makes nothing of a "\\?\" path, which a user may type.
  if (std::wstring_view(wide).starts_with(kLong)) return wide;
  const std::optional<std::wstring> full = FullPath(path);
  return full ? LongPathForm(*full) : wide;
}

std::string PathAsWritten(std::wstring_view path) {
  if (path.starts_with(kLongUnc)) return "\\\\" + NarrowText(path.substr(kLongUnc.size()));
  if (path.starts_with(kLong)) return NarrowText(path.substr(kLong.size()));
  return NarrowText(path);
}

std::wstring FinalPathOf(HANDLE file, std::wstring_view opened) {
  std::optional<std::wstring> final = GrowingText([&](wchar_t* buffer, DWORD size) {
    return ::GetFinalPathNameByHandleW(file, buffer, size, FILE_NAME_NORMALIZED);
  });
  if (final) return std::move(*final);
  const DWORD error = ::GetLastError();
  // Wine gives no final path past MAX_PATH characters; the file's name on its volume it does
  // give. Taken on the drive it was opened on, it stands only where it names this same file.
  if (opened.starts_with(kLong) && opened.size() > 6 && opened.substr(5, 2) == L":\\") {
    std::vector<char> buffer(sizeof(FILE_NAME_INFO) + 32768 * sizeof(wchar_t));
    auto* name = reinterpret_cast<FILE_NAME_INFO*>(buffer.data());
    if (::GetFileInformationByHandleEx(file, FileNameInfo, name,
                                       static_cast<DWORD>(buffer.size()))) {
      const std::wstring on_drive =
          std::wstring(opened.substr(0, 6)) +
          std::wstring(name->FileName, name->FileNameLength / sizeof(wchar_t));
      if (SameFile(file, on_drive)) return on_drive;
    }
  }
  throw FailureFromError(error);
}

bool SamePathText(std::wstring_view a, std::wstring_view b) {
  return a.size() <= INT_MAX && b.size() <= INT_MAX &&
         ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace pruneway::win32
