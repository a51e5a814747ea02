// The system's stacking of top-level windows, for tests of which window is above which.
#pragma once
#include <windows.h>

#include <cstddef>
#include <vector>

namespace testsupport {

// Whether the windows are stacked in this order, topmost first (others may lie between them).
inline bool StackedInOrder(const std::vector<HWND>& windows) {
    std::size_t next = 0;
    for (HWND w = ::GetTopWindow(nullptr); w && next < windows.size(); w = ::GetWindow(w, GW_HWNDNEXT))
        if (w == windows[next]) ++next;
    return next == windows.size();
}

}  // namespace testsupport
