// The one way window tests meet a dialog they open on purpose (a message box, a file dialog, a form of the
// program): found by class, caption and owning thread, answered from inside its own modal loop on the thread
// that opened it, so that the answer runs where the dialog's objects live and a test can inspect them.
//
//   testsupport::DialogDriver ok({L"Three buttons"}, [](HWND box) { testsupport::PressButton(box, IDOK); });
//   const int answer = ShowTheBox();   // returns once the driver has pressed OK
//
// A dialog that never comes, or stays open past the time limit (closed then, so that the test ends), fails
// the test.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "classlib/win/Win32.h"
#include "tests/support/MessagePump.h"
#include "tests/support/WindowText.h"

namespace testsupport {

// For DialogMatch::thread: a dialog of any thread of this process (a component's own thread may show it).
constexpr DWORD kAnyThreadOfThisProcess = ~DWORD(0);

struct DialogMatch {
    std::wstring caption{};              // empty: any caption
    std::wstring className = L"#32770";  // empty: any class; "#32770" is the system's dialog class
    DWORD thread = 0;                    // 0: the calling thread
};

namespace detail {
struct DialogSearch {
    const DialogMatch* match;
    HWND found = nullptr;
};
inline BOOL CALLBACK MatchDialog(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<DialogSearch*>(data);
    if (!::IsWindowVisible(window)) return TRUE;
    if (search->match->thread == kAnyThreadOfThisProcess) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        if (process != ::GetCurrentProcessId()) return TRUE;
    }
    wchar_t text[256] = {};
    if (!search->match->className.empty()) {
        ::GetClassNameW(window, text, 256);
        if (search->match->className != text) return TRUE;
    }
    // Read without sending WM_GETTEXT, which would wait for a busy owner thread.
    if (!search->match->caption.empty() && search->match->caption != StoredWindowText(window)) return TRUE;
    search->found = window;
    return FALSE;
}
}  // namespace detail

// The visible top-level window of the match's thread with its class and caption, or null.
inline HWND FindDialog(const DialogMatch& match) {
    detail::DialogSearch search{&match};
    const auto data = reinterpret_cast<LPARAM>(&search);
    if (match.thread == kAnyThreadOfThisProcess)
        ::EnumWindows(&detail::MatchDialog, data);
    else
        ::EnumThreadWindows(match.thread ? match.thread : ::GetCurrentThreadId(), &detail::MatchDialog, data);
    return search.found;
}

// For a thread other than the dialog's (which sits in the dialog's loop meanwhile): waits until the dialog
// shows; returns it, or null once the time limit has passed.
inline HWND WaitForDialog(const DialogMatch& match, DWORD timeoutMs = kPumpTimeoutMs) {
    HWND dialog = nullptr;
    WaitOffThread([&] { return (dialog = FindDialog(match)) != nullptr; }, timeoutMs);
    return dialog;
}

// The text of a message box (its static control).
inline std::wstring MessageBoxText(HWND box) { return WindowText(::GetDlgItem(box, 0xFFFF)); }

