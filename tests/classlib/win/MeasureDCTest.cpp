// The measuring DC measures as the screen does, and leaves it as it found it for the next scope.
#include <gtest/gtest.h>

#include "classlib/win/MeasureDC.h"
#include "classlib/win/WindowDC.h"

namespace {

TEST(MeasureDC, MeasuresAsTheScreenAndUndoesEachScopesSelections) {
    LOGFONTW log{};
    log.lfHeight = -24;
    ::lstrcpyW(log.lfFaceName, L"Tahoma");
    const HFONT big = ::CreateFontIndirectW(&log);
    ASSERT_NE(big, nullptr);
    const wchar_t text[] = L"Perspective";
    SIZE onScreen{}, measured{}, afterwards{}, plain{};
    {
        const TWindowDC screen;
        ::SelectObject(screen.Get(), big);
        ::GetTextExtentPoint32W(screen.Get(), text, 11, &onScreen);
        ::SelectObject(screen.Get(), ::GetStockObject(SYSTEM_FONT));
    }
    {
        const TMeasureDC outer;
        ::GetTextExtentPoint32W(outer.Get(), text, 11, &plain);
        {
            const TMeasureDC inner;
            EXPECT_EQ(inner.Get(), outer.Get());
            ::SelectObject(inner.Get(), big);
            ::GetTextExtentPoint32W(inner.Get(), text, 11, &measured);
        }
        // The inner scope's font is gone again, so it can be deleted.
        ::GetTextExtentPoint32W(outer.Get(), text, 11, &afterwards);
        EXPECT_NE(::GetCurrentObject(outer.Get(), OBJ_FONT), big);
    }
    EXPECT_TRUE(::DeleteObject(big));
    EXPECT_EQ(measured.cx, onScreen.cx);
    EXPECT_EQ(measured.cy, onScreen.cy);
    EXPECT_EQ(afterwards.cx, plain.cx);
    EXPECT_LT(plain.cx, measured.cx);
}

}  // namespace
