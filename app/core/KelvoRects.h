// The program's rectangles and the class library's: the same four edges, so each converts to the other as it
// stands. (The program keeps its own type for its 64-bit width and height.)
#pragma once
#include "app/core/KelvoGeometry.h"
#include "classlib/core/Geometry.h"

inline TRect ToTRect(const TKelvoRect& r) { return TRect{r.Left, r.Top, r.Right, r.Bottom}; }
inline TKelvoRect ToKelvoRect(const TRect& r) { return TKelvoRect{r.Left, r.Top, r.Right, r.Bottom}; }
