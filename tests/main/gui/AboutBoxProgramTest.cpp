// The about box of the whole program, opened from its Help menu item: every label on every tab draws its text
// within the width it measured, read back from the pixels the box drew.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/win/TKelvoAbout.h"
#include "app/win/TKelvoAboutForm.h"
#include "app/win/TKelvoLogoBackground.h"
#include "classlib/core/CodePages.h"
#include "classlib/win/WindowDC.h"
#include "themed/win/TSkinCustomItem.h"
#include "tests/app/gui/DialogTestSupport.h"
#include "tests/main/gui/ProgramTestSupport.h"
#include "tests/support/MessagePump.h"
#include "tests/support/RealInput.h"
#include "tests/support/ScreenPicture.h"
#include "unicode/win/TUniLabel.h"
#include "unicode/win/TUniTabControl.h"

using testsupport::PumpUntil;

namespace {

class AboutBox : public kelvotest::ProgramTest {
protected:
    // Opens the box from its Help menu item, hands it to check, and closes it with Esc.
    void WithAboutBox(const std::function<void(HWND, TKelvoAboutForm&)>& check) {
        auto* about = Find<TKelvoAbout>();
        ASSERT_TRUE(about);
        kelvotest::TWindowDriver driver(L"About", [&](HWND window) {
            auto* box = dynamic_cast<TKelvoAboutForm*>(FindControl(window));
            ASSERT_TRUE(box);
            check(window, *box);
            testsupport::Press(VK_ESCAPE);
        });
        about->AboutMenuItem->Click();
    }
};

void Pump() { Application->ProcessMessages(); }

// Where a label's text left ink on the about box: the last column of its letters, and of its underline (a row
// inked across most of the label), -1 for none. Ink is the label's own colour; the picture has none of it.
struct TInk {
    int LettersRight = -1;
    int UnderlineRight = -1;
};

TInk InkOf(TKelvoAboutForm& box, TUniLabel& label) {
    const COLORREF c = static_cast<COLORREF>(ColorToRGB(label.Font()->Color()));
    const std::uint32_t colour = GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
    const int w = label.Width(), h = label.Height();
    const TWindowDC dc(box.Background->Handle());
    const std::vector<std::uint32_t> pixels = testsupport::CopyPixels(dc.Get(), label.Left(), label.Top(), w, h);
    TInk ink;
    for (int y = 0; y < h; ++y) {
        int count = 0, right = -1;
        for (int x = 0; x < w; ++x)
            if ((pixels[static_cast<std::size_t>(y * w + x)] & 0xFFFFFF) == colour) ++count, right = x;
        if (count > w * 3 / 4)
            ink.UnderlineRight = std::max(ink.UnderlineRight, right);
        else
            ink.LettersRight = std::max(ink.LettersRight, right);
    }
    return ink;
}

}  // namespace

// Wine draws its own Tahoma at 11 pixels from the font's bitmaps, whose steps differ from the measured ones:
// "3.14.0" was cut to "3.14.C" and the links' underlines ran 5 pixels past their text.
TEST_F(AboutBox, EveryLabelShowsItsWholeTextAsWideAsItMeasured) {
    int labelsChecked = 0;
    WithAboutBox([&](HWND window, TKelvoAboutForm& form) {
        TKelvoAboutForm* box = &form;
        const auto pump = Pump;
        ASSERT_TRUE(PumpUntil([&] { return testsupport::ScreenShows(window); }, testsupport::kPumpTimeoutMs, pump));
        testsupport::SaveScreen(testsupport::ArtifactPath("about.bmp"));
        const HWND tabs = box->AboutTabControl->Handle();
        for (int tab = 0; tab < box->AboutTabControl->Tabs()->Count(); ++tab) {
            if (tab > 0) {
                RECT r{};
                ::SendMessageW(tabs, TCM_GETITEMRECT, tab, reinterpret_cast<LPARAM>(&r));
                ::MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&r), 2);
                testsupport::ClickAt(TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
                ASSERT_TRUE(PumpUntil([&] { return box->AboutTabControl->TabIndex() == tab; },
                                      testsupport::kPumpTimeoutMs, pump));
            }
            for (TUniLabel* label : box->Labels) {
                // Word-wrapped and fixed-size labels take the width they are given, not their text's.
                if (!label->Visible() || !label->AutoSize() || label->WordWrap()) continue;
                // Drawn with room to spare, the text still ends within the width it measured.
                const int measured = label->Width();
                label->SetAutoSize(false);
                label->SetWidth(measured + 5);  // short of the next label on the same line
                ::RedrawWindow(box->Background->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                const TInk ink = InkOf(*box, *label);
                label->SetAutoSize(true);
                EXPECT_EQ(label->Width(), measured);
                const std::string name = WideToAnsi(label->Caption());
                EXPECT_LE(ink.LettersRight, measured - 1) << name;
                EXPECT_GE(ink.LettersRight, measured - 4) << name;
                if (label->Font()->Style().Contains(fsUnderline)) {
                    // The underline is as long as the text measured, and no more than two columns past its letters.
                    EXPECT_EQ(ink.UnderlineRight, measured - 1) << name;
                    EXPECT_LE(ink.UnderlineRight - ink.LettersRight, 2) << name;
                }
                ++labelsChecked;
            }
        }
    });
    EXPECT_EQ(labelsChecked, 21);
}

namespace {

// The relative luminance of a colour and the contrast of two, as the web's accessibility guidelines define them.
double Luminance(std::uint32_t rgb) {
    auto channel = [](std::uint32_t c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16 & 0xFF) + 0.7152 * channel(rgb >> 8 & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}
double Contrast(std::uint32_t a, std::uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

// Links were dark blue on a mid-blue ground: every label's colour stands out from the picture just above and
// below it by at least 4.5 to 1, the guidelines' least for text.
TEST_F(AboutBox, EveryTextReadsWellOnThePicture) {
    int labelsChecked = 0;
    WithAboutBox([&](HWND window, TKelvoAboutForm& form) {
        TKelvoAboutForm* box = &form;
        const auto pump = Pump;
        for (int tab = 0; tab < box->AboutTabControl->Tabs()->Count(); ++tab) {
            box->AboutTabControl->SetTabIndex(tab);
            box->AboutTabControl->OnChange(box->AboutTabControl);
            ::RedrawWindow(box->Background->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            const TWindowDC dc(box->Background->Handle());
            for (TUniLabel* label : box->Labels) {
                if (!label->Visible()) continue;
                const COLORREF c = static_cast<COLORREF>(ColorToRGB(label->Font()->Color()));
                const std::uint32_t ink = GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
                double least = 21;
                for (int y : {label->Top() - 1, label->Top() + label->Height()})
                    for (std::uint32_t ground : testsupport::CopyPixels(dc.Get(), label->Left(), y, label->Width(), 1))
                        least = std::min(least, Contrast(ink, ground & 0xFFFFFF));
                EXPECT_GE(least, 4.5) << WideToAnsi(label->Caption()) << " on tab " << tab;
                ++labelsChecked;
            }
        }
        box->AboutTabControl->SetTabIndex(0);
        box->AboutTabControl->OnChange(box->AboutTabControl);
        ASSERT_TRUE(PumpUntil([&] { return testsupport::ScreenShows(window); }, testsupport::kPumpTimeoutMs, pump));
        testsupport::SaveScreen(testsupport::ArtifactPath("about-readable.bmp"));
    });
    EXPECT_GE(labelsChecked, 17);
}
