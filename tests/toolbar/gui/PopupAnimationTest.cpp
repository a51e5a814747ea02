// The hand-over between popup windows and the animation, with the system's menu animation switched on for
// the test: a drop-down of the menu bar opens animated, closing it mid-animation ends the animation, and the
// item under a pointer at rest is taken when the slide ends.
#include "tests/classlib/gui/FormTestHelpers.h"
#include "tests/support/MessagePump.h"
#include "tests/support/RealInput.h"
#include "tests/toolbar/support/MenuBarHost.h"
#include "toolbar/win/AnimationThread.h"
#include "toolbar/win/TTBPopupWindow.h"

using namespace formtest;
using namespace toolbartest;

namespace {

// Switches menu animation on (a slide, no fade) or off for the scope, and back as it was.
class MenuAnimation {
public:
    explicit MenuAnimation(bool on) {
        ::SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &animation_, 0);
        ::SystemParametersInfoW(SPI_GETMENUFADE, 0, &fade_, 0);
        ::SystemParametersInfoW(SPI_SETMENUANIMATION, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(on)), 0);
        ::SystemParametersInfoW(SPI_SETMENUFADE, 0, reinterpret_cast<void*>(FALSE), 0);
    }
    ~MenuAnimation() {
        ::SystemParametersInfoW(SPI_SETMENUANIMATION, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(animation_)), 0);
        ::SystemParametersInfoW(SPI_SETMENUFADE, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(fade_)), 0);
    }
    MenuAnimation(const MenuAnimation&) = delete;
    MenuAnimation& operator=(const MenuAnimation&) = delete;

private:
    BOOL animation_ = FALSE;
    BOOL fade_ = FALSE;
};

// Runs the bar's menu loop with File selected; step runs from a timer at once, inside the loop, and ends it.
void RunMenuLoopWith(TTBView* bar, TTBCustomItem* file, TIMERPROC step) {
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 1, step);
    bar->Select(bar->Find(file), false);
    bar->RunMenuLoop(0);
    ::KillTimer(nullptr, timer);
}

// A form with a menu bar: File holds Open, Save, Close and the submenu Import, which holds Scanner.
class PopupAnimation : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        root_ = MakeObject<TTBCustomItem>(nullptr);
        file_ = Create<SubmenuItem>(nullptr);
        file_->SetCaption(u"&File");
        root_->Add(file_);
        for (const char16_t* caption : {u"&Open", u"&Save", u"&Close"}) {
            auto* item = Create<TTBCustomItem>(nullptr);
            item->SetCaption(caption);
            file_->Add(item);
        }
        import_ = Create<SubmenuItem>(nullptr);
        import_->SetCaption(u"&Import");
        file_->Add(import_);
        auto* source = Create<TTBCustomItem>(nullptr);
        source->SetCaption(u"Scanner");
        import_->Add(source);
        TForm* form = NewForm(400, 300);
        host_ = Create<MenuBarHost>(Owner(), root_.get());
        host_->SetParent(form);
        form->Show();
        ASSERT_TRUE(PumpUntil([&] { return form->Active(); }));
        host_->Fit();
    }
    void TearDown() override {
        if (host_) Free(host_);
        GuiTest::TearDown();
    }
    TObjectPtr<TTBCustomItem> root_;
    TTBCustomItem* file_ = nullptr;
    TTBCustomItem* import_ = nullptr;
    MenuBarHost* host_ = nullptr;
};

struct Observed {
    static inline Observed* current = nullptr;
    TTBView* bar = nullptr;
    bool running = false;
    std::uint32_t id = 0;
    bool endedOnClose = false;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        Observed& self = *current;
        self.bar->OpenChildPopup(false);  // as a click does: nothing selected in the drop-down
        TTBPopupWindow* popup = self.bar->OpenWindow();
        const HWND handle = popup ? popup->Handle() : nullptr;
        self.running = handle && tb::AnimationRunning(handle);
        self.id = tb::AnimationId();
        self.bar->CloseChildPopups();
        self.endedOnClose = handle && !::IsWindow(handle) && !tb::AnimationRunning(handle);
        self.bar->EndModal();
    }
};

TEST_F(PopupAnimation, ADropDownOpensAnimatedAndClosingItEndsTheAnimation) {
    MenuAnimation on(true);
    const std::uint32_t before = tb::AnimationId();
    Observed observed;
    observed.bar = host_->View();
    Observed::current = &observed;
    // At once, before the 150 ms of the slide are over.
    RunMenuLoopWith(host_->View(), file_, &Observed::Tick);
    Observed::current = nullptr;

    EXPECT_EQ(observed.id, before + 1);  // the popup's show started an animation
    EXPECT_TRUE(observed.running);
    EXPECT_TRUE(observed.endedOnClose);
}

