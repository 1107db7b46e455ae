// The libFuzzer entry point of one target, chosen when it is compiled.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pruneway::fuzz;
  // Looked up once per process; a wrong compiled-in name aborts on the first input.
  static const Target* const target = FindTarget(PRUNEWAY_FUZZ_TARGET);
  if (target == nullptr) {
    std::fprintf(stderr, "no fuzz target named %s\n", PRUNEWAY_FUZZ_TARGET);
    std::abort();
  }
  const Problem problem = target->check({reinterpret_cast<const char*>(data), size});
  // Aborting makes libFuzzer keep the input as a crash, after the report names the target.
  if (problem) {
    std::fprintf(stderr, "%s: %s\n", target->name, problem->c_str());
    std::abort();
  }
  return 0;
}
