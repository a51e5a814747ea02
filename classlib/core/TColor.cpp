#include "classlib/core/TColor.h"

namespace {
// The classic Windows scheme, by system colour index.
constexpr std::uint32_t kClassic[] = {
    0xC8C8C8,  // 0 scroll bar
    0x000000,  // 1 background
    0x6A240A,  // 2 active caption
    0x808080,  // 3 inactive caption
    0xC8D0D4,  // 4 menu
    0xFFFFFF,  // 5 window
    0x000000,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0xFFFFFF,  // 9 caption text
    0xC8D0D4,  // 10 active border
    0xC8D0D4,  // 11 inactive border
    0x808080,  // 12 app workspace
    0x6A240A,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xC8D0D4,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xC8D0D4,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x404040,  // 21 3D dark shadow
    0xC8D0D4,  // 22 3D light
    0x000000,  // 23 info text
    0xE1FFFF,  // 24 info background
    0xB5B5B5,  // 25 (unused index)
    0x800000,  // 26 hot light
    0xF0CAA6,  // 27 gradient active caption
    0xC0C0C0,  // 28 gradient inactive caption
    0x6A240A,  // 29 menu highlight
    0xC8D0D4,  // 30 menu bar
};

TSysColorLookup g_lookup = &DefaultSysColor;
}  // namespace

std::uint32_t DefaultSysColor(int index) {
    if (index < 0 || index >= static_cast<int>(sizeof(kClassic) / sizeof(kClassic[0]))) return 0;
    return kClassic[index];
}

void SetSysColorLookup(TSysColorLookup lookup) { g_lookup = lookup ? lookup : &DefaultSysColor; }

std::int32_t ColorToRGB(TColor color) {
    if (color < 0) return static_cast<std::int32_t>(g_lookup(color & 0xFF) & 0x00FFFFFF);
    return color;
}
