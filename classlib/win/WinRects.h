// The one pair of rectangle conversions between the library and the system: the system's RECT of any rectangle
// with Left, Top, Right and Bottom (the library's TRect, the program's own rectangles), and the library's TRect
// of a system RECT.
#pragma once
#include "classlib/core/Geometry.h"
#include "classlib/win/Win32.h"

template <class Rect>
constexpr RECT ToRECT(const Rect& r) {
    return RECT{r.Left, r.Top, r.Right, r.Bottom};
}

constexpr TRect FromRECT(const RECT& r) { return TRect{r.left, r.top, r.right, r.bottom}; }
