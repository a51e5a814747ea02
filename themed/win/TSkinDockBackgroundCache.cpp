#include "themed/win/TSkinDockBackgroundCache.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "classlib/win/DibSection.h"
#include "classlib/win/MemoryDC.h"

namespace {

// Pictures kept: the docks of one window come in a few sizes (the tool panel's, the toolbars' row).
constexpr std::size_t MaxPictures = 4;
// Larger backgrounds are drawn directly rather than kept (16 MB of memory each at most).
constexpr std::int64_t MaxPicturePixels = std::int64_t(4) << 20;

std::int64_t Area(const RECT& r) { return std::int64_t(r.right - r.left) * (r.bottom - r.top); }

// The parts of `within` (logical coordinates) that the DC can paint: the rectangles of its visible region, which
// the system gives in screen coordinates. False when the region cannot be had or the DC's coordinates are more
// than a shift of the device's (scaled, transformed or mirrored for right-to-left).
bool VisibleParts(HDC dc, const RECT& within, std::vector<RECT>& parts) {
    if (::GetGraphicsMode(dc) != GM_COMPATIBLE || ::GetMapMode(dc) != MM_TEXT || ::GetLayout(dc) != 0) return false;
    const TGdiHandle<HRGN> region(::CreateRectRgn(0, 0, 0, 0));
    POINT origin{};
    if (!region || ::GetRandomRgn(dc, region.Get(), SYSRGN) != 1 || !::GetDCOrgEx(dc, &origin)) return false;
    POINT logical{0, 0};
    if (!::DPtoLP(dc, &logical, 1)) return false;
    ::OffsetRgn(region.Get(), logical.x - origin.x, logical.y - origin.y);
    const DWORD size = ::GetRegionData(region.Get(), 0, nullptr);
    if (size < sizeof(RGNDATAHEADER)) return false;
    std::vector<std::uint8_t> data(size);
    auto* header = reinterpret_cast<RGNDATA*>(data.data());
    if (::GetRegionData(region.Get(), size, header) != size) return false;
    const auto* rects = reinterpret_cast<const RECT*>(header->Buffer);
    for (DWORD i = 0; i < header->rdh.nCount; ++i) {
        RECT part{};
        if (::IntersectRect(&part, &rects[i], &within)) parts.push_back(part);
    }
    return true;
}

}  // namespace

std::vector<TSkinDockBackgroundCache::TEntry>::iterator TSkinDockBackgroundCache::Find(HTHEME theme, int width,
                                                                                       int height) {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const TEntry& e) { return e.Theme == theme && e.Width == width && e.Height == height; });
}

HBITMAP TSkinDockBackgroundCache::Picture(HTHEME theme, int width, int height) {
    const auto kept = Find(theme, width, height);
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
        // Of a dock mostly covered by its panels and toolbars little is to be painted: that little is drawn
        // directly (the style then stretches only those pixels, to the same values) until enough of the dock shows
        // for its picture to pay.
        std::vector<RECT> parts;
        if (Find(theme, width, height) == entries_.end() && VisibleParts(dc, visible, parts)) {
            std::int64_t shown = 0;
            for (const RECT& part : parts) shown += Area(part);
            if (shown * 4 < Area(rect)) {
                for (const RECT& part : parts) ::DrawThemeBackground(theme, dc, 0, 0, &rect, &part);
                return;
            }
        }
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