// Presses the dialog's button as its click does; handled when it returns (from the dialog's own thread).
inline void PressButton(HWND dialog, int id) {
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// Answers a dialog of the calling thread from inside its modal loop: once the dialog shows and ready() holds
// (no ready: at once), action runs with its window, up to `answers` times, each on a later round of the loop
// than the one before, so that what the previous answer posted has been handled. A thread timer drives it,
// as a modal loop dispatches those whoever runs it. The destructor fails the test if it never answered; past
// the time limit a dialog still up is closed and the test fails.
class DialogDriver {
public:
    DialogDriver(DialogMatch match, std::function<void(HWND)> action, int answers = 1,
                 std::function<bool()> ready = nullptr, DWORD timeoutMs = 2 * kPumpTimeoutMs)
        : match_(std::move(match)),
          action_(std::move(action)),
          ready_(std::move(ready)),
          answers_(answers),
          deadline_(::GetTickCount64() + timeoutMs) {
        if (!match_.thread) match_.thread = ::GetCurrentThreadId();
        timer_ = ::SetTimer(nullptr, 0, 10, &DialogDriver::Tick);
        Drivers().push_back({timer_, this});
    }
    ~DialogDriver() {
        ::KillTimer(nullptr, timer_);
        std::erase_if(Drivers(), [this](const auto& entry) { return entry.second == this; });
        const std::string name(match_.caption.begin(), match_.caption.end());  // for the message only
        EXPECT_GT(answered_, 0) << "no dialog \"" << name << "\" came up to be answered";
        EXPECT_FALSE(expired_) << "the dialog \"" << name << "\" stayed open past the time limit";
    }
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    int Answered() const { return answered_; }
    HWND Found() const { return found_; }

private:
    // Several drivers may wait at once (a dialog and the box it raises): each timer finds its own.
    static std::vector<std::pair<UINT_PTR, DialogDriver*>>& Drivers() {
        static std::vector<std::pair<UINT_PTR, DialogDriver*>> drivers;
        return drivers;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) {
        for (const auto& [id, driver] : Drivers())
            if (id == timer) return driver->Step();
    }
    void Step() {
        if (running_ || expired_) return;
        const HWND dialog = FindDialog(match_);
        if (!dialog) return;
        found_ = dialog;
        if (::GetTickCount64() >= deadline_) {
            expired_ = true;
            ::PostMessageW(dialog, WM_CLOSE, 0, 0);
            return;
        }
        if (answered_ >= answers_ || (ready_ && !ready_())) return;
        running_ = true;
        ++answered_;  // before the action, as answering may end the dialog's loop
        action_(dialog);
        running_ = false;
    }

    DialogMatch match_;
    std::function<void(HWND)> action_;
    std::function<bool()> ready_;
    int answers_;
    ULONGLONG deadline_;
    UINT_PTR timer_ = 0;
    HWND found_ = nullptr;
    int answered_ = 0;
    bool running_ = false;
    bool expired_ = false;
};

// Watches, while it lives, for a dialog of the calling thread that the test does not answer (a message box that
// reports an error): closes it, so that the test goes on instead of waiting on it for ever, and fails the test
// with its caption and text. Dialogs with one of the expected captions are left to their drivers.
//
//   testsupport::UnexpectedDialogs none({L"Print"});
class UnexpectedDialogs {
public:
    explicit UnexpectedDialogs(std::vector<std::wstring> expected) : expected_(std::move(expected)) {
        timer_ = ::SetTimer(nullptr, 0, 10, &UnexpectedDialogs::Tick);
        Watchers().push_back({timer_, this});
    }
    ~UnexpectedDialogs() {
        ::KillTimer(nullptr, timer_);
        std::erase_if(Watchers(), [this](const auto& entry) { return entry.second == this; });
    }
    UnexpectedDialogs(const UnexpectedDialogs&) = delete;
    UnexpectedDialogs& operator=(const UnexpectedDialogs&) = delete;

private:
    static std::vector<std::pair<UINT_PTR, UnexpectedDialogs*>>& Watchers() {
        static std::vector<std::pair<UINT_PTR, UnexpectedDialogs*>> watchers;
        return watchers;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) {
        for (const auto& [id, watcher] : Watchers())
            if (id == timer) return watcher->Step();
    }
    static BOOL CALLBACK Check(HWND window, LPARAM data) {
        auto* self = reinterpret_cast<UnexpectedDialogs*>(data);
        wchar_t text[256] = {};
        ::GetClassNameW(window, text, 256);
        if (!::IsWindowVisible(window) || std::wstring(text) != L"#32770") return TRUE;
        const std::wstring caption = StoredWindowText(window);
        for (const std::wstring& expected : self->expected_)
            if (expected == caption) return TRUE;
        if (std::find(self->closed_.begin(), self->closed_.end(), window) != self->closed_.end()) return TRUE;
        self->closed_.push_back(window);
        std::wstring message = L"\"" + caption + L"\":";
        ::EnumChildWindows(window, &UnexpectedDialogs::AddText, reinterpret_cast<LPARAM>(&message));
        ADD_FAILURE() << "an unexpected dialog came up: " << std::string(message.begin(), message.end());
        // Every message box, whatever its buttons, and the common dialogs end at Cancel.
        ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return TRUE;
    }
    static BOOL CALLBACK AddText(HWND child, LPARAM data) {
        wchar_t kind[64] = {};
        ::GetClassNameW(child, kind, 64);
        if (std::wstring(kind) != L"Static") return TRUE;
        const std::wstring text = StoredWindowText(child);
        if (!text.empty()) *reinterpret_cast<std::wstring*>(data) += L" " + text;
        return TRUE;
    }
    void Step() {
        if (running_) return;
        running_ = true;
        ::EnumThreadWindows(::GetCurrentThreadId(), &UnexpectedDialogs::Check, reinterpret_cast<LPARAM>(this));
        running_ = false;
    }

    std::vector<std::wstring> expected_;
    std::vector<HWND> closed_;
    UINT_PTR timer_ = 0;
    bool running_ = false;
};

}  // namespace testsupport
