#include "classlib/win/TSpeedButton.h"

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 23, 22); }

TControlActionLinkClass TSpeedButton::GetActionLinkClass() {
    return TControlActionLinkClass::Of<TSpeedButtonActionLink>();
}
