// The program's English texts, the base language's wording of every text id. They are written once, in
// main/Languages/English.ini, which the build also puts into the program: a text that no language file gives
// (no Languages folder, an id missing from every file) is still the English one.
#pragma once
#include <cstdint>
#include <string_view>

#include "classlib/core/Types.h"

// English.ini as the program carries it, byte for byte.
std::string_view KelvoEnglishFile();
// The English text of the id; empty when English.ini has none.
WideString KelvoEnglishText(std::int32_t id);
