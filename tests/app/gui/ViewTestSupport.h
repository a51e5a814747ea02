// What the view tests and the paint benchmark share: a view object that paints a working bitmap (only the
// part the clip shows, then kept from everything painted after it), a bitmap with a pattern whose every
// pixel tells where it lies, and a grab of the display.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/core/KelvoViewPaint.h"
#include "app/core/TKelvoBitmap.h"
#include "app/core/TKelvoViewObject.h"
#include "app/win/TKelvoViewCanvas.h"
#include "classlib/core/ScopeGuard.h"
#include "classlib/win/GdiHandle.h"
#include "classlib/win/WindowDC.h"
#include "tests/support/ScreenPicture.h"

namespace viewtest {

class TImageObject : public TKelvoViewObject {
public:
    explicit TImageObject(TKelvoBitmap& bitmap) : bitmap_(bitmap) {
        SetFlags(KelvoViewVisible | KelvoViewHasBody | KelvoViewStandalone);
        SetBounds(bitmap.GetBounds());
    }
    int paints = 0;
    TKelvoRect lastClip;
    void PaintBody(TKelvoViewCanvas& canvas) override {
        ++paints;
        TKelvoRect dest;
        GetBodyRect(canvas.MapMode(), dest);
        lastClip = canvas.ClipBox();
        const TKelvoVisiblePart part = VisibleImagePart(bitmap_.GetBounds(), dest, lastClip);
        if (!part.Dest.IsEmpty()) bitmap_.Draw(canvas.MemoryDC(), part.Dest, lastClip, part.Source);
        canvas.ExcludeFromClip(dest);
    }

private:
    TKelvoBitmap& bitmap_;
};

// The colour the pattern has at (x, y): blue and green the low bytes of x and y, red their high parts.
inline COLORREF PatternAt(int x, int y) { return RGB(((x >> 8) * 16 + (y >> 8)) & 0xFF, y & 0xFF, x & 0xFF); }

inline void FillPattern(TKelvoLTBitmap& bitmap, int width, int height) {
    bitmap.SetSize(width, height, KelvoFormatBGR24);
    TKelvoPixels& p = bitmap.GetPixels();
    for (int y = 0; y < height; ++y) {
        Byte* row = p.Row(y);
        for (int x = 0; x < width; ++x) {
            const COLORREF c = PatternAt(x, y);
            row[3 * x] = GetBValue(c);
            row[3 * x + 1] = GetGValue(c);
            row[3 * x + 2] = GetRValue(c);
        }
    }
}

inline void FillColour(TKelvoLTBitmap& bitmap, int width, int height, COLORREF c) {
    bitmap.SetSize(width, height, KelvoFormatBGR24);
    TKelvoPixels& p = bitmap.GetPixels();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Byte* px = p.PixelAddress(x, y);
            px[0] = GetBValue(c);
            px[1] = GetGValue(c);
            px[2] = GetRValue(c);
        }
}

// A rectangle of the display as it is now (tests/support/ScreenPicture.h), one COLORREF a pixel; the whole
// display saved as a bitmap file when a path is given.
class TScreenShot {
public:
    TScreenShot(RECT screenRect, const std::string& path = {})
        : width_(screenRect.right - screenRect.left), height_(screenRect.bottom - screenRect.top) {
        const TWindowDC screen;
        pixels_ = testsupport::CopyPixels(screen.Get(), screenRect.left, screenRect.top, width_, height_);
        if (!path.empty()) testsupport::SaveScreen(path);
    }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The colour at a point relative to the grabbed rectangle.
    COLORREF At(int x, int y) const {
        const std::uint32_t v = pixels_[std::size_t(y) * width_ + x];
        return RGB(v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF);
    }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

using testsupport::ArtifactPath;

}  // namespace viewtest
