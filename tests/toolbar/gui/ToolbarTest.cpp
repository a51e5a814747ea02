// Toolbars on the top dock of an MDI-frame form: a menu bar (File, Edit, View, Tools, Help) in the first row and
// a button toolbar in the second. Real keys (SendInput) and clicks go through the library's keyboard path and
// the application hook: item shortcuts, Alt, F10 and Alt+letter; the real pointer resting on a button brings up
// the button's wide hint through the library's hint machinery; a press on a button runs it and one on empty
// space drags the toolbar; then the form is squeezed until the menu bar wraps and the toolbar hides buttons
// behind its chevron, whose menu lists them. A screenshot of the chevron is saved as artifacts/chevron.bmp and
// checked pixel by pixel.
#include <functional>
#include <string>
#include <vector>

#include "classlib/core/CodePages.h"
#include "classlib/core/ScopeGuard.h"
#include "classlib/win/THintWindow.h"
#include "classlib/win/WinRects.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/ScreenWait.h"
#include "tests/classlib/gui/FormTestHelpers.h"
#include "tests/toolbar/support/ClickTarget.h"
#include "tests/support/RealInput.h"
#include "tests/toolbar/support/MenuBarHost.h"
#include "tests/toolbar/support/StepScript.h"
#include "toolbar/core/TTBRootItem.h"
#include "toolbar/win/TTBChevronItem.h"
#include "toolbar/win/TTBCustomToolbar.h"
#include "toolbar/win/TTBDock.h"
#include "toolbar/win/TTBFloatingWindowParent.h"
#include "toolbar/win/TTBHintWindow.h"
#include "toolbar/win/TTBItemViewer.h"
#include "toolbar/win/TTBPopupWindow.h"
#include "toolbar/win/ToolbarShortCuts.h"

using namespace formtest;
using namespace toolbartest;
using testsupport::ClickAt;
using testsupport::MoveTo;
using testsupport::PointerMove;
using testsupport::Press;
using testsupport::PressWith;
using testsupport::SendKey;

namespace {

// The application's own loop step, idle step included (which tracks the control under the pointer and its
// long hint); a thread timer keeps the idle wait short.
bool RunApplicationUntil(const std::function<bool()>& done, DWORD timeout = testsupport::kPumpTimeoutMs) {
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, nullptr);
    TScopeExit stop([&] { ::KillTimer(nullptr, timer); });
    return testsupport::PumpUntil(done, timeout, [] {
        Application->ProcessMessages();
        Application->HandleMessage();  // finds the queue empty: the idle step
    });
}

// Presses the left button at the first point, moves through the others and releases at the last, as real
// input from another thread, so that the press may run a modal loop here meanwhile.
void RunMousePath(const std::vector<TPoint>& points) {
    EXPECT_TRUE(testsupport::DragAlong(points, Application->Handle(), apptest::ApplicationStep));
    apptest::PumpQueued();
}

TRect ScreenBounds(TTBItemViewer* v) {
    const TRect b = v->BoundsRect();
    const TPoint tl = v->View()->Window()->ClientToScreen(b.TopLeft());
    return Bounds(tl.X, tl.Y, b.Width(), b.Height());
}
TPoint CentreOf(TTBItemViewer* v) {
    const TRect r = ScreenBounds(v);
    return Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

BOOL CALLBACK CountVisiblePopup(HWND w, LPARAM count) {
    if (::IsWindowVisible(w) && dynamic_cast<TTBPopupWindow*>(FindControl(w))) ++*reinterpret_cast<int*>(count);
    return TRUE;
}
int VisiblePopupsOfThread() {
    int count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountVisiblePopup, reinterpret_cast<LPARAM>(&count));
    return count;
}

TTBItemViewer* ChevronViewer(TTBView* view) {
    for (int i = 0; i < view->ViewerCount(); ++i) {
        if (dynamic_cast<TTBChevronItemViewer*>(view->Viewers(i))) return view->Viewers(i);
    }
    return nullptr;
}

