#include "app/win/TProgressMeter.h"

#include <chrono>
#include <limits>

#include "classlib/win/TProgressBar.h"
#include "themed/win/TSkinStatusBar.h"

namespace {
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

TProgressMeter::TProgressMeter(TProgressBar* bar) : bar_(bar), clock_(&SteadySeconds) {}

void TProgressMeter::SetClock(TClock clock) { clock_ = clock != nullptr ? clock : &SteadySeconds; }

void TProgressMeter::Start(std::int32_t max) {
    bar_->SetMax(max == 0 ? defaultMax_ : max);
    bar_->SetPosition(0);
    position_ = 0;
    step_ = bar_->Step();
    min_ = bar_->Min();
    max_ = bar_->Max();
    width_ = bar_->HandleAllocated() ? bar_->ClientWidth() : 0;
    seenWidth_ = FilledWidth(position_);
    nextPaint_ = -std::numeric_limits<double>::infinity();
}

void TProgressMeter::StepIt() {
    // A render steps once per column, thousands of times, and the system's bar paints itself at every position it
    // is given, which under Wine costs far more than the render's work for the column. So the bar hears of the
    // position only when that changes what it draws, and then only as often as its repaints leave most of the
    // time to the render.
    position_ = TProgressBar::SteppedPosition(position_, step_, min_, max_);
    if (width_ <= 0) {
        bar_->SetPosition(position_);
        return;
    }
    const std::int64_t filled = FilledWidth(position_);
    if (filled == seenWidth_) return;
    seenWidth_ = filled;
    const double start = clock_();
    if (start < nextPaint_) return;
    bar_->SetPosition(position_);
    if (bar_->HandleAllocated()) ::UpdateWindow(bar_->Handle());
    const double end = clock_();
    nextPaint_ = end + (end - start) * (1.0 / PaintShare - 1.0);
}

std::int64_t TProgressMeter::FilledWidth(std::int32_t position) const {
    const std::int64_t range = std::int64_t{max_} - min_;
    if (range <= 0) return 0;
    return (std::int64_t{position} - min_) * width_ / range;
}

TProgressBar* AddStatusProgressBar(TSkinCustomStatusBar* statusBar) {
    auto* bar = Create<TProgressBar>(statusBar);
    bar->SetStep(1);
    bar->SetParent(statusBar);
    TSkinStatusPanels* panels = statusBar->Panels();
    panels->Items(panels->Count() - 1)->SetSize(200);
    return bar;
}
