// A device context for measuring text, with the screen's resolution, that draws nowhere. Each thread keeps one
// memory DC for it, made at the first use: fetching the screen's DC for every measuring is a trip to the
// windowing system (about 90 us under Wine, where the measuring itself takes one or two), and start-up measures
// several hundred captions. What a scope selects into the DC is undone when the scope ends, so scopes may nest.
//
//   const TMeasureDC measure;
//   ::SelectObject(measure.Get(), font);
//   ::GetTextExtentPoint32W(measure.Get(), text, length, &size);
#pragma once

#include "classlib/win/Win32.h"

class TMeasureDC {
public:
    // EOutOfResources when the thread has no DC and none can be made.
    TMeasureDC();
    ~TMeasureDC();
    TMeasureDC(const TMeasureDC&) = delete;
    TMeasureDC& operator=(const TMeasureDC&) = delete;

    HDC Get() const { return dc_; }

private:
    HDC dc_;
    int saved_;
};
