#include "unicode/core/FileDialogText.h"

#include "classlib/core/DialogText.h"
#include "unicode/core/WidePaths.h"

namespace uni {

TDialogFileNames ReadDialogFileNames(const char16_t* buffer, std::size_t bufferSize, bool multiSelect, bool oldStyle) {
    const std::u16string_view all(buffer, bufferSize);
    TDialogFileNames result;
    result.files = DialogFileNames(all, multiSelect, oldStyle);
    // One name, and the old style's blank-separated list, end at a terminator; the list of the new style ends
    // at an empty part.
    if (!multiSelect || oldStyle)
        result.truncated = all.find(u'\0') == all.npos;
    else
        result.truncated = !(all.substr(0, 1) == std::u16string_view(u"\0", 1) ||
                             all.find(std::u16string_view(u"\0\0", 2)) != all.npos);
    return result;
}

WideString TrimInitialDir(std::u16string_view dir) {
    if (dir.size() > 1 && dir.back() == u'\\' && dir[dir.size() - 2] != u':') dir.remove_suffix(1);
    return WideString(dir);
}

WideString DialogDefaultExt(std::u16string_view defaultExt, std::u16string_view fileName, bool explorer) {
    if (!defaultExt.empty() || explorer) return WideString(defaultExt);
    const WideString ext = FileExtOfW(WideString(fileName));
    return ext.empty() ? WideString() : ext.substr(1);
}

}  // namespace uni
