// Where the running test program is: its full path and its folder, the one split of that path for every test,
// benchmark and harness (at the last "\" or "/", which Wine may give either).
#pragma once
#include <windows.h>

#include <string>

namespace testsupport {

inline std::wstring TestProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    return path;
}

// The folder of the running test program, with a final "\".
inline std::wstring TestProgramFolder() {
    const std::wstring path = TestProgramPath();
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// The program's own product, built beside the test programs' folder.
inline std::wstring ProductProgram() { return TestProgramFolder() + L"..\\product\\Vantorel.exe"; }

}  // namespace testsupport
