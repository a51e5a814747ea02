// A bitmap button: a push button that shows a glyph of its own beside its caption. The class library keeps
// of it what a linked action reaches: caption, hint and, as every button, the checked state.
#pragma once
#include "classlib/win/TButton.h"

class TBitBtn : public TButton {
    CLASSLIB_COMPONENT(TBitBtn, TButton)

    explicit TBitBtn(TComponent* owner) : TButton(owner) {}

protected:
    TControlActionLinkClass GetActionLinkClass() override;
};

class TBitBtnActionLink : public TButtonActionLink {
    CLASSLIB_COMPONENT(TBitBtnActionLink, TButtonActionLink)

    explicit TBitBtnActionLink(TObject* client) : TButtonActionLink(client) {}
};
