#include "classlib/win/DelayedSystemCalls.h"

#include "classlib/core/Exceptions.h"

namespace classlib::delayed {
namespace {

// One system library, loaded when the first of its functions is asked for and kept for the life of the process
// (as the loader keeps an imported one). Each library is a function's static object, so two first calls on two
// threads load it once, and a load that failed is tried again at the next call.
class TDelayedLibrary {
public:
    explicit TDelayedLibrary(const char* name) : name_(name), module_(::LoadLibraryA(name)) {
        if (!module_) throw EOSError(Format("The system library %s could not be loaded", {name_}), ::GetLastError());
    }

    // The function `name` of the library as type F (a pointer to a function of the system's calling convention).
    template <class F>
    F Proc(const char* name) const {
        const FARPROC address = ::GetProcAddress(module_, name);
        if (!address)
            throw EOSError(Format("The function %s of %s could not be found", {name, name_}), ::GetLastError());
        return reinterpret_cast<F>(reinterpret_cast<void*>(address));
    }

private:
    const char* name_;
    HMODULE module_;
};

TDelayedLibrary& CommonDialogs() {
    static TDelayedLibrary library("comdlg32.dll");
    return library;
}

TDelayedLibrary& Spooler() {
    static TDelayedLibrary library("winspool.drv");
    return library;
}

}  // namespace

// Each function is looked up once; the declared type is the system header's own, calling convention included.
#define CLASSLIB_DELAYED(library, function) static const auto proc = library().Proc<decltype(&::function)>(#function)

DWORD CommDlgExtendedError() {
    CLASSLIB_DELAYED(CommonDialogs, CommDlgExtendedError);
    return proc();
}
BOOL GetOpenFileNameA(OPENFILENAMEA* record) {
    CLASSLIB_DELAYED(CommonDialogs, GetOpenFileNameA);
    return proc(record);
}
BOOL GetOpenFileNameW(OPENFILENAMEW* record) {
    CLASSLIB_DELAYED(CommonDialogs, GetOpenFileNameW);
    return proc(record);
}
BOOL GetSaveFileNameW(OPENFILENAMEW* record) {
    CLASSLIB_DELAYED(CommonDialogs, GetSaveFileNameW);
    return proc(record);
}
BOOL PrintDlgW(PRINTDLGW* record) {
    CLASSLIB_DELAYED(CommonDialogs, PrintDlgW);
    return proc(record);
}

BOOL EnumPrintersA(DWORD flags, char* name, DWORD level, BYTE* buffer, DWORD size, DWORD* needed, DWORD* count) {
    CLASSLIB_DELAYED(Spooler, EnumPrintersA);
    return proc(flags, name, level, buffer, size, needed, count);
}
BOOL GetDefaultPrinterA(char* buffer, DWORD* size) {
    CLASSLIB_DELAYED(Spooler, GetDefaultPrinterA);
    return proc(buffer, size);
}
BOOL OpenPrinterA(char* name, HANDLE* printer, PRINTER_DEFAULTSA* defaults) {
    CLASSLIB_DELAYED(Spooler, OpenPrinterA);
    return proc(name, printer, defaults);
}
LONG DocumentPropertiesA(HWND wnd, HANDLE printer, char* deviceName, DEVMODEA* output, DEVMODEA* input, DWORD mode) {
    CLASSLIB_DELAYED(Spooler, DocumentPropertiesA);
    return proc(wnd, printer, deviceName, output, input, mode);
}
BOOL ClosePrinter(HANDLE printer) {
    CLASSLIB_DELAYED(Spooler, ClosePrinter);
    return proc(printer);
}

#undef CLASSLIB_DELAYED

}  // namespace classlib::delayed
