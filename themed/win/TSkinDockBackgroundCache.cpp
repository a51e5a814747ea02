#include "themed/win/TSkinDockBackgroundCache.h"

#include <algorithm>
#include <cstdint>

#include "classlib/win/DibSection.h"
#include "classlib/win/MemoryDC.h"

namespace {

// Pictures kept: the docks of one window come in a few sizes (the tool panel's, the toolbars' row).
constexpr std::size_t MaxPictures = 4;
// Larger backgrounds are drawn directly rather than kept (16 MB of memory each at most).
constexpr std::int64_t MaxPicturePixels = std::int64_t(4) << 20;

}  // namespace

HBITMAP TSkinDockBackgroundCache::Picture(HTHEME theme, int width, int height) {
    const auto kept = std::find_if(entries_.begin(), entries_.end(), [&](const TEntry& e) {
        return e.Theme == theme && e.Width == width && e.Height == height;
    });
    if (kept != entries_.end()) {
        std::rotate(kept, kept + 1, entries_.end());
        return entries_.back().Bitmap.Get();
    }
    void* bits = nullptr;
    TGdiHandle<HBITMAP> bitmap = CreateTopDownDibSection(width, height, 32, bits);
    if (!bitmap) return nullptr;
    {
        const TMemoryDC dc(bitmap.Get());
        const RECT whole{0, 0, width, height};
        if (FAILED(::DrawThemeBackground(theme, dc.Get(), 0, 0, &whole, nullptr))) return nullptr;
    }
    if (entries_.size() >= MaxPictures) entries_.erase(entries_.begin());
    entries_.push_back(TEntry{theme, width, height, std::move(bitmap)});
    return entries_.back().Bitmap.Get();
}

void TSkinDockBackgroundCache::Draw(HTHEME theme, HDC dc, const RECT& rect, const RECT& clip) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return;
    RECT visible{};
    if (!::IntersectRect(&visible, &rect, &clip)) return;
    if (std::int64_t(width) * height <= MaxPicturePixels && !::IsThemeBackgroundPartiallyTransparent(theme, 0, 0)) {
        try {
            if (HBITMAP picture = Picture(theme, width, height)) {
                const TMemoryDC source(picture);
                ::BitBlt(dc, visible.left, visible.top, visible.right - visible.left, visible.bottom - visible.top,
                         source.Get(), visible.left - rect.left, visible.top - rect.top, SRCCOPY);
                return;
            }
        } catch (const EOutOfResources&) {
            // No DC to be had for the picture: the style draws the background itself, as without a picture.
        }
    }
    ::DrawThemeBackground(theme, dc, 0, 0, &rect, &clip);
}
