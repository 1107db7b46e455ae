#include "platform/win32/win32_open_file_name.h"

#include <vector>

#include "base/text.h"

namespace pruneway::win32 {
namespace {

constexpr std::int32_t kRecordSize = 76;  // the ANSI record's size on 32-bit Windows
constexpr std::int32_t kFileTitleSize = 260;
constexpr std::size_t kFileTitleBlanks = 256;

// Several files come back as their folder, then each name, each ended by a NUL, the list by a
// second NUL; one file as its full path.
std::vector<std::string> ChosenPaths(const OpenFileName& record) {
  const std::string_view buffer = record.lpstrFile;
  const std::string_view first = BeforeNul(buffer);
  const bool several = (record.Flags & kAllowMultiSelect) != 0 && record.nFileOffset > 0 &&
                       static_cast<std::size_t>(record.nFileOffset) == first.size() + 1;
  if (!several) return {std::string(first)};
  // The folder ends with a backslash only where it is a drive's root.
  const std::string folder(
      !first.empty() && first.back() == '\\' ? first.substr(0, first.size() - 1) : first);
  std::vector<std::string> paths;
  for (std::size_t at = first.size() + 1; at < buffer.size() && buffer[at] != '\0';) {
    const std::string_view name = BeforeNul(buffer.substr(at));
    paths.push_back(folder + '\\' + std::string(name));
    at += name.size() + 1;
  }
  return paths;
}

}  // namespace

OpenFileName OpenFileNameFor(const FileDialogRequest& request) {
  OpenFileName record;
  record.lStructSize = kRecordSize;
  record.hwndOwner = request.owner;
  record.lpstrFilter = request.filter;
  record.nFilterIndex = request.filter_index;
  record.lpstrFile = request.file_name;
  // The dialog may fill all of the declared size plus its NUL.
  if (record.lpstrFile.size() < static_cast<std::size_t>(request.max_file_size) + 1)
    record.lpstrFile.resize(static_cast<std::size_t>(request.max_file_size) + 1, '\0');
  record.nMaxFile = request.max_file_size;
  record.lpstrFileTitle = request.file_title + std::string(kFileTitleBlanks, ' ');
  if (record.lpstrFileTitle.size() < kFileTitleSize + 1)
    record.lpstrFileTitle.resize(kFileTitleSize + 1, '\0');
  record.nMaxFileTitle = kFileTitleSize;
  record.lpstrInitialDir = request.initial_folder;
  record.lpstrTitle = request.title;
  record.Flags = request.flags;
  record.lpstrDefExt = request.default_ext;
  record.lpTemplateName.assign(1, '0');  // not = "0": mingw GCC 12 -O3 warns falsely (-Wrestrict)
  return record;
}

FileDialogAnswer AnswerFrom(const OpenFileName& record) {
  FileDialogAnswer answer;
  answer.path = BeforeNul(record.lpstrFile);
  answer.paths = ChosenPaths(record);
  answer.file_title = BeforeNul(record.lpstrFileTitle);
  answer.extension_offset = record.nFileExtension;
  answer.filter_index = record.nFilterIndex;
  answer.flags = record.Flags;
  return answer;
}

}  // namespace pruneway::win32
