#include "app/win/TKelvoFittedDecodeBatch.h"

#include <objbase.h>

// The same apartment model the decoding asks for; S_FALSE (already set up) is balanced as well.
TKelvoFittedDecodeBatch::TKelvoFittedDecodeBatch() : com_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}

TKelvoFittedDecodeBatch::~TKelvoFittedDecodeBatch() {
    if (SUCCEEDED(com_)) ::CoUninitialize();
}
