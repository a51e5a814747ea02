#include "app/win/KelvoCommandLine.h"

#include "classlib/win/Win32.h"
#include "classlib/win/WideChars.h"

#include <shellapi.h>

namespace kelvo {

std::vector<std::u16string> CommandLineArguments() {
    std::vector<std::u16string> arguments;
    int count = 0;
    LPWSTR* list = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!list) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(FromWideChars(list[i]));
    ::LocalFree(list);
    return arguments;
}

}  // namespace kelvo