// A window whose posted message, when a modal loop dispatches it, moves the pointer and tells the capturing
// window, so that the resize loop reads the moves one after another.
constexpr UINT kMovePointer = WM_USER + 3;  // wParam: the window told; lParam: the screen point
constexpr UINT kPostUp = WM_USER + 4;       // wParam: the window that gets the button release
LRESULT CALLBACK PointerHelperProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kMovePointer) {
        ::SetCursorPos(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
        ::PostMessageA(reinterpret_cast<HWND>(wp), WM_MOUSEMOVE, 0, 0);
    }
    if (msg == kPostUp) ::PostMessageA(reinterpret_cast<HWND>(wp), WM_LBUTTONUP, 0, 0);
    return ::DefWindowProcA(w, msg, wp, lp);
}

class Toolbars : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        form_ = NewForm(520, 300);
        form_->SetCaption("Toolbar form");
        form_->SetFormStyle(fsMDIForm);
        dock_ = Create<TTBDock>(Owner());
        dock_->SetParent(form_);

        menu_ = Create<TTBCustomToolbar>(Owner());
        menu_->SetMenuBar(true);
        file_ = AddItem<SubmenuItem>(menu_->Items(), u"&File");
        open_ = AddItem<ClickTarget>(file_, u"&Open");
        open_->SetShortCut(scCtrl | 'O');
        AddItem<ClickTarget>(file_, u"E&xit");
        edit_ = AddItem<SubmenuItem>(menu_->Items(), u"&Edit");
        AddItem<ClickTarget>(edit_, u"&Undo");
        for (const char16_t* caption : {u"&View", u"&Tools", u"&Help"}) {
            AddItem<ClickTarget>(AddItem<SubmenuItem>(menu_->Items(), caption), u"Item");
        }
        menu_->SetDockRow(0);
        menu_->SetCurrentDock(dock_);

        bar_ = Create<TTBCustomToolbar>(Owner());
        bar_->SetProcessShortCuts(true);
        // Buttons added later go behind the chevron first, as those read from a form do.
        bar_->SetChevronPriorityForNewItems(tbcpLowest);
        for (const char16_t* caption : {u"One", u"T&wo", u"Three", u"Four", u"Five", u"Six", u"Seven", u"Eight"}) {
            buttons_.push_back(AddItem<ClickTarget>(bar_->Items(), caption));
        }
        // The same shortcut as the menu's Open: one key press must run only one of them.
        buttons_[0]->SetShortCut(scCtrl | 'O');
        bar_->SetDockRow(1);
        bar_->SetCurrentDock(dock_);

        form_->Show();
        ASSERT_TRUE(PumpUntil([&] { return form_->Active(); }));
        ::SetForegroundWindow(form_->Handle());
        ::SetFocus(form_->Handle());
        ASSERT_TRUE(PumpQueued());
    }

    void RunScript(Script& script) { EXPECT_EQ(toolbartest::RunScript(script, menu_->View()), ""); }
    bool MenuLoopRunning() const { return (menu_->View()->State() & kVsModal) != 0; }
    TTBItemViewer* MenuSelected() const { return menu_->View()->Selected(); }
    TTBView* OpenMenu() const { return menu_->View()->OpenView(); }

    TForm* form_ = nullptr;
    TTBDock* dock_ = nullptr;
    TTBCustomToolbar* menu_ = nullptr;
    TTBCustomToolbar* bar_ = nullptr;
    SubmenuItem* file_ = nullptr;
    SubmenuItem* edit_ = nullptr;
    ClickTarget* open_ = nullptr;
    std::vector<ClickTarget*> buttons_;
};

}  // namespace

