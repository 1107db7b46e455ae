// Replays every seed and every input that once broke a fuzz target through the target's checks,
// so that what the fuzzers found stays fixed without a fuzzer.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/fuzz_checks.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace pruneway::fuzz {

void PrintTo(const Target& target, std::ostream* out) {
  *out << target.name;
}

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Inputs(const Target& target) {
  std::vector<fs::path> inputs;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path folder = fs::path(PRUNEWAY_FUZZ_DIR) / kind / target.name;
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) inputs.push_back(entry.path());
  }
  return inputs;
}

class Replay : public ::testing::TestWithParam<Target> {};

TEST_P(Replay, SeedsAndRegressionsPass) {
  const std::vector<fs::path> inputs = Inputs(GetParam());
  EXPECT_FALSE(inputs.empty()) << "no seeds for " << GetParam().name;
  for (const fs::path& input : inputs) {
    const Problem problem = GetParam().check(testing::ReadBytes(input.string()));
    EXPECT_FALSE(problem) << input << ": " << *problem;
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, Replay, ::testing::ValuesIn(Targets()), testing::CaseName());

}  // namespace
}  // namespace pruneway::fuzz
