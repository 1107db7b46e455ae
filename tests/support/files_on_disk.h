#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/lines/text_files.h"
#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace pruneway::testing {

// A fresh folder, the system's own file system and text files over it: where a test that reads
// and writes real files starts.
template <class Base = ::testing::Test>
class FilesOnDisk : public Base {
 protected:
  TempFolder folder;
  std::unique_ptr<FileSystem> files = MakeNativeFileSystem();
  TextFiles text{*files};
};

}  // namespace pruneway::testing