TEST_F(Toolbars, CtrlORunsOneItemOnceAndNothingWhileTheFormIsDisabled) {
    ASSERT_TRUE(tb::AppHookInstalled());
    ASSERT_EQ(tb::RegisteredToolbars().size(), 2u);
    int popups = 0;
    file_->onPopup = [&] { ++popups; };

    PressWith(VK_CONTROL, 'O');
    ASSERT_TRUE(PumpQueued());
    EXPECT_EQ(open_->clicks, 1);
    EXPECT_EQ(buttons_[0]->clicks, 0);
    EXPECT_EQ(popups, 1);  // the submenu was told before its item ran

    // A modal dialog disables the form: the same key reaches the application hook but runs nothing.
    SendKey(VK_CONTROL);
    ASSERT_TRUE(PumpQueued());
    ::EnableWindow(form_->Handle(), FALSE);
    ::SendMessageA(Application->Handle(), CM_APPKEYDOWN, 'O', 0);
    ::EnableWindow(form_->Handle(), TRUE);
    ::SendMessageA(Application->Handle(), CM_APPKEYDOWN, 'O', 0);
    SendKey(VK_CONTROL, true);
    ASSERT_TRUE(PumpQueued());
    EXPECT_EQ(open_->clicks, 2);  // only the second, with the form enabled again
    EXPECT_EQ(buttons_[0]->clicks, 0);

    // Without the menu bar's item the toolbar's own takes the key.
    open_->SetShortCut(0);
    PressWith(VK_CONTROL, 'O');
    ASSERT_TRUE(PumpQueued());
    EXPECT_EQ(buttons_[0]->clicks, 1);
    EXPECT_EQ(open_->clicks, 2);
}

TEST_F(Toolbars, TheMenuBarTakesAltF10AndAltLetterAndAToolbarItsAccelerators) {
    Script script;
    script.steps = {
        Act("Alt", [&] { Press(VK_MENU); }),
        {"keyboard mode on File",
         [&] {
             return MenuLoopRunning() && MenuSelected() && MenuSelected()->Item() == file_ && !OpenMenu() &&
                    (menu_->View()->State() & kVsShowAccels);
         }},
        Act("Esc", [&] { Press(VK_ESCAPE); }),
        {"ended", [&] { return !MenuLoopRunning(); }},
        Act("F10", [&] { Press(VK_F10); }),
        {"F10 selects File", [&] { return MenuLoopRunning() && MenuSelected() && MenuSelected()->Item() == file_; }},
        Act("Esc after F10", [&] { Press(VK_ESCAPE); }),
        {"ended after F10", [&] { return !MenuLoopRunning(); }},
        Act("Alt+E", [&] { PressWith(VK_MENU, 'E'); }),
        {"Edit open", [&] { return OpenMenu() && menu_->View()->OpenViewer()->Item() == edit_; }},
        Act("Esc Esc",
            [&] {
                Press(VK_ESCAPE);
                Press(VK_ESCAPE);
            }),
        {"ended after Alt+E", [&] { return !MenuLoopRunning(); }},
    };
    RunScript(script);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(VisiblePopupsOfThread(), 0);

    // A letter no item uses opens nothing and leaves the underlines shown.
    PressWith(VK_MENU, 'Q');
    ASSERT_TRUE(PumpQueued());
    EXPECT_FALSE(MenuLoopRunning());
    EXPECT_TRUE(menu_->View()->State() & kVsShowAccels);

    // An ordinary toolbar answers its items' accelerators: Alt+W runs "T&wo" at once.
    PressWith(VK_MENU, 'W');
    ASSERT_TRUE(PumpQueued());
    EXPECT_EQ(buttons_[1]->clicks, 1);
    EXPECT_FALSE(bar_->View()->State() & kVsModal);
    EXPECT_FALSE(MenuLoopRunning());
}

