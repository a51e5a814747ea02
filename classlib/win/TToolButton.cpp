#include "classlib/win/TToolButton.h"

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 23, 22); }

void TToolButton::SetImageIndex(int value) {
    if (imageIndex_ == value) return;
    imageIndex_ = value;
    Invalidate();
}

TControlActionLinkClass TToolButton::GetActionLinkClass() {
    return TControlActionLinkClass::Of<TToolButtonActionLink>();
}

void TToolButton::ActionChange(TObject* sender, bool checkDefaults) {
    TGraphicControl::ActionChange(sender, checkDefaults);
    if (auto* action = dynamic_cast<TCustomAction*>(sender); action && (!checkDefaults || imageIndex_ < 0))
        SetImageIndex(action->ImageIndex());
}

TToolButtonActionLink::TToolButtonActionLink(TObject* client)
    : TControlActionLink(client), button_(dynamic_cast<TToolButton*>(client)) {}

bool TToolButtonActionLink::IsImageIndexLinked() {
    return TControlActionLink::IsImageIndexLinked() && button_ && button_->ImageIndex() == CustomAction()->ImageIndex();
}

void TToolButtonActionLink::SetImageIndex(int value) {
    if (IsImageIndexLinked()) button_->SetImageIndex(value);
}
