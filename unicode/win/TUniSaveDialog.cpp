#include "unicode/win/TUniSaveDialog.h"

#include "classlib/win/DelayedSystemCalls.h"

TUniSaveDialog::TUniSaveDialog(TComponent* owner) : TUniOpenDialog(owner) {}

bool TUniSaveDialog::Execute(HWND parentWindow) {
    return RunWideFileDialog(&classlib::delayed::GetSaveFileNameW, parentWindow);
}