TEST_F(Toolbars, APressOnAButtonRunsItWithoutMovingTheToolbarAndOneOnEmptySpaceDragsItWithoutAMenu) {
    int popups = 0;
    for (int i = 0; i < menu_->Items()->Count(); ++i) {
        static_cast<SubmenuItem*>(menu_->Items()->Items(i))->onPopup = [&] { ++popups; };
    }
    const TRect barBefore = Bounds(bar_->Left(), bar_->Top(), bar_->Width(), bar_->Height());
    const int row = bar_->DockRow(), pos = bar_->DockPos();
    // Far enough for a drag: into the middle of the form's MDI client.
    const TPoint away = form_->ClientToScreen(TPoint{260, 190});

    // Pressed, moved by more than a drag would need inside the button, released on it: one click, no move.
    ClickTarget* two = buttons_[1];
    const TRect b = ScreenBounds(bar_->View()->Find(two));
    RunMousePath({Point(b.Left + 3, b.Top + 3), Point(b.Right - 3, b.Bottom - 3), Point(b.Right - 4, b.Bottom - 4)});
    EXPECT_EQ(two->clicks, 1);
    // Pressed on the button and dragged away: the toolbar stays where it is, and the release elsewhere clicks
    // nothing.
    RunMousePath({Point(b.Left + 3, b.Top + 3), Point(b.Left + 3, b.Bottom + 20), away});
    EXPECT_EQ(two->clicks, 1);
    EXPECT_EQ(bar_->CurrentDock(), dock_);
    EXPECT_FALSE(bar_->Floating());
    EXPECT_EQ(bar_->DockRow(), row);
    EXPECT_EQ(bar_->DockPos(), pos);
    EXPECT_EQ(Bounds(bar_->Left(), bar_->Top(), bar_->Width(), bar_->Height()), barBefore);
    EXPECT_EQ(::GetCapture(), nullptr);

    // The menu bar fills its row; past its last item it is empty, and a press there drags it off the dock.
    TTBView* view = menu_->View();
    const TPoint emptyPart{menu_->ClientWidth() - 10, menu_->ClientHeight() / 2};
    ASSERT_EQ(view->ViewerAtPoint(emptyPart), nullptr);
    ASSERT_GT(emptyPart.X, view->Find(menu_->Items()->Items(menu_->Items()->Count() - 1))->BoundsRect().Right);
    const TPoint empty = menu_->ClientToScreen(emptyPart);
    RunMousePath({empty, Point(empty.X - 10, empty.Y + 30), Point(away.X + 20, away.Y - 10), away});
    EXPECT_TRUE(menu_->Floating());
    EXPECT_NE(menu_->CurrentDock(), dock_);
    EXPECT_EQ(popups, 0);
    EXPECT_EQ(VisiblePopupsOfThread(), 0);
    EXPECT_FALSE(MenuLoopRunning());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(Toolbars, ThePointerOverAButtonShowsItsCyrillicShortHintInTheToolbarHintWindowAndItsLongHintAsStatus) {
    // "Open" and "Open the file" in Russian: none of it exists in the Western code page.
    const WideString shortHint = u"\u041e\u0442\u043a\u0440\u044b\u0442\u044c";
    const WideString longHint = shortHint + u" \u0444\u0430\u0439\u043b";
    ClickTarget* button = buttons_[2];
    button->SetHint(shortHint + u"|" + longHint);
    bar_->SetShowHint(true);
    const bool showHint = Application->ShowHint();
    const int pause = Application->HintPause(), shortPause = Application->HintShortPause();
    const int hidePause = Application->HintHidePause();
    Application->SetShowHint(true);
    Application->SetHintPause(50);
    Application->SetHintShortPause(20);
    Application->SetHintHidePause(10000);
    TScopeExit restore([&] {
        Application->CancelHint();
        Application->SetShowHint(showHint);
        Application->SetHintPause(pause);
        Application->SetHintShortPause(shortPause);
        Application->SetHintHidePause(hidePause);
    });
    auto hintShown = [] {
        THintWindow* w = Application->HintWindow();
        return w && w->HandleAllocated() && ::IsWindowVisible(w->Handle());
    };
    ASSERT_FALSE(hintShown());

    // The first move over the button gives the toolbar the item's hint; the next one starts the hint pause.
    const TPoint centre = CentreOf(bar_->View()->Find(button));
    MoveTo(centre);
    ASSERT_TRUE(RunApplicationUntil([&] { return !bar_->Hint().empty(); }));
    MoveTo(Point(centre.X + 1, centre.Y));
    ASSERT_TRUE(RunApplicationUntil(hintShown));

    auto* hint = dynamic_cast<TTBHintWindow*>(Application->HintWindow());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->WideCaption(), shortHint);
    // Where the class library keeps its status text: the long part, still as the UTF-8 bytes of the wide text.
    EXPECT_TRUE(RunApplicationUntil([&] { return Application->Hint() == Utf8Encode(longHint); }))
        << Application->Hint();

    // The hint is about that button alone: on the next one, still the same toolbar control, the hint follows.
    const WideString nextHint = u"\u0421\u043e\u0445\u0440\u0430\u043d\u0438\u0442\u044c";  // "Save"
    buttons_[3]->SetHint(nextHint);
    MoveTo(CentreOf(bar_->View()->Find(buttons_[3])));
    EXPECT_TRUE(RunApplicationUntil([&] {
        auto* shown = dynamic_cast<TTBHintWindow*>(Application->HintWindow());
        return hintShown() && shown && shown->WideCaption() == nextHint;
    }));
}

