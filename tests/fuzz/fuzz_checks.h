#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pruneway::fuzz {

// What a check found wrong with the program's handling of one input; nothing when all is well.
using Problem = std::optional<std::string>;
using Check = Problem (*)(std::string_view input);

struct Target {
  const char* name;  // also the name of its folders of seeds and regression inputs
  Check check;
};

const std::vector<Target>& Targets();
const Target* FindTarget(std::string_view name);

// The line reader reads a file as the reference splitter does, and the writer writes what it read.
Problem CheckLineReader(std::string_view input);
// A whole conversion leaves exactly what the reference filter makes of the project.
Problem CheckConversion(std::string_view input);
// The command-line text is stripped by the rules, and argv rebuilt into it comes back out.
Problem CheckConvertArgument(std::string_view input);
// clsOpenSave stores and reads back its filter by the rules, also through a confirmed dialog.
Problem CheckFilter(std::string_view input);

}  // namespace pruneway::fuzz
