// The dock background copied from its kept picture against the visual style drawing it directly.
#include <gtest/gtest.h>

#include "themed/win/TDIB32.h"
#include "themed/win/TSkinDockBackgroundCache.h"

namespace {

// Where the docks of the program draw it: the tool panel's dock shifted under the panel, the toolbar row
// clipped to a toolbar, to a button, and the first size again after another one was drawn.
TEST(SkinDockBackgroundCache, DrawsWhatTheStyleDrawsAtEverySizeAndPlace) {
    HTHEME rebar = ::OpenThemeData(nullptr, L"REBAR");
    if (!rebar) GTEST_SKIP() << "no visual style is active";
    if (::IsThemeBackgroundPartiallyTransparent(rebar, 0, 0)) {
        ::CloseThemeData(rebar);
        GTEST_SKIP() << "the style's dock background is drawn directly";
    }
    struct TCase {
        RECT Rect, Clip;
    };
    const TCase cases[] = {
        {{-2, -18, 274, 637}, {0, 0, 276, 654}},    {{-2, -18, 274, 637}, {0, 0, 276, 654}},
        {{0, 0, 300, 65}, {8, 2, 290, 25}},         {{0, 0, 300, 65}, {82, 29, 116, 63}},
        {{-2, -18, 274, 637}, {10, 300, 120, 420}},
    };
    TSkinDockBackgroundCache cache;
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "rect " << c.Rect.left << "," << c.Rect.top << " clip " << c.Clip.left << ","
                                        << c.Clip.top);
        TDIB32 direct, kept;
        direct.SetSize(320, 660);
        kept.SetSize(320, 660);
        direct.Fill(0xFF123456u);
        kept.Fill(0xFF123456u);
        ASSERT_TRUE(SUCCEEDED(::DrawThemeBackground(rebar, direct.DC(), 0, 0, &c.Rect, &c.Clip)));
        cache.Draw(rebar, kept.DC(), c.Rect, c.Clip);
        int differing = 0;
        for (int y = 0; y < 660; ++y)
            for (int x = 0; x < 320; ++x) differing += (direct.Row(y)[x] & 0xFFFFFF) != (kept.Row(y)[x] & 0xFFFFFF);
        EXPECT_EQ(differing, 0);
    }
    ::CloseThemeData(rebar);
}

// Of a dock that shows only a strip (here a bitmap narrower than the dock, its origin shifted as a panel's is,
// or mirrored as in a right-to-left window) the strip is drawn on its own, and must come out as the style draws
// it there.
TEST(SkinDockBackgroundCache, DrawsTheShownStripOfAMostlyCoveredDockAsTheStyleDoes) {
    HTHEME rebar = ::OpenThemeData(nullptr, L"REBAR");
    if (!rebar) GTEST_SKIP() << "no visual style is active";
    const RECT rect{-2, -18, 274, 637}, clip{0, 0, 276, 654};
    TSkinDockBackgroundCache cache;
    struct TStrip {
        int Shift;
        DWORD Layout;
    };
    for (const TStrip strip : {TStrip{0, 0}, TStrip{120, 0}, TStrip{236, 0}, TStrip{120, LAYOUT_RTL}}) {
        SCOPED_TRACE(testing::Message() << "strip from x " << strip.Shift << ", layout " << strip.Layout);
        TDIB32 direct, drawn;
        direct.SetSize(40, 660);
        drawn.SetSize(40, 660);
        direct.Fill(0xFF123456u);
        drawn.Fill(0xFF123456u);
        for (TDIB32* dib : {&direct, &drawn}) {
            ::SetLayout(dib->DC(), strip.Layout);
            ::SetWindowOrgEx(dib->DC(), strip.Shift, 0, nullptr);
        }
        ASSERT_TRUE(SUCCEEDED(::DrawThemeBackground(rebar, direct.DC(), 0, 0, &rect, &clip)));
        cache.Draw(rebar, drawn.DC(), rect, clip);
        int differing = 0;
        for (int y = 0; y < 660; ++y)
            for (int x = 0; x < 40; ++x) differing += (direct.Row(y)[x] & 0xFFFFFF) != (drawn.Row(y)[x] & 0xFFFFFF);
        EXPECT_EQ(differing, 0);
    }
    ::CloseThemeData(rebar);
}

}  // namespace
