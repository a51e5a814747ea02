#include "classlib/win/TBitBtn.h"

TControlActionLinkClass TBitBtn::GetActionLinkClass() { return TControlActionLinkClass::Of<TBitBtnActionLink>(); }
