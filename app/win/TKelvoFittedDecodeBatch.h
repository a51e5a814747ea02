// Several pictures decoded by KelvoDecodeFitted in a row: for the scope the thread keeps its COM apartment, and with
// it the imaging component, which each decode would otherwise set up and tear down again (under Wine that is half
// of a thumbnail's time). Nothing happens on a thread already set up for COM.
#pragma once
#include "classlib/win/Win32.h"

class TKelvoFittedDecodeBatch {
public:
    TKelvoFittedDecodeBatch();
    ~TKelvoFittedDecodeBatch();
    TKelvoFittedDecodeBatch(const TKelvoFittedDecodeBatch&) = delete;
    TKelvoFittedDecodeBatch& operator=(const TKelvoFittedDecodeBatch&) = delete;

private:
    HRESULT com_;
};
