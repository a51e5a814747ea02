#include "classlib/win/TComboBoxEx.h"

#include "classlib/win/TCreateParams.h"
#include "classlib/win/Win32.h"

TComboBoxEx::TComboBoxEx(TComponent* owner) : TWinControl(owner) {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_USEREX_CLASSES};
    ::InitCommonControlsEx(&icc);
    SetBounds(0, 0, 145, 22);
    SetTabStop(true);
}

void TComboBoxEx::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    CreateSubClass(params, WC_COMBOBOXEXA);
    params.Style |= CBS_DROPDOWN;
}

TControlActionLinkClass TComboBoxEx::GetActionLinkClass() {
    return TControlActionLinkClass::Of<TComboBoxExActionLink>();
}
