// Window rectangles and message points for the toolbar's window code.
#pragma once
#include "classlib/core/Geometry.h"
#include "classlib/win/WinRects.h"
#include "classlib/win/Win32.h"

namespace tb {

// The window's rectangle on the screen, frame included.
inline TRect ScreenRectOf(HWND wnd) {
    RECT r;
    ::GetWindowRect(wnd, &r);
    return FromRECT(r);
}

// The point packed in a mouse message's lParam (signed, as on a second monitor left of the first).
inline TPoint PointOfLParam(LPARAM lParam) {
    return TPoint{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace tb
