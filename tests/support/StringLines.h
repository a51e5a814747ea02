// The lines of a string list as plain strings, so that a test compares a whole list in one check.
#pragma once
#include <string>
#include <vector>

#include "classlib/core/TStrings.h"
#include "classlib/core/TWideStrings.h"

namespace testsupport {

inline std::vector<std::string> LinesOf(const TStrings& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
    return lines;
}

inline std::vector<WideString> LinesOf(const TWideStrings& list) {
    std::vector<WideString> lines;
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
    return lines;
}

}  // namespace testsupport
