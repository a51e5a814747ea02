// The progress of the long renders of the correction tools, shown in a progress bar that sits in the last panel
// of the main window's status bar. The renders run on the user-interface thread, which pumps no messages
// meanwhile; the meter repaints the bar itself, or nothing would show until the render ended.
#pragma once
#include <cstdint>

#include "classlib/core/TObject.h"

class TProgressBar;
class TSkinCustomStatusBar;

class TProgressMeter : public TObject {
    CLASSLIB_CLASS(TProgressMeter, TObject)

public:
    // Seconds on a clock that never goes back.
    using TClock = double (*)();

    // The bar stays its owner's.
    explicit TProgressMeter(TProgressBar* bar);

    // Maximum max (the default maximum when max is 0), position 0.
    void Start(std::int32_t max);
    // One step of the bar's step. When the step widens the bar's filled part and the last repaint is long enough
    // ago (see PaintShare), the bar is given the new position and repainted.
    void StepIt();
    // The meter's position; the bar shows it as of its last repaint.
    std::int32_t Position() const { return position_; }

    std::int32_t DefaultMax() const { return defaultMax_; }
    void SetDefaultMax(std::int32_t value) { defaultMax_ = value; }
    TProgressBar* Bar() const { return bar_; }
    // The clock the repaints are paced by; nullptr: the system's steady clock (as at creation).
    void SetClock(TClock clock);

    // At most this share of the time from one repaint to the next is spent repainting: a bar that takes long to
    // paint (under Wine about 2 ms) is repainted less often, one that paints quickly as often as its fill grows.
    static constexpr double PaintShare = 0.05;

private:
    std::int64_t FilledWidth(std::int32_t position) const;

    TProgressBar* bar_;
    TClock clock_;
    std::int32_t position_ = 0;
    std::int32_t defaultMax_ = 0;
    // Taken at Start.
    std::int32_t step_ = 1;
    std::int32_t min_ = 0;
    std::int32_t max_ = 0;
    int width_ = 0;
    // The filled width at the last step, and when the bar may be repainted next.
    std::int64_t seenWidth_ = 0;
    double nextPaint_ = 0;
};

// A progress bar with step 1 put into the status bar, where it becomes the last panel, 200 pixels wide. The
// status bar owns the bar.
TProgressBar* AddStatusProgressBar(TSkinCustomStatusBar* statusBar);
