// The common dialogs and the print spooler's library, bound at their first call rather than when the program
// starts. Loading the spooler's library lists the printers (the common dialogs import it too); under Wine it first
// waits, with no time limit, for whichever other process is listing them at that moment, so a slow print server
// or a printer being set up kept the program from ever showing its window. The program calls these functions
// only through here, and its executable names neither library among its imports.
// A library or function that cannot be bound raises EOSError with the system's error number.
#pragma once
#include "classlib/win/Win32.h"

#include <winspool.h>

namespace classlib::delayed {

// comdlg32.dll
DWORD CommDlgExtendedError();
BOOL GetOpenFileNameA(OPENFILENAMEA* record);
BOOL GetOpenFileNameW(OPENFILENAMEW* record);
BOOL GetSaveFileNameW(OPENFILENAMEW* record);
BOOL PrintDlgW(PRINTDLGW* record);

// winspool.drv
BOOL EnumPrintersA(DWORD flags, char* name, DWORD level, BYTE* buffer, DWORD size, DWORD* needed, DWORD* count);
BOOL GetDefaultPrinterA(char* buffer, DWORD* size);
BOOL OpenPrinterA(char* name, HANDLE* printer, PRINTER_DEFAULTSA* defaults);
LONG DocumentPropertiesA(HWND wnd, HANDLE printer, char* deviceName, DEVMODEA* output, DEVMODEA* input, DWORD mode);
BOOL ClosePrinter(HANDLE printer);

}  // namespace classlib::delayed
