// A speed button: a flat button without a window of its own, as tool bars of dialogs have them. The class
// library keeps of it what a linked action reaches: caption and hint (its picture is a glyph of its own, not
// an image of the action's list).
#pragma once
#include "classlib/win/TControlActionLink.h"
#include "classlib/win/TGraphicControl.h"

class TSpeedButton : public TGraphicControl {
    CLASSLIB_COMPONENT(TSpeedButton, TGraphicControl)

    explicit TSpeedButton(TComponent* owner);

protected:
    TControlActionLinkClass GetActionLinkClass() override;
};

class TSpeedButtonActionLink : public TControlActionLink {
    CLASSLIB_COMPONENT(TSpeedButtonActionLink, TControlActionLink)

    explicit TSpeedButtonActionLink(TObject* client) : TControlActionLink(client) {}
};
