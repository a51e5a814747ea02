#include "classlib/win/MeasureDC.h"

#include "classlib/core/Exceptions.h"

namespace {

// The thread's DC, made at its first use and deleted when the thread ends.
struct TThreadMeasureDC {
    HDC dc = nullptr;
    ~TThreadMeasureDC() {
        if (dc) ::DeleteDC(dc);
    }
};

HDC ThreadMeasureDC() {
    thread_local TThreadMeasureDC holder;
    if (!holder.dc) holder.dc = ::CreateCompatibleDC(nullptr);
    if (!holder.dc) throw EOutOfResources("Out of system resources");
    return holder.dc;
}

}  // namespace

TMeasureDC::TMeasureDC() : dc_(ThreadMeasureDC()), saved_(::SaveDC(dc_)) {}

TMeasureDC::~TMeasureDC() {
    if (saved_ > 0) ::RestoreDC(dc_, saved_);
}
