// The program's command line.
#pragma once
#include <string>
#include <vector>

namespace kelvo {

// The arguments after the program's own name, in full Unicode.
std::vector<std::u16string> CommandLineArguments();

}  // namespace kelvo
