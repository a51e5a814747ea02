// The one way window tests read a window's text.
#pragma once
#include <windows.h>

#include <string>

namespace testsupport {

// A window's wide text as the window gives it (WM_GETTEXT), whatever its length.
inline std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The same through the 8-bit interface (the system code page's bytes): for the class library, whose windows
// take 8-bit text.
inline std::string AnsiWindowText(HWND window) {
    std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The text the system keeps for a window, read without asking the window: for a window whose thread may be
// busy (a WM_GETTEXT would wait for it).
inline std::wstring StoredWindowText(HWND window) {
    wchar_t text[512] = {};
    ::InternalGetWindowText(window, text, 512);
    return text;
}

}  // namespace testsupport
