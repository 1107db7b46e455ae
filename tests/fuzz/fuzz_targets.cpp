/*
 * Registers the four fuzz targets by the names their seed and regression folders use, and finds
 * one by name.
 */
#include "fuzz/fuzz_checks.h"

namespace pruneway::fuzz {

const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {
      {"line_reader", &CheckLineReader},
      {"conversion", &CheckConversion},
      {"convert_argument", &CheckConvertArgument},
      {"filter", &CheckFilter},
  };
  return targets;
}

const Target* FindTarget(std::string_view name) {
  for (const Target& target : Targets()) {
    if (name == target.name) return &target;
  }
  // Unknown names give null.
  return nullptr;
}

}  // namespace pruneway::fuzz