TEST_F(Toolbars, ASqueezedFormWrapsTheMenuBarAndHidesButtonsBehindTheChevron) {
    const int oneLine = menu_->Height();
    ASSERT_EQ(ChevronViewer(bar_->View())->Show(), false);
    form_->SetBounds(form_->Left(), form_->Top(), 160, 300);
    ASSERT_TRUE(PumpQueued());

    // The menu bar wraps into more lines and its row grows thicker.
    EXPECT_GT(menu_->Height(), oneLine);
    EXPECT_LE(menu_->Left() + menu_->Width(), dock_->ClientWidth());
    // The toolbar shrinks to the dock, and what it has no room for goes behind the chevron.
    TTBView* view = bar_->View();
    TTBItemViewer* chevron = ChevronViewer(view);
    ASSERT_TRUE(chevron->Show());
    EXPECT_TRUE(bar_->ChevronItem()->Enabled());
    EXPECT_LE(bar_->Left() + bar_->Width(), dock_->ClientWidth());
    EXPECT_EQ(chevron->BoundsRect().Right, bar_->ClientWidth());
    std::vector<TTBCustomItem*> hidden;
    for (int i = 0; i < view->ViewerCount(); ++i) {
        TTBItemViewer* v = view->Viewers(i);
        if (v == chevron) continue;
        if (v->OffEdge()) {
            hidden.push_back(v->Item());
        } else {
            EXPECT_LE(v->BoundsRect().Right, chevron->BoundsRect().Left) << i;
        }
    }
    ASSERT_FALSE(hidden.empty());
    EXPECT_EQ(hidden.back(), buttons_.back());

    // The chevron is painted: its glyph in button text on the button face.
    ::RedrawWindow(bar_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ASSERT_TRUE(testsupport::WaitUntilOnScreen(form_->Handle(), apptest::ApplicationStep));
    const TRect glyphArea = ScreenBounds(chevron);
    const std::string path = testsupport::ArtifactPath("chevron.bmp");
    testsupport::SaveScreen(path);
    const testsupport::SavedPicture shot(path);
    const RECT area = ToRECT(glyphArea);
    EXPECT_GE(shot.Matching(area, ::GetSysColor(COLOR_BTNTEXT)), 10);
    const COLORREF face = static_cast<COLORREF>(ColorToRGB(bar_->Color()));
    EXPECT_GE(shot.Matching(area, face), glyphArea.Width() * glyphArea.Height() / 2);

    // A click on the chevron opens its menu with exactly the hidden buttons; choosing one runs it.
    std::vector<TTBCustomItem*> listed;
    Script script;
    script.steps = {
        Act("click the chevron", [&] { ClickAt(CentreOf(chevron)); }),
        {"menu open", [&] { return view->OpenView() && view->OpenWindow()->Visible(); }},
        Act("lists the hidden",
            [&] {
                TTBView* menu = view->OpenView();
                for (int i = 0; i < menu->ViewerCount(); ++i) {
                    if (menu->Viewers(i)->Show()) listed.push_back(menu->Viewers(i)->Item());
                }
            }),
        Act("click the last", [&] { ClickAt(CentreOf(view->OpenView()->Find(buttons_.back()))); }),
        {"closed", [&] { return !view->OpenView() && !(view->State() & kVsModal); }},
    };
    EXPECT_EQ(toolbartest::RunScript(script, view), "");
    EXPECT_EQ(listed, hidden);
    EXPECT_EQ(buttons_.back()->clicks, 1);
    // The button used from the chevron's menu moved onto the toolbar; another one went behind in its place.
    EXPECT_FALSE(view->Find(buttons_.back())->OffEdge());
    EXPECT_TRUE(view->Find(buttons_.back())->Show());
    int behind = 0;
    for (ClickTarget* b : buttons_) behind += view->Find(b)->OffEdge();
    EXPECT_EQ(behind, static_cast<int>(hidden.size()));
}

TEST_F(Toolbars, AFloatingToolbarResizedByItsRightBorderTakesTheSizeOfAWrappedLayout) {
    bar_->SetFloating(true);
    ASSERT_TRUE(PumpQueued());
    TTBFloatingWindowParent* frame = bar_->FloatingParent();
    ASSERT_NE(frame, nullptr);
    const std::vector<tb::TFloatingSize> sizes = bar_->CollectFloatingSizes();
    ASSERT_GE(sizes.size(), 3u);
    const TSize nc{frame->Width() - bar_->Width(), frame->Height() - bar_->Height()};
    EXPECT_EQ(bar_->Width(), sizes.front().width);  // one line to start with
    EXPECT_EQ(bar_->Height(), sizes.front().height);

    WNDCLASSA wc{};
    wc.lpfnWndProc = &PointerHelperProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "ToolbarTestPointer";
    ::RegisterClassA(&wc);
    HWND helper =
        ::CreateWindowExA(0, "ToolbarTestPointer", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    TScopeExit destroyHelper([&] { ::DestroyWindow(helper); });

    RECT r{};
    ::GetWindowRect(frame->Handle(), &r);
    const int y = (r.top + r.bottom) / 2;
    // Dragged to a bit more than half its width: the frame jumps to a listed layout, not to the pointer.
    const int target = r.left + (r.right - r.left) / 2 + 7;
    ::SetCursorPos(r.right - 1, y);
    for (int x = r.right - 11; x > target; x -= 10)
        ::PostMessageA(helper, kMovePointer, reinterpret_cast<WPARAM>(bar_->Handle()), MAKELPARAM(x, y));
    ::PostMessageA(helper, kMovePointer, reinterpret_cast<WPARAM>(bar_->Handle()), MAKELPARAM(target, y));
    ::PostMessageA(helper, kPostUp, reinterpret_cast<WPARAM>(bar_->Handle()), 0);
    ::SendMessageA(frame->Handle(), WM_NCLBUTTONDOWN, HTRIGHT, MAKELPARAM(r.right - 1, y));
    ASSERT_TRUE(PumpQueued());
    EXPECT_EQ(::GetCapture(), nullptr);

    RECT after{};
    ::GetWindowRect(frame->Handle(), &after);
    EXPECT_EQ(after.left, r.left);
    EXPECT_EQ(after.top, r.top);
    const auto listed = std::find_if(sizes.begin(), sizes.end(), [&](const tb::TFloatingSize& s) {
        return s.width + nc.cx == after.right - after.left;
    });
    ASSERT_NE(listed, sizes.end()) << after.right - after.left;
    EXPECT_NE(listed, sizes.begin());
    EXPECT_EQ(after.bottom - after.top, listed->height + nc.cy);
    EXPECT_EQ(bar_->FloatingWidth(), listed->width);
    EXPECT_EQ(bar_->Width(), listed->width);
    EXPECT_EQ(bar_->Height(), listed->height);
    EXPECT_GT(bar_->Height(), sizes.front().height);  // wrapped into more lines
}

namespace {

// What becomes of Alt+- typed in an MDI child: where its WM_SYSCHAR is taken from the queue (after the menu
// bar's message hook), and what the frame's window then gets.
struct MinusKeySpy : TObject {
    TWndMethod frameProc;
    HWND frame = nullptr;
    int charsForFrame = 0;   // WM_SYSCHAR "-" dispatched to the frame's window
    int charsElsewhere = 0;  // ... to any other window
    int keyMenus = 0;        // SC_KEYMENU "-" at the frame
    int menuChars = 0;       // the frame's default handling looking for "-" in the window menu it tracks
    int menuLoops = 0;       // menu loops of the frame running
    void Queue(TMsg& msg, bool&) {
        if (msg.message == WM_SYSCHAR && msg.wParam == '-') ++(msg.hwnd == frame ? charsForFrame : charsElsewhere);
    }
    void FrameProc(TMessage& message) {
        switch (message.Msg) {
            case WM_SYSCOMMAND: keyMenus += (message.WParam & 0xFFF0) == SC_KEYMENU && message.LParam == '-'; break;
            case WM_MENUCHAR:
                menuChars += LOWORD(message.WParam) == '-' && (HIWORD(message.WParam) & MF_SYSMENU);
                break;
            case WM_ENTERMENULOOP: ++menuLoops; break;
            case WM_EXITMENULOOP: --menuLoops; break;
            default: break;
        }
        frameProc(message);
    }
};

class MdiMenuBar : public GuiTest {};

}  // namespace

// The main form is the MDI frame with a menu bar; the focus is in an MDI child. Alt+- is for the child's window
// menu: the menu bar's hook sends its WM_SYSCHAR to the frame, the menu bar finds no item for "-" and leaves
// the key menu command to the frame's default handling (DefFrameProc) without a beep, and that handling looks for
// "-" (WM_MENUCHAR), which on Windows opens the active child's window menu. Wine 8 answers that WM_MENUCHAR with 0
// and opens nothing, so the test stops at what the program does.
TEST_F(MdiMenuBar, AltMinusInAChildGoesToTheFramesDefaultHandlingWithoutABeepOrAMenu) {
    ASSERT_EQ(Application->MainForm(), nullptr);
    TForm* frame = nullptr;
    Application->CreateForm(TForm::StaticClass(), frame);
    TScopeExit freeFrame([&] { Free(frame); });
    frame->SetFormStyle(fsMDIForm);
    frame->SetBounds(40, 40, 480, 320);
    auto* dock = Create<TTBDock>(frame);
    dock->SetParent(frame);
    auto* menu = Create<TTBCustomToolbar>(frame);
    menu->SetMenuBar(true);
    auto* file = AddItem<SubmenuItem>(menu->Items(), u"&File");
    AddItem<ClickTarget>(file, u"&Open");
    int popups = 0;
    file->onPopup = [&] { ++popups; };
    menu->SetCurrentDock(dock);
    frame->Show();

    TForm* child = Create<TForm>(frame, NoBuilders);
    child->SetFormStyle(fsMDIChild);
    child->SetCaption("Child");
    child->SetBounds(10, 10, 200, 120);
    child->Show();
    ASSERT_TRUE(PumpUntil([&] { return frame->Active(); }));
    ::SetForegroundWindow(frame->Handle());
    ::SetFocus(child->Handle());
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == child->Handle(); }));
    ASSERT_TRUE(PumpQueued());

    MinusKeySpy spy;
    spy.frame = frame->Handle();
    spy.frameProc = frame->WindowProc;
    frame->WindowProc = MakeMethod<&MinusKeySpy::FrameProc>(&spy);
    Application->OnMessage = MakeMethod<&MinusKeySpy::Queue>(&spy);
    TScopeExit unspy([&] {
        frame->WindowProc = spy.frameProc;
        Application->OnMessage = nullptr;
    });

    Script script;
    script.steps = {
        Act("Alt+-", [&] { PressWith(VK_MENU, VK_OEM_MINUS); }),
        {"the frame's default handling", [&] { return spy.menuChars > 0; }},
        Act("Esc",
            [&] {
                Press(VK_ESCAPE);
                Press(VK_ESCAPE);
            }),
        {"no menu loop left", [&] { return spy.menuLoops == 0; }},
    };
    EXPECT_EQ(toolbartest::RunScript(script, menu->View()), "");

    EXPECT_EQ(spy.charsForFrame, 1);
    EXPECT_EQ(spy.charsElsewhere, 0);
    EXPECT_EQ(spy.keyMenus, 1);
    EXPECT_EQ(spy.menuChars, 1);
    EXPECT_EQ(popups, 0);
    EXPECT_FALSE(menu->View()->State() & kVsModal);
    EXPECT_EQ(VisiblePopupsOfThread(), 0);
    EXPECT_EQ(::GetCapture(), nullptr);
}
