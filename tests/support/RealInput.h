// Real keyboard and pointer input for window tests: SendInput, so that keys and clicks take the system's own
// path (focus, capture, the menu keys) to whatever window is there, exactly as a user's would. Input goes into
// the queue at once; a test then waits for the state it brings (tests/support/MessagePump.h).
#pragma once
#include <windows.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "classlib/core/Geometry.h"
#include "tests/support/MessagePump.h"

namespace testsupport {

// A key going down or up, for SendKey or for a sequence sent at once.
inline INPUT KeyInput(WORD vk, bool up = false) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(vk, 0));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}
inline void SendKey(WORD vk, bool up = false) {
    INPUT input = KeyInput(vk, up);
    ::SendInput(1, &input, sizeof(input));
}
inline void Press(WORD vk) {
    SendKey(vk);
    SendKey(vk, true);
}
inline void PressWith(WORD modifier, WORD vk) {
    SendKey(modifier);
    Press(vk);
    SendKey(modifier, true);
}
// A key stroke that types the UTF-16 unit, whatever the keyboard layout.
inline void TypeUnicode(wchar_t unit) {
    INPUT keys[2] = {};
    for (INPUT& key : keys) {
        key.type = INPUT_KEYBOARD;
        key.ki.wScan = static_cast<WORD>(unit);
        key.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    ::SendInput(2, keys, sizeof(INPUT));
}

// A pointer move to the screen point, in the absolute units SendInput takes; extraFlags adds a button's change
// at that point (MOUSEEVENTF_LEFTDOWN, ...).
inline INPUT PointerMove(TPoint p, DWORD extraFlags = 0) {
    INPUT input{};
    const int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((p.X * 65535 + cx / 2) / (cx - 1));
    input.mi.dy = static_cast<LONG>((p.Y * 65535 + cy / 2) / (cy - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | extraFlags;
    return input;
}
// The pointer to the point, with the button change of extraFlags there.
inline void SendPointer(TPoint p, DWORD extraFlags = 0) {
    INPUT input = PointerMove(p, extraFlags);
    ::SendInput(1, &input, sizeof(INPUT));
}
inline void MoveTo(TPoint p) {
    ::SetCursorPos(p.X, p.Y);
    SendPointer(p);
}
inline void ClickAt(TPoint p) {
    ::SetCursorPos(p.X, p.Y);
    INPUT input[3]{};
    input[0] = PointerMove(p);
    input[1].type = input[2].type = INPUT_MOUSE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(3, input, sizeof(INPUT));
}

// Waits until the thread of the window has gone round its message loop twice, from another thread: input
// queued before the call has then been taken and handled, or the loop its handling started is running.
inline bool WaitUntilHandled(HWND window, DWORD timeoutMs = kPumpTimeoutMs) {
    DWORD_PTR result = 0;
    for (int round = 0; round < 2; ++round)
        if (!::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result)) return false;
    return true;
}

// Whether the calling thread has taken every piece of pointer and keyboard input sent to it so far (none is
// left waiting in its queue).
inline bool InputTaken() { return HIWORD(::GetQueueStatus(QS_INPUT)) == 0; }

// What a drag does besides moving through its points.
struct DragOptions {
    // The state each step of the drag waits for before the next one is sent, read on the window's thread (where
    // the objects live and the capture is): step 0 is the press, step i the move to point i, and the number of
    // points the release. Whatever it is, a step first waits until the window's thread has taken its input.
    std::function<bool(std::size_t step)> hold = nullptr;
    // Keys pressed and let go after the last move, with the button still down (Esc ends most drag loops).
    std::vector<WORD> keysBeforeRelease{};
    // How the calling thread handles its messages meanwhile.
    MessageStep step = DispatchThreadMessages;
};

namespace detail {
// A message-only window of the calling thread that runs a check there for another thread: a loop of that
// thread, whatever it is (a drag's, a menu's, the system's sizing loop), answers sent messages while it waits.
class ThreadProbe {
public:
    ThreadProbe() {
        static const ATOM kind = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = &ThreadProbe::Proc;
            wc.hInstance = ::GetModuleHandleW(nullptr);
            wc.lpszClassName = L"VantorelTestThreadProbe";
            return ::RegisterClassW(&wc);
        }();
        window_ = ::CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(kind)), L"", 0, 0, 0, 0, 0,
                                    HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    }
    ~ThreadProbe() { ::DestroyWindow(window_); }
    ThreadProbe(const ThreadProbe&) = delete;
    ThreadProbe& operator=(const ThreadProbe&) = delete;

    // From another thread: whether check holds on the probe's thread (false when that thread does not answer).
    bool Holds(const std::function<bool()>& check) const {
        DWORD_PTR result = 0;
        return ::SendMessageTimeoutW(window_, kCheck, 0, reinterpret_cast<LPARAM>(&check), SMTO_NORMAL, kPumpTimeoutMs,
                                     &result) &&
               result == 1;
    }

private:
    static constexpr UINT kCheck = WM_APP + 0x3A1;
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kCheck) return (*reinterpret_cast<const std::function<bool()>*>(lParam))() ? 1 : 0;
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    HWND window_ = nullptr;
};
}  // namespace detail

// Presses the left button at the first point, moves through the others and releases at the last, as real
// input from another thread; each step is sent once the window's thread (the calling one) has taken the one
// before and the state options.hold names for it holds there. Meanwhile the calling thread handles messages
// through options.step, so the press may run a modal loop of its own. Returns whether every step came to its
// state in time; fails the test naming the step that did not.
inline bool DragAlong(const std::vector<TPoint>& points, HWND window, const DragOptions& options) {
    EXPECT_EQ(::GetWindowThreadProcessId(window, nullptr), ::GetCurrentThreadId()) << "a drag of another thread";
    const detail::ThreadProbe probe;
    std::atomic<bool> done{false};
    std::atomic<int> stuck{-1};  // the step whose state did not come
    std::thread sender([&] {
        auto send = [&](int index, TPoint at, DWORD flags) {
            // Once a step is stuck only the release goes, so that the button does not stay down.
            if (stuck >= 0 && !(flags & MOUSEEVENTF_LEFTUP)) return;
            SendPointer(at, flags);
            if (stuck >= 0) return;
            const auto reached = [&] {
                return InputTaken() && (index < 0 || !options.hold || options.hold(std::size_t(index)));
            };
            if (!WaitOffThread([&] { return probe.Holds(reached); })) stuck = index < 0 ? 0 : index;
        };
        send(-1, points.front(), 0);
        send(0, points.front(), MOUSEEVENTF_LEFTDOWN);
        for (std::size_t i = 1; i < points.size(); ++i) send(int(i), points[i], 0);
        for (WORD key : options.keysBeforeRelease) Press(key);
        send(int(points.size()), points.back(), MOUSEEVENTF_LEFTUP);
        done = true;
    });
    const bool finished = WaitFor(
        "the drag's steps to be taken", [&] { return done.load(); },
        static_cast<DWORD>(points.size() + 3) * 2 * kPumpTimeoutMs, options.step);
    sender.join();
    if (stuck >= 0) ADD_FAILURE() << "step " << stuck << " of the drag did not come to its state in time";
    return finished && stuck < 0;
}
inline bool DragAlong(const std::vector<TPoint>& points, HWND window,
                      const MessageStep& step = DispatchThreadMessages) {
    return DragAlong(points, window, DragOptions{nullptr, {}, step});
}

}  // namespace testsupport
