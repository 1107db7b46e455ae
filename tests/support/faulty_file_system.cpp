/*
 * Wraps the machine's file system so tests can count each kind of operation and make one chosen
 * call throw. Inputs and replacements come back inside wrappers that report reads, writes, flushes
 * and commits to Count. Count throws a device I/O Failure at the chosen occurrence; other calls
 * pass straight through. The wrappers hold a reference to their FaultyFileSystem, so it must
 * outlive every file they return.
 */
#include "support/faulty_file_system.h"

#include "platform/failure.h"

namespace pruneway::testing {
namespace {

class FaultyInput final : public InputFile {
 public:
  FaultyInput(FaultyFileSystem& files, std::unique_ptr<InputFile> real)
      : files_(files), real_(std::move(real)) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    // Counting comes first, so an injected failure never reaches the real file.
    files_.Count(FileOperation::kRead);
    return real_->Read(buffer, size);
  }
  void Seek(std::uint64_t offset) override { real_->Seek(offset); }
  const FileStamp& stamp() const override { return real_->stamp(); }
  std::unique_ptr<InputFile> TakeReal() { return std::move(real_); }

 private:
  FaultyFileSystem& files_;
  std::unique_ptr<InputFile> real_;
};

class FaultyReplacement final : public ReplacementFile {
 public:
  FaultyReplacement(FaultyFileSystem& files, std::unique_ptr<ReplacementFile> real)
      : files_(files), real_(std::move(real)) {}
  void Write(const char* data, std::size_t size) override {
    files_.Count(FileOperation::kWrite);
    real_->Write(data, size);
  }
  void Flush() override {
    files_.Count(FileOperation::kFlush);
    real_->Flush();
  }
  void Commit() override {
    // Both hooks get the number of earlier commits. That is calls() before the count rises and
    // calls() minus one after it, so the first commit passes 0 to each.
    if (files_.before_commit) files_.before_commit(files_.calls(FileOperation::kCommit));
    files_.Count(FileOperation::kCommit);
    real_->Commit();
    if (files_.after_commit) files_.after_commit(files_.calls(FileOperation::kCommit) - 1);
  }
  void TakeReplacedInput(std::unique_ptr<InputFile> input) override {
    // A wrapped input is unwrapped before reaching the real replacement, which leaves that
    // FaultyInput empty; any other input passes on unchanged.
    auto* faulty = dynamic_cast<FaultyInput*>(input.get());
    real_->TakeReplacedInput(faulty != nullptr ? faulty->TakeReal() : std::move(input));
  }
  void KeepLateSave() override { real_->KeepLateSave(); }

 private:
  FaultyFileSystem& files_;
  std::unique_ptr<ReplacementFile> real_;
};

}  // namespace

FaultyFileSystem::FaultyFileSystem() : real_(MakeNativeFileSystem()) {}

FaultyFileSystem::~FaultyFileSystem() = default;

void FaultyFileSystem::FailAt(FileOperation operation, int occurrence) {
  failing_ = operation;
  // Counts start at 1, so the default occurrence 0 makes nothing fail; a new call replaces any
  // earlier choice.
  failing_occurrence_ = occurrence;
}

int FaultyFileSystem::calls(FileOperation operation) const {
  const auto it = calls_.find(operation);
  return it == calls_.end() ? 0 : it->second;
}

void FaultyFileSystem::Count(FileOperation operation) {
  // The count rises even on the call that throws, so a failed call still counts as made.
  const int call = ++calls_[operation];
  if (operation == failing_ && call == failing_occurrence_) {
    throw Failure(ErrorNumber::kDeviceIo, "injected");
  }
}

std::unique_ptr<InputFile> FaultyFileSystem::OpenInput(const std::string& path) {
  Count(FileOperation::kOpenInput);
  return std::make_unique<FaultyInput>(*this, real_->OpenInput(path));
}

std::unique_ptr<ReplacementFile> FaultyFileSystem::CreateReplacement(const std::string& target,
                                                                     const ReplaceRules& rules) {
  Count(FileOperation::kCreate);
  return std::make_unique<FaultyReplacement>(*this, real_->CreateReplacement(target, rules));
}

std::string FaultyFileSystem::NameKey(const std::string& path) {
  return real_->NameKey(path);
}

bool FaultyFileSystem::SameFile(const std::string& a, const std::string& b) {
  return real_->SameFile(a, b);
}

void FaultyFileSystem::MakeFolders(const std::string& path) {
  real_->MakeFolders(path);
}

}  // namespace pruneway::testing
