#include "toolbar/win/CaptureLoop.h"

#include "classlib/core/ScopeGuard.h"

namespace tb {
namespace {

bool IsOtherButtonMessage(UINT m) {
    return m == WM_RBUTTONDOWN || m == WM_RBUTTONUP || m == WM_RBUTTONDBLCLK || m == WM_MBUTTONDOWN ||
           m == WM_MBUTTONUP || m == WM_MBUTTONDBLCLK;
}

}  // namespace

bool RunCaptureLoop(HWND capture, TLeftPress leftPress, TEscape escape, const std::function<bool()>& going,
                    const std::function<void(const MSG&)>& onKey, const std::function<void(const MSG&)>& onMove) {
    ::SetCapture(capture);
    TScopeExit release([capture] {
        if (::GetCapture() == capture) ::ReleaseCapture();
    });
    // 8-bit, like the main pump: keys are read only for Esc and Ctrl, and no character is typed here.
    MSG msg;
    while (going() && ::GetCapture() == capture) {
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (got == -1) return false;
        const UINT m = msg.message;
        if (m >= WM_KEYFIRST && m <= WM_KEYLAST) {
            const bool esc = msg.wParam == VK_ESCAPE && (m == WM_KEYDOWN || m == WM_KEYUP);
            if (esc && escape == TEscape::Cancels) return false;
            if (onKey) onKey(msg);
            continue;
        }
        if (m == WM_MOUSEMOVE) {
            onMove(msg);
            continue;
        }
        if (m == WM_LBUTTONUP) {
            // The release is the last move as well: under load the move that brought the pointer here may not
            // have been seen before the button came up, and the user's drop is where they let go.
            onMove(msg);
            return true;
        }
        if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) return leftPress == TLeftPress::Accepts;
        if (IsOtherButtonMessage(m)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return false;
}

}  // namespace tb
