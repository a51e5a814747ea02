// The options of every graphics tool as the user left them, kept in memory in the state file's form and given
// back later: a demonstration sets the options it needs, and the user's come back when it ends or is stopped.
#pragma once
#include "classlib/core/Types.h"

class TKelvoToolOptions {
public:
    // Every tool's SaveOptions, in component order, one after the other.
    static AnsiString Snapshot();

    // Keeps the current snapshot.
    void Keep() {
        kept_ = Snapshot();
        held_ = true;
    }
    bool Held() const { return held_; }
    // The current tool is put aside (as at any change of tool), then each tool reads its options back from the
    // kept snapshot (LoadOptions, in component order) while no tool may edit the image; then nothing is held.
    // Does nothing when nothing is held.
    void GiveBack();

private:
    AnsiString kept_;
    bool held_ = false;
};
