// The progress meter over a real progress bar: what a render does to it, read back from the bar's window.
#include <windows.h>
#include <commctrl.h>

#include "app/win/TProgressMeter.h"
#include "classlib/win/TCustomForm.h"
#include "classlib/win/TProgressBar.h"
#include "tests/app/gui/KelvoAppTestSupport.h"

using kelvotest::KelvoAppTest;

class ProgressMeter : public KelvoAppTest {};

namespace {
// A clock that each reading moves on by the given seconds.
double gNow = 0;
double gTick = 0;
double Ticking() { return gNow += gTick; }

int gBarPaints = 0;
WNDPROC gBarProc = nullptr;
LRESULT CALLBACK CountPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) ++gBarPaints;
    return ::CallWindowProcW(gBarProc, window, message, wParam, lParam);
}
}  // namespace

TEST_F(ProgressMeter, ARenderFillsTheBarColumnByColumnAndLeavesItEmpty) {
    TObjectPtr<TComponent> owner = MakeObject<TComponent>(nullptr);
    TForm* form = Create<TForm>(owner.get(), NoBuilders);
    auto* bar = Create<TProgressBar>(owner.get());
    bar->SetParent(form);
    bar->SetStep(1);
    TProgressMeter meter(bar);
    // Repaints that take no time: the bar shows every step.
    gTick = 0.0;
    meter.SetClock(&Ticking);

    meter.Start(0);
    EXPECT_EQ(bar->Max(), 0);
    EXPECT_EQ(bar->Position(), 0);

    meter.SetDefaultMax(50);
    meter.Start(0);
    EXPECT_EQ(::SendMessageW(bar->Handle(), PBM_GETRANGE, FALSE, 0), 50);

    meter.Start(3);
    meter.StepIt();
    meter.StepIt();
    EXPECT_EQ(::SendMessageW(bar->Handle(), PBM_GETPOS, 0, 0), 2);
    EXPECT_EQ(::SendMessageW(bar->Handle(), PBM_GETRANGE, FALSE, 0), 3);
    meter.StepIt();
    meter.Start(3);
    EXPECT_EQ(::SendMessageW(bar->Handle(), PBM_GETPOS, 0, 0), 0);
}

// A render of thousands of columns: the meter counts every one, and the bar is repainted as its fill grows, but
// no more than once a pixel, and less often when painting takes long, so that painting never takes more than its
// share of the time.
TEST_F(ProgressMeter, PaintsTheBarAsItFillsWithinItsShareOfTheTime) {
    TObjectPtr<TComponent> owner = MakeObject<TComponent>(nullptr);
    TForm* form = Create<TForm>(owner.get(), NoBuilders);
    auto* bar = Create<TProgressBar>(owner.get());
    bar->SetParent(form);
    bar->SetBounds(0, 0, 200, 16);
    bar->SetStep(1);
    form->Show();
    TProgressMeter meter(bar);
    meter.SetClock(&Ticking);
    const int width = bar->ClientWidth();
    ASSERT_GT(width, 100);
    gBarProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(bar->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountPaints)));

    // Repaints that take no time: every pixel of fill shows.
    gTick = 0.0;
    gBarPaints = 0;
    meter.Start(6000);
    for (int column = 0; column < 6000; ++column) meter.StepIt();
    EXPECT_EQ(meter.Position(), 6000);
    EXPECT_EQ(bar->Position(), 6000);
    EXPECT_GE(gBarPaints, width / 2);
    EXPECT_LE(gBarPaints, width + 1);

    // A repaint that takes as long as the work between two pixels of fill (the clock is read once at every pixel
    // of fill and once after a repaint): about one pixel in 20 shows.
    gTick = 1.0;
    gBarPaints = 0;
    meter.Start(6000);
    for (int column = 0; column < 6000; ++column) meter.StepIt();
    ::SetWindowLongPtrW(bar->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gBarProc));
    EXPECT_EQ(meter.Position(), 6000);
    const int share = int(width * TProgressMeter::PaintShare);
    EXPECT_GE(gBarPaints, share / 2);
    EXPECT_LE(gBarPaints, share + 2);
    EXPECT_GT(bar->Position(), 6000 - 6000 / share * 2) << "the bar shows where the render is";
}
