// The Unicode action links: a linked Unicode control follows its action's wide caption and hint for as long
// as its wide text (hint) equals the action's; WideActionLinkClassFor picks the link class for a control.
#pragma once
#include "classlib/win/TBitBtn.h"
#include "classlib/win/TButtonControl.h"
#include "classlib/win/TComboBoxEx.h"
#include "classlib/win/TControlActionLink.h"
#include "classlib/win/TListView.h"
#include "classlib/win/TSpeedButton.h"
#include "classlib/win/TToolButton.h"

namespace uni {

// What every Unicode link adds to its library base: the caption and hint compared and handed on wide.
template <class Base>
class TWideTextActionLink : public Base {
public:
    explicit TWideTextActionLink(TObject* client) : Base(client) {}
    bool IsCaptionLinked() override;
    bool IsHintLinked() override;
    void SetCaption(const AnsiString& value) override;
    void SetHint(const AnsiString& value) override;
};

extern template class TWideTextActionLink<TControlActionLink>;
extern template class TWideTextActionLink<TWinControlActionLink>;
extern template class TWideTextActionLink<TButtonActionLink>;
extern template class TWideTextActionLink<TListViewActionLink>;
extern template class TWideTextActionLink<TComboBoxExActionLink>;
extern template class TWideTextActionLink<TSpeedButtonActionLink>;
extern template class TWideTextActionLink<TBitBtnActionLink>;
extern template class TWideTextActionLink<TToolButtonActionLink>;

// The links of the speed and bitmap buttons, whose pictures are glyphs of their own: the action's image number
// reaches no such button.
template <class Base>
class TWideTextKeepImageActionLink : public TWideTextActionLink<Base> {
public:
    explicit TWideTextKeepImageActionLink(TObject* client) : TWideTextActionLink<Base>(client) {}
    bool IsImageIndexLinked() override { return Base::IsImageIndexLinked(); }
    void SetImageIndex(int) override {}
};

}  // namespace uni

class TUniControlActionLink : public uni::TWideTextActionLink<TControlActionLink> {
    CLASSLIB_COMPONENT(TUniControlActionLink, TControlActionLink)
    explicit TUniControlActionLink(TObject* client) : TWideTextActionLink(client) {}
};

class TUniWinControlActionLink : public uni::TWideTextActionLink<TWinControlActionLink> {
    CLASSLIB_COMPONENT(TUniWinControlActionLink, TWinControlActionLink)
    explicit TUniWinControlActionLink(TObject* client) : TWideTextActionLink(client) {}
};

class TUniButtonActionLink : public uni::TWideTextActionLink<TButtonActionLink> {
    CLASSLIB_COMPONENT(TUniButtonActionLink, TButtonActionLink)
    explicit TUniButtonActionLink(TObject* client) : TWideTextActionLink(client) {}
};

class TUniListViewActionLink : public uni::TWideTextActionLink<TListViewActionLink> {
    CLASSLIB_COMPONENT(TUniListViewActionLink, TListViewActionLink)
    explicit TUniListViewActionLink(TObject* client) : TWideTextActionLink(client) {}
};

class TUniComboBoxExActionLink : public uni::TWideTextActionLink<TComboBoxExActionLink> {
    CLASSLIB_COMPONENT(TUniComboBoxExActionLink, TComboBoxExActionLink)
    explicit TUniComboBoxExActionLink(TObject* client) : TWideTextActionLink(client) {}
};

class TUniSpeedButtonActionLink : public uni::TWideTextKeepImageActionLink<TSpeedButtonActionLink> {
    CLASSLIB_COMPONENT(TUniSpeedButtonActionLink, TSpeedButtonActionLink)
    explicit TUniSpeedButtonActionLink(TObject* client) : TWideTextKeepImageActionLink(client) {}
};

class TUniBitBtnActionLink : public uni::TWideTextKeepImageActionLink<TBitBtnActionLink> {
    CLASSLIB_COMPONENT(TUniBitBtnActionLink, TBitBtnActionLink)
    explicit TUniBitBtnActionLink(TObject* client) : TWideTextKeepImageActionLink(client) {}
};

class TUniToolButtonActionLink : public uni::TWideTextActionLink<TToolButtonActionLink> {
    CLASSLIB_COMPONENT(TUniToolButtonActionLink, TToolButtonActionLink)
    explicit TUniToolButtonActionLink(TObject* client) : TWideTextActionLink(client) {}
};

namespace uni {

// The Unicode link class for control's kind, first match: list view, extended combo box, speed button,
// bitmap button, tool button, button, any windowed control, any control.
TControlActionLinkClass WideActionLinkClassFor(TControl* control);

}  // namespace uni
