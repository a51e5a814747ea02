// An extended combo box (the common controls' "ComboBoxEx32", which can show an image beside each item). The
// class library keeps of it what a linked action reaches: its text and hint.
#pragma once
#include "classlib/win/TControlActionLink.h"
#include "classlib/win/TWinControl.h"

class TComboBoxEx : public TWinControl {
    CLASSLIB_COMPONENT(TComboBoxEx, TWinControl)

    explicit TComboBoxEx(TComponent* owner);

protected:
    void CreateParams(TCreateParams& params) override;
    TControlActionLinkClass GetActionLinkClass() override;
};

class TComboBoxExActionLink : public TWinControlActionLink {
    CLASSLIB_COMPONENT(TComboBoxExActionLink, TWinControlActionLink)

    explicit TComboBoxExActionLink(TObject* client) : TWinControlActionLink(client) {}
};
