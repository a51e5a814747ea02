// The visual style's dock background, drawn once per size into a bitmap of its own and copied from there
// afterwards. The style stretches its picture over the whole dock pixel by pixel, which costs about 0.1 us a
// pixel under Wine, and every repaint of the window draws it again behind the tool panel and each toolbar.
#pragma once
#include <vector>

#include "classlib/win/GdiHandle.h"
#include "classlib/win/Win32.h"

#include <uxtheme.h>

class TSkinDockBackgroundCache {
public:
    // Draws what DrawThemeBackground(theme, dc, 0, 0, &rect, &clip) draws. A background with transparent
    // parts depends on what lies below it and is drawn directly, as is one too large to keep.
    void Draw(HTHEME theme, HDC dc, const RECT& rect, const RECT& clip);
    // Forgets every picture (the style or the display changed).
    void Clear() { entries_.clear(); }

private:
    struct TEntry {
        HTHEME Theme = nullptr;
        int Width = 0, Height = 0;
        TGdiHandle<HBITMAP> Bitmap;
    };
    std::vector<TEntry>::iterator Find(HTHEME theme, int width, int height);
    // The picture of that size, drawn now when it is not kept yet; null when it cannot be made.
    HBITMAP Picture(HTHEME theme, int width, int height);

    std::vector<TEntry> entries_;  // the most recently drawn last
};
