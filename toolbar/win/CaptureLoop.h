// The modal loop of a drag or a resize that holds the mouse capture: the dockable window's drag, its floating
// frame's resize and close-button tracking, and the themed panel's docked edge.
#pragma once
#include <functional>

#include "classlib/win/Win32.h"

namespace tb {

// What a left button press (or double-click) inside the loop means; a left release always accepts.
enum class TLeftPress { Cancels, Accepts };
// Whether Esc, pressed or let go, cancels the loop (a drag or a resize) or is one more key (a button's tracking).
enum class TEscape { Cancels, Ignored };

// Takes the mouse capture for capture, and messages while capture holds it and going() holds; on every way out
// the capture is released when capture still holds it. Esc ends the loop cancelled as escape says; other key
// messages go to onKey (when given) and pointer moves to onMove, the left release too before it ends the loop;
// right and middle button messages are swallowed; WM_QUIT is posted again and cancels, as does a failing
// GetMessage; everything else is dispatched. Returns whether the loop ended accepted.
bool RunCaptureLoop(HWND capture, TLeftPress leftPress, TEscape escape, const std::function<bool()>& going,
                    const std::function<void(const MSG&)>& onKey, const std::function<void(const MSG&)>& onMove);

}  // namespace tb
