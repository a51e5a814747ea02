// A tool button: a button of a tool bar, without a window of its own. The class library keeps of it what a
// linked action reaches: caption, hint and the number of its image in the tool bar's image list (-1: none),
// which follows the action's for as long as the two agree.
#pragma once
#include "classlib/win/TControlActionLink.h"
#include "classlib/win/TGraphicControl.h"

class TToolButton : public TGraphicControl {
    CLASSLIB_COMPONENT(TToolButton, TGraphicControl)

    explicit TToolButton(TComponent* owner);

    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);

protected:
    TControlActionLinkClass GetActionLinkClass() override;
    void ActionChange(TObject* sender, bool checkDefaults) override;

private:
    int imageIndex_ = -1;
};

class TToolButtonActionLink : public TControlActionLink {
    CLASSLIB_COMPONENT(TToolButtonActionLink, TControlActionLink)

    explicit TToolButtonActionLink(TObject* client);

    bool IsImageIndexLinked() override;
    void SetImageIndex(int value) override;

private:
    TToolButton* button_;
};