// An item selected from the keyboard while the drop-down slides open (Down at once) stays selected when the
// slide ends with the pointer elsewhere.
struct KeyboardOpen {
    static inline KeyboardOpen* current = nullptr;
    TTBView* bar = nullptr;
    HWND popup = nullptr;
    TTBItemViewer* selectedAtStart = nullptr;
    TTBItemViewer* selectedAfterSlide = nullptr;
    ULONGLONG deadline = 0;
    static void CALLBACK Open(HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        KeyboardOpen& self = *current;
        self.bar->OpenChildPopup(false);
        TTBPopupWindow* window = self.bar->OpenWindow();
        self.popup = window && tb::AnimationRunning(window->Handle()) ? window->Handle() : nullptr;
        if (!self.popup) return self.bar->EndModal();
        TTBView* menu = self.bar->OpenView();
        menu->Select(menu->NextSelectable(nullptr, true), false);
        self.selectedAtStart = menu->Selected();
        self.deadline = ::GetTickCount64() + testsupport::kPumpTimeoutMs;
        ::SetTimer(nullptr, 0, 20, &KeyboardOpen::Watch);
    }
    // Waits for the slide's end and the messages after it.
    static void CALLBACK Watch(HWND, UINT, UINT_PTR id, DWORD) {
        KeyboardOpen& self = *current;
        if (tb::AnimationRunning(self.popup) && ::GetTickCount64() < self.deadline) return;
        if (self.deadline != 0) {
            self.deadline = 0;  // one more round of the loop after the end
            return;
        }
        ::KillTimer(nullptr, id);
        self.selectedAfterSlide = self.bar->OpenView()->Selected();
        self.bar->EndModal();
    }
};

TEST_F(PopupAnimation, AKeyboardSelectionMadeDuringTheSlideStaysWhenItEnds) {
    MenuAnimation on(true);
    KeyboardOpen open;
    open.bar = host_->View();
    KeyboardOpen::current = &open;
    RunMenuLoopWith(host_->View(), file_, &KeyboardOpen::Open);
    KeyboardOpen::current = nullptr;
    ASSERT_TRUE(open.popup);
    ASSERT_TRUE(open.selectedAtStart);
    EXPECT_EQ(open.selectedAfterSlide, open.selectedAtStart);
}

// A drop-down slides open under a pointer at rest on one of its submenu items: the item is taken when the slide
// ends, and its submenu opens after the usual delay. The place of the item is learnt from the same menu opened
// once without the slide.
struct RestingPointer {
    static inline RestingPointer* current = nullptr;
    TTBView* bar = nullptr;
    TTBCustomItem* target = nullptr;
    TPoint centre{};
    bool sliding = false;
    bool submenuOpened = false;
    ULONGLONG deadline = 0;
    static void CALLBACK Place(HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        RestingPointer& self = *current;
        self.bar->OpenChildPopup(false);
        TTBPopupWindow* popup = self.bar->OpenWindow();
        if (TTBItemViewer* viewer = popup ? popup->View()->Find(self.target) : nullptr) {
            const TRect b = viewer->BoundsRect();
            self.centre = popup->ClientToScreen(TPoint{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2});
        }
        self.bar->EndModal();
    }
    static void CALLBACK Open(HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        RestingPointer& self = *current;
        self.bar->OpenChildPopup(false);
        TTBPopupWindow* popup = self.bar->OpenWindow();
        self.sliding = popup && tb::AnimationRunning(popup->Handle());
        self.deadline = ::GetTickCount64() + testsupport::kPumpTimeoutMs;
        ::SetTimer(nullptr, 0, 20, &RestingPointer::Watch);
    }
    static void CALLBACK Watch(HWND, UINT, UINT_PTR id, DWORD) {
        RestingPointer& self = *current;
        TTBView* menu = self.bar->OpenView();
        TTBPopupWindow* submenu = menu ? menu->OpenWindow() : nullptr;
        self.submenuOpened = submenu && submenu->HandleAllocated() && ::IsWindowVisible(submenu->Handle());
        if (!self.submenuOpened && ::GetTickCount64() < self.deadline) return;
        ::KillTimer(nullptr, id);
        self.bar->EndModal();
    }
};

TEST_F(PopupAnimation, AnItemUnderThePointerWhenTheSlideEndsOpensItsSubmenu) {
    RestingPointer resting;
    resting.bar = host_->View();
    resting.target = import_;
    RestingPointer::current = &resting;
    {
        MenuAnimation off(false);
        RunMenuLoopWith(host_->View(), file_, &RestingPointer::Place);
    }
    ASSERT_NE(resting.centre, TPoint{});
    testsupport::MoveTo(resting.centre);
    {
        MenuAnimation on(true);
        RunMenuLoopWith(host_->View(), file_, &RestingPointer::Open);
    }
    RestingPointer::current = nullptr;
    EXPECT_TRUE(resting.sliding);
    EXPECT_TRUE(resting.submenuOpened);
}

}  // namespace
