// Menus and modal prompts in the whole program, driven with the real pointer: a submenu whose items take seconds
// to gather, the save question over the menu bar, the click that answers a prompt, and what a reopened file
// starts with.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/core/TKelvoCommandHistoryList.h"
#include "app/core/TKelvoGraphicsDocument.h"
#include "app/core/TKelvoGraphicsEditorDocuments.h"
#include "app/win/KelvoGraphicsIO.h"
#include "app/win/TKelvoGraphicsEditor.h"
#include "app/win/TKelvoGraphicsView.h"
#include "app/win/TMainForm.h"
#include "classlib/core/CodePages.h"
#include "classlib/win/WinRects.h"
#include "classlib/win/WindowDC.h"
#include "support/DialogDriver.h"
#include "support/RealInput.h"
#include "support/ScreenPicture.h"
#include "support/TwainTestSource.h"
#include "tests/app/win/PixelTestSupport.h"
#include "tests/classlib/gui/ApplicationTestSupport.h"
#include "tests/main/gui/ProgramTestSupport.h"
#include "tests/support/MessagePump.h"
#include "themed/win/TSkinCustomItem.h"
#include "themed/win/TSkinToolbar.h"
#include "toolbar/win/TTBItemViewer.h"
#include "toolbar/win/TTBPopupWindow.h"
#include "toolbar/win/TTBToolbarView.h"
#include "toolbar/win/TTBView.h"
#include "tools/win/TKelvoCorrectionToolControl.h"
#include "tools/win/TKelvoCrop2Tool.h"
#include "tools/win/TKelvoCrop2ToolControl.h"
#include "tools/win/TKelvoPersp4Tool.h"
#include "tools/win/TKelvoPersp4ToolFrame.h"
#include "tools/win/TKelvoResizeFrame.h"
#include "tools/win/TKelvoResizeTool.h"
#include "tools/win/TKelvoRotateFrame.h"
#include "tools/win/TKelvoRotateTool.h"
#include "themed/win/TSkinStatusPanel.h"
#include "unicode/win/TUniEdit.h"
#include "unicode/win/TUniButton.h"

using testsupport::PumpUntil;

namespace {

class MenusAndPrompts : public kelvotest::ProgramTest {};

// The viewer of the item in the view, in screen coordinates; empty when the view does not show it.
TRect ScreenBounds(TTBView* view, HWND window, TTBCustomItem* item) {
    TTBItemViewer* viewer = view ? view->Find(item) : nullptr;
    if (!viewer) return TRect{};
    const TRect b = viewer->BoundsRect();
    POINT p{b.Left, b.Top};
    ::ClientToScreen(window, &p);
    return TRect{p.x, p.y, p.x + b.Width(), p.y + b.Height()};
}

TPoint Centre(const TRect& r) { return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// Whether the display shows the window as it drew itself, left of x (screen coordinates).
bool ShownLeftOf(HWND window, int x) {
    RECT r{};
    ::GetWindowRect(window, &r);
    const int w = std::min<int>(r.right, x) - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return false;
    const TWindowDC screen;
    const TWindowDC own(window, true);
    return testsupport::CopyPixels(screen.Get(), r.left, r.top, w, h) == testsupport::CopyPixels(own.Get(), 0, 0, w, h);
}

HWND OpenPopup(TTBView* view) {
    TTBPopupWindow* window = view ? view->OpenWindow() : nullptr;
    return window && window->HandleAllocated() && ::IsWindowVisible(window->Handle()) ? window->Handle() : nullptr;
}

}  // namespace

// Gathering the scanner sources takes seconds under Wine (its camera source): meanwhile the File menu stays open
// and painted, and the Import submenu then opens beside its item with the sources in it.
TEST_F(MenusAndPrompts, ImportOpensBesideTheFileMenuWhileASlowSourceListIsGathered) {
    ASSERT_NO_FATAL_FAILURE(testsupport::InstallTwainTestSource());
    testsupport::TEnvironmentSwitch slow("VANTOREL_TESTDS_HANG", "IDENTITY.GET:3000");
    TTBView* bar = form_->Menu->View();
    const TRect file = ScreenBounds(bar, form_->Menu->Handle(), form_->FileMenuItem);
    ASSERT_FALSE(file.IsEmpty());
    ASSERT_TRUE(editor_->ImportMenuItem->Visible());

    // The menus run their own loop from the click on: the pointer and the watch on the menus are another
    // thread's, which only reads window states and the views' layout while the loop waits.
    std::atomic<bool> done{false}, hidden{false}, opened{false}, onScreen{false};
    std::atomic<HWND> fileWindow{nullptr}, importWindow{nullptr};
    std::atomic<ULONGLONG> longestUnpainted{0};
    TRect import{}, importItem{};
    POINT pointerAtEnd{};
    std::thread user([&] {
        const DWORD limit = 2 * testsupport::kPumpTimeoutMs;
        testsupport::MoveTo(Centre(file));
        testsupport::WaitUntilHandled(form_->Handle());
        testsupport::ClickAt(Centre(file));
        testsupport::WaitOffThread([&] { return (fileWindow = OpenPopup(bar)) != nullptr; }, limit);
        if (!fileWindow) return void(done = true);
        TTBView* fileView = bar->OpenView();
        importItem = ScreenBounds(fileView, fileWindow, editor_->ImportMenuItem);
        testsupport::MoveTo(Centre(importItem));
        // Until the submenu shows, the File menu is made to repaint over and over, as a window moved across it
        // would: each time it must be painted again at once, not when the list is complete.
        ULONGLONG dirtySince = 0;
        testsupport::WaitOffThread(
            [&] {
                if (!::IsWindowVisible(fileWindow)) hidden = true;
                const ULONGLONG now = ::GetTickCount64();
                if (!::GetUpdateRect(fileWindow, nullptr, FALSE)) {
                    if (dirtySince) longestUnpainted = std::max<ULONGLONG>(longestUnpainted.load(), now - dirtySince);
                    ::InvalidateRect(fileWindow, nullptr, FALSE);
                    dirtySince = now;
                }
                return (importWindow = OpenPopup(fileView)) != nullptr;
            },
            limit);
        if (dirtySince && ::GetUpdateRect(fileWindow, nullptr, FALSE))
            longestUnpainted = std::max<ULONGLONG>(longestUnpainted.load(), ::GetTickCount64() - dirtySince);
        opened = importWindow != nullptr;
        ::GetCursorPos(&pointerAtEnd);
        if (opened) {
            RECT r{};
            ::GetWindowRect(importWindow, &r);
            import = FromRECT(r);
            if (!::IsWindowVisible(fileWindow)) hidden = true;
            // The submenu overlaps its parent's edge: the display is compared with the submenu, and with the File
            // menu beside it (under Wine it once showed the submenu alone while the File menu, painted, stayed
            // behind the main window).
            onScreen = testsupport::WaitOffThread(
                [&] {
                    return testsupport::ScreenShows(importWindow) && !::GetUpdateRect(fileWindow, nullptr, FALSE) &&
                           ShownLeftOf(fileWindow, import.Left);
                },
                limit);
            testsupport::SaveScreen(testsupport::ArtifactPath("menu-file-import.bmp"));
        }
        for (int i = 0; i < 3; ++i) {
            testsupport::Press(VK_ESCAPE);
            testsupport::WaitUntilHandled(form_->Handle());
        }
        done = true;
    });
    const bool finished = testsupport::WaitFor(
        "the menus opened and closed", [&] { return done.load(); }, 8 * testsupport::kPumpTimeoutMs);
    user.join();
    ASSERT_TRUE(finished);
    ASSERT_TRUE(fileWindow.load());
    EXPECT_FALSE(hidden) << "the File menu went away while the sources were gathered";
    ASSERT_TRUE(opened) << "the Import submenu did not open; the pointer was at " << pointerAtEnd.x << ","
                        << pointerAtEnd.y << ", the item at " << importItem.Left << "," << importItem.Top << "-"
                        << importItem.Right << "," << importItem.Bottom << ", sources listed "
                        << editor_->ImportMenuItem->Count();
    EXPECT_LT(longestUnpainted.load(), 1500u) << "the File menu stayed unpainted while the sources were gathered";
    EXPECT_TRUE(onScreen) << "the display does not show the File menu and the Import submenu beside it";
    // A submenu of a popup menu: its left at the parent item's right - 3, its top at the item's top - 3.
    EXPECT_EQ(import.Left, importItem.Right - 3);
    EXPECT_EQ(import.Top, importItem.Top - 3);
    bool listed = false;
    for (int i = 0; i < editor_->ImportMenuItem->Count(); ++i)
        listed =
            listed || editor_->ImportMenuItem->Items(i)->Caption() == AnsiToWide(testsupport::kTwainTestSourceName);
    EXPECT_TRUE(listed);
    EXPECT_TRUE(PumpUntil([&] { return !OpenPopup(bar); }));
}

namespace {

// The pixels the display shows of a window's area.
std::vector<std::uint32_t> ShownPixels(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    const TWindowDC screen;
    return testsupport::CopyPixels(screen.Get(), r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

// Closing the window (its caption's close button) with a changed image asks to save: while the question is up
// the menu bar shows its items, and after Cancel it still does.
TEST_F(MenusAndPrompts, TheMenuBarStaysPaintedUnderTheSaveQuestionAndAfterItsCancel) {
    ASSERT_TRUE(OpenGradient());
    editor_->GetActiveDocument()->SetSaved(false);
    const HWND bar = form_->Menu->Handle();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return testsupport::ScreenShows(bar); }));
    const std::vector<std::uint32_t> painted = ShownPixels(bar);

    std::wstring question;
    testsupport::DialogDriver cancel(
        {L""},
        [&](HWND box) {
            question = testsupport::MessageBoxText(box);
            testsupport::SaveScreen(testsupport::ArtifactPath("save-question-menu-bar.bmp"));
            testsupport::PressButton(box, IDCANCEL);
        },
        1, [&] { return ShownPixels(bar) == painted; });
    // What the caption's close button sends.
    ::PostMessageW(form_->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    const bool answered = testsupport::WaitFor(
        "the save question answered", [&] { return cancel.Answered() > 0; }, 4 * testsupport::kPumpTimeoutMs);
    ASSERT_TRUE(answered);
    EXPECT_EQ(question, L"Do you want to save the changes to photo.png?");
    EXPECT_TRUE(editor_->GetActiveDocument());
    EXPECT_TRUE(::IsWindowVisible(form_->Handle()));
    EXPECT_TRUE(PumpUntil([&] { return ShownPixels(bar) == painted; })) << "the menu bar stayed blank";
}

namespace {

// A 1600 x 1200 gradient as a PNG file of the test's folder, opened: it fills the view at best fit.
bool OpenLargeImage(TKelvoGraphicsEditor& editor, const std::string& path) {
    TKelvoPixelBuffer pixels(KelvoFormatBGR24, MakeRect(0, 0, 1600, 1200));
    pixeltest::FillGradient(pixels);
    TKelvoProperties none;
    return WriteGraphicsFile(AnsiToWide(path), KelvoFormatPNG, pixels, TKelvoRect{}, none, TKelvoResolution{}, 80) &&
           editor.Documents().Open(AnsiToWide(path), nullptr, true) && editor.GetActiveView();
}

}  // namespace

namespace {

// A step whose undoing fails with an error prompt, as undoing a turn of a photo too large for the memory left
// does in the 32-bit program: Undo's prompt, on demand.
class TPromptingUndoStep : public TKelvoCommandState {
public:
    explicit TPromptingUndoStep(TKelvoGraphicsDocument& document) : document_(document) {}
    bool Undo() override {
        document_.ShowError(u"There is not enough memory to undo this change.");
        return false;
    }
    bool Redo() override { return true; }

private:
    TKelvoGraphicsDocument& document_;
};

// The screen point of an image point of the view.
TPoint ScreenPoint(TKelvoGraphicsView& view, TKelvoPoint image) {
    const TKelvoPoint d = view.MapMode().LogicalToDevicePoint(image);
    POINT p{d.X, d.Y};
    ::ClientToScreen(view.Handle(), &p);
    return TPoint{p.x, p.y};
}

TPoint OkButtonCentre(HWND box) {
    RECT r{};
    ::GetWindowRect(::GetDlgItem(box, IDOK), &r);
    return TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Two clicks at the point as fast as a double-click.
void DoubleClickAt(TPoint p) {
    ::SetCursorPos(p.X, p.Y);
    INPUT input[5]{};
    input[0] = testsupport::PointerMove(p);
    for (int i = 1; i < 5; ++i) {
        input[i].type = INPUT_MOUSE;
        input[i].mi.dwFlags = i % 2 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    }
    ::SendInput(5, input, sizeof(INPUT));
}

// With the button held on the view, F10 from the user's thread takes the keyboard to the menu bar, whose loop
// takes the pointer; then Esc twice leaves the menus and the button comes up at release. True when all of it was
// handled in time and the menus had the pointer meanwhile and gave it up.
bool MenuBarTakesTheHeldPointer(HWND form, HWND view, TPoint release) {
    // The menus run their own loop from the key on: the keys and the pointer are another thread's.
    std::atomic<bool> done{false}, menuTookThePointer{false};
    const DWORD uiThread = ::GetCurrentThreadId();
    std::thread user([&] {
        auto menusHoldThePointer = [&] {
            GUITHREADINFO info{};
            info.cbSize = sizeof(info);
            return ::GetGUIThreadInfo(uiThread, &info) && info.hwndCapture && info.hwndCapture != view;
        };
        testsupport::Press(VK_F10);
        // This thread has no windows: the pump only waits on it, between looks at the UI thread's state.
        menuTookThePointer = testsupport::PumpUntil(menusHoldThePointer);
        // No Esc beyond what the menus take: one more would reach the view's tool (Esc drops a crop selection).
        for (int i = 0; i < 3 && menusHoldThePointer(); ++i) {
            testsupport::Press(VK_ESCAPE);
            testsupport::WaitUntilHandled(form);
            testsupport::PumpUntil([&] { return !menusHoldThePointer(); });
        }
        testsupport::SendPointer(release, MOUSEEVENTF_LEFTUP);
        testsupport::WaitUntilHandled(form);
        done = true;
    });
    const bool finished = apptest::WaitFor(
        "the menus left and the button released", [&] { return done.load(); }, 3 * testsupport::kPumpTimeoutMs);
    user.join();
    EXPECT_TRUE(menuTookThePointer) << "the menu bar's loop did not take the pointer";
    return finished && menuTookThePointer && apptest::PumpQueued();
}

}  // namespace

// The four-point tool on a photo that fills the view, with an Undo whose step brings up an error prompt.
class PromptOverTheImage : public MenusAndPrompts {
protected:
    void SetUp() override {
        MenusAndPrompts::SetUp();
        if (HasFatalFailure()) return;
        tool_ = Find<TKelvoPersp4Tool>();
        ASSERT_TRUE(tool_);
        ASSERT_EQ(editor_->ActiveTool(), tool_);
        ASSERT_TRUE(OpenLargeImage(*editor_, dir_.File("large.png")));
        view_ = editor_->GetActiveView();
        for (int i = 0; i < view_->ObjectCount(); ++i)
            if (auto* c = dynamic_cast<TKelvoCorrectionToolControl*>(view_->GetObject(i)); c && c->Shown())
                control_ = c;
        ASSERT_TRUE(control_);
        TKelvoGraphicsDocument* document = editor_->GetActiveDocument();
        document->AddCommandState(std::make_unique<TPromptingUndoStep>(*document));
        view_->SetFocus();
        ASSERT_TRUE(apptest::PumpUntil([&] {
            editor_->UpdateState();
            return editor_->UndoMenuItem->Enabled() && view_->Focused();
        }));
    }

    // Ctrl+Z typed, and the prompt it brings answered by answer(prompt) from the user's thread; true when the
    // prompt came up and went, and the input of the answer has been handled.
    bool UndoAnsweredBy(const std::function<void(HWND)>& answer) {
        std::atomic<bool> done{false}, answered{false};
        const DWORD uiThread = ::GetCurrentThreadId();
        const HWND form = form_->Handle();
        std::thread user([&] {
            testsupport::PressWith(VK_CONTROL, 'Z');
            if (const HWND box = testsupport::WaitForDialog({L"", L"#32770", uiThread})) {
                answer(box);
                answered = testsupport::PumpUntil([&] { return !::IsWindowVisible(box); });
                if (!answered) ::PostMessageW(box, WM_COMMAND, IDOK, 0);  // so that the test ends
                testsupport::WaitUntilHandled(form);
            }
            done = true;
        });
        // The application's loop step: its keyboard path runs the menu's shortcut.
        const bool finished = apptest::WaitFor(
            "the prompt answered", [&] { return done.load(); }, 3 * testsupport::kPumpTimeoutMs);
        user.join();
        return finished && answered && apptest::PumpQueued();
    }

    TKelvoPersp4Tool* tool_ = nullptr;
    TKelvoGraphicsView* view_ = nullptr;
    TKelvoCorrectionToolControl* control_ = nullptr;
};

// Corners are being picked when Undo brings up its prompt, and the prompt's OK is double-clicked: the prompt
// takes the first click, and the second, on the image where the button was a moment before, is the prompt's
// too. No corner is added or taken away.
TEST_F(PromptOverTheImage, ADoubleClickThatAnswersUndosPromptPutsNoCorner) {
    const TKelvoPoint corners[] = {{300, 200}, {1250, 260}};
    for (std::size_t i = 0; i < 2; ++i) {
        testsupport::ClickAt(ScreenPoint(*view_, corners[i]));
        ASSERT_TRUE(apptest::PumpUntil([&] { return tool_->Points().size() == i + 1; })) << "corner " << i;
    }
    const std::vector<TRealPoint> picked = tool_->Points();
    TPoint ok{};
    ASSERT_TRUE(UndoAnsweredBy([&](HWND box) {
        ok = OkButtonCentre(box);
        testsupport::SaveScreen(testsupport::ArtifactPath("undo-prompt-over-image.bmp"));
        DoubleClickAt(ok);
    }));
    const TPoint client = view_->ScreenToClient(ok);
    ASSERT_TRUE((TRect{0, 0, view_->ClientWidth(), view_->ClientHeight()}.Contains(client)))
        << "the prompt's button was not over the image";
    ASSERT_TRUE(apptest::PumpUntil([&] { return testsupport::ScreenShows(form_->Handle()); }));
    testsupport::SaveScreen(testsupport::ArtifactPath("undo-prompt-double-click-answered.bmp"));
    ASSERT_EQ(tool_->Points().size(), picked.size()) << "a corner was put where the prompt's button was";
    for (std::size_t i = 0; i < picked.size(); ++i) {
        EXPECT_EQ(tool_->Points()[i].X, picked[i].X) << i;
        EXPECT_EQ(tool_->Points()[i].Y, picked[i].Y) << i;
    }
}

// A prompt answered with Enter while the pointer rests over the image takes no click of the user's: the
// click made right after it, where the pointer is, picks a corner there.
TEST_F(PromptOverTheImage, AClickRightAfterAPromptAnsweredByTheKeyboardPicksItsCorner) {
    const TPoint at = ScreenPoint(*view_, TKelvoPoint{400, 1000});
    testsupport::MoveTo(at);
    ASSERT_TRUE(UndoAnsweredBy([&](HWND box) {
        testsupport::Press(VK_RETURN);
        testsupport::WaitUntilHandled(box);
        testsupport::ClickAt(at);
    }));
    ASSERT_TRUE(apptest::PumpUntil([&] { return tool_->Points().size() == 1; }));
    EXPECT_NEAR(tool_->Points()[0].X, 400, 2);
    EXPECT_NEAR(tool_->Points()[0].Y, 1000, 2);
}

// The button is held on the image, starting a line, when Undo's key brings up the prompt: the release under
// the prompt and the click on its button answer the prompt, the line is given up (it no longer follows the
// pointer, and no later release ends it), and no corner lands on the image.
TEST_F(PromptOverTheImage, ALineHeldWhenUndoPromptsIsGivenUp) {
    const TPoint press = ScreenPoint(*view_, TKelvoPoint{500, 400});
    testsupport::SendPointer(press, MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(apptest::PumpUntil([&] { return ::GetCapture() == view_->Handle() && control_->Drawing(); }));
    ASSERT_TRUE(UndoAnsweredBy([&](HWND box) {
        testsupport::SendPointer(press, MOUSEEVENTF_LEFTUP);
        testsupport::WaitUntilHandled(box);
        testsupport::ClickAt(OkButtonCentre(box));
    }));
    EXPECT_TRUE(tool_->Points().empty()) << "a corner was put on the image";
    EXPECT_FALSE(control_->Drawing()) << "the line begun before the prompt still follows the pointer";
    EXPECT_NE(::GetCapture(), view_->Handle());
}

// The button is held on the image, starting a line, when F10 takes the keyboard to the menu bar, whose loop
// takes the pointer: the line is given up, and the release after Esc has left the menus picks no corner.
TEST_F(PromptOverTheImage, ALineHeldWhenTheMenuBarTakesThePointerIsGivenUp) {
    const TPoint press = ScreenPoint(*view_, TKelvoPoint{500, 400});
    testsupport::SendPointer(press, MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(apptest::PumpUntil([&] { return ::GetCapture() == view_->Handle() && control_->Drawing(); }));
    ASSERT_TRUE(
        MenuBarTakesTheHeldPointer(form_->Handle(), view_->Handle(), ScreenPoint(*view_, TKelvoPoint{900, 700})));
    EXPECT_TRUE(tool_->Points().empty()) << "the release picked corners";
    EXPECT_FALSE(control_->Drawing());
}

// A crop selection is being moved when F10 takes the pointer to the menu bar: the move is given up, the
// selection is back where it was before the press, and neither later moves nor the release after Esc move it.
TEST_F(MenusAndPrompts, ACropSelectionMovedWhenTheMenuBarTakesThePointerGoesBack) {
    auto* crop = Find<TKelvoCrop2Tool>();
    ASSERT_TRUE(crop);
    ASSERT_TRUE(OpenLargeImage(*editor_, dir_.File("large.png")));
    TKelvoGraphicsView* view = editor_->GetActiveView();
    editor_->SetActiveTool(crop);
    TKelvoCrop2ToolControl* control = crop->ActiveControl();
    ASSERT_TRUE(control && control->Shown());
    view->SetFocus();
    ASSERT_TRUE(apptest::PumpUntil([&] { return view->Focused(); }));
    auto at = [&](std::int32_t x, std::int32_t y) { return ScreenPoint(*view, TKelvoPoint{x, y}); };
    ASSERT_TRUE(testsupport::DragAlong({at(200, 150), at(500, 400)}, view->Handle()));
    ASSERT_EQ(control->State().State, CropShown);
    const TKelvoRect before = control->State().Selection;
    ASSERT_GT(before.Width(), 200);

    testsupport::SendPointer(at(300, 250), MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(apptest::PumpUntil(
        [&] { return ::GetCapture() == view->Handle() && control->State().State == CropAdjusting; }));
    testsupport::SendPointer(at(700, 600));
    ASSERT_TRUE(apptest::PumpUntil([&] { return !(control->State().Selection == before); }));
    ASSERT_TRUE(MenuBarTakesTheHeldPointer(form_->Handle(), view->Handle(), at(900, 700)));
    EXPECT_EQ(control->State().State, CropShown) << "the selection still follows the pointer";
    EXPECT_EQ(control->State().Selection, before);
}

// Open, correct, save, open again: the reopened file starts with nothing to undo and nothing to save, also with
// the lens correction on (its preview is how the file is shown, not a change made to it).
TEST_F(MenusAndPrompts, AReopenedFileStartsWithNothingToUndo) {
    auto* tool = Find<TKelvoPersp4Tool>();
    ASSERT_TRUE(tool);
    const std::string path = dir_.File("large.png");
    ASSERT_TRUE(OpenLargeImage(*editor_, path));
    const auto idle = [&] {
        editor_->UpdateState();
        tool->UpdateState();
        return true;
    };
    // Four corners of a slanted quadrilateral, clicked on the image.
    TKelvoGraphicsView* view = editor_->GetActiveView();
    const TKelvoPoint corners[] = {{300, 200}, {1250, 260}, {1300, 1000}, {250, 950}};
    for (std::size_t i = 0; i < 4; ++i) {
        const TKelvoPoint d = view->MapMode().LogicalToDevicePoint(corners[i]);
        POINT p{d.X, d.Y};
        ::ClientToScreen(view->Handle(), &p);
        testsupport::ClickAt(TPoint{p.x, p.y});
        ASSERT_TRUE(PumpUntil([&] { return tool->Points().size() == i + 1; })) << "corner " << i;
    }
    tool->Persp4Frame()->btFinish->Click();
    ASSERT_TRUE(PumpUntil([&] { return idle() && !tool->Busy() && editor_->UndoMenuItem->Enabled(); }));
    ASSERT_TRUE(editor_->GetActiveDocument()->Save());

    for (const int lens : {0, 1}) {
        // The lens setting is the tool's, made with no image open.
        ASSERT_TRUE(editor_->GetActiveDocument()->CloseQuery());
        tool->Persp4Frame()->SetDistortionMode(lens);
        tool->Persp4Frame()->SetManualValue(30);
        ASSERT_TRUE(editor_->Documents().Open(AnsiToWide(path), nullptr, true)) << "lens " << lens;
        ASSERT_TRUE(testsupport::PumpQueued());
        idle();
        EXPECT_FALSE(editor_->Documents().CanUndo()) << "lens " << lens;
        EXPECT_FALSE(editor_->UndoMenuItem->Enabled()) << "lens " << lens;
        EXPECT_TRUE(editor_->GetActiveDocument()->IsSaved()) << "lens " << lens;
    }
    tool->Persp4Frame()->SetDistortionMode(0);
}

// An Import from a source that brings no image. The question whether the photo may close still comes first (and
// closes it); then the program says that no image came from that source, and neither the status bar nor the tool
// panel (the size, the rotate tool's thumbnail) shows anything of the photo that went.
TEST_F(MenusAndPrompts, AnImportThatBringsNoImageSaysSoAndShowsNothingOfTheClosedPhoto) {
    ASSERT_NO_FATAL_FAILURE(testsupport::InstallTwainTestSource());
    auto* resize = Find<TKelvoResizeTool>();
    ASSERT_TRUE(resize && resize->Frame);
    // The rotate tool's options show a thumbnail of the photo.
    auto* rotate = Find<TKelvoRotateTool>();
    ASSERT_TRUE(rotate && rotate->Frame);
    editor_->SetActiveTool(rotate);
    rotate->SetOptionsShown(true);
    // A source that will not open (as Wine's camera source without a camera), one that opens and will not
    // start, and a transfer that fails.
    for (const char* failing : {"IDENTITY.OPENDS", "USERINTERFACE.ENABLEDS", "IMAGEFILEXFER.GET"}) {
        ASSERT_TRUE(OpenGradient()) << failing;
        TKelvoGraphicsView* view = editor_->GetActiveView();
        const TKelvoPoint pixel = view->MapMode().LogicalToDevicePoint(TKelvoPoint{3, 2});
        view->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(pixel.X, pixel.Y));
        editor_->UpdateState();
        ASSERT_EQ(editor_->StatusPanels[1]->Caption(), u"3");
        ASSERT_EQ(editor_->StatusPanels[5]->Caption(), u"64");
        ASSERT_EQ(resize->Frame->WidthEdit->Text(), u"64");
        ASSERT_NE(rotate->Frame->Thumbnail(), nullptr);

        const testsupport::TEnvironmentSwitch fail("VANTOREL_TESTDS_FAIL", failing);
        std::wstring said;
        testsupport::DialogDriver box(
            {L""},
            [&](HWND dialog) {
                said = testsupport::MessageBoxText(dialog);
                testsupport::SaveScreen(testsupport::ArtifactPath("import-no-image.bmp"));
                testsupport::PressButton(dialog, IDOK);
            },
            1,
            [] {
                const HWND shown = testsupport::FindDialog({L""});
                return shown && testsupport::ScreenShows(shown);
            });
        TTBCustomItem* import = editor_->ImportMenuItem;
        import->OnPopup(import, false);  // as when the submenu opens
        TTBCustomItem* source = nullptr;
        for (int i = 0; i < import->Count(); ++i)
            if (import->Items(i)->Caption() == AnsiToWide(testsupport::kTwainTestSourceName)) source = import->Items(i);
        ASSERT_NE(source, nullptr);
        source->Click();
        ASSERT_TRUE(PumpUntil([&] { return box.Answered() == 1; }, 20000)) << failing;
        EXPECT_EQ(said, L"No image could be acquired from \u201CVantorel Test Source\u201D.") << failing;
        EXPECT_EQ(editor_->GetActiveDocument(), nullptr) << failing;
        editor_->UpdateState();
        for (std::size_t i = 1; i < editor_->StatusPanels.size(); i += 2)
            EXPECT_EQ(editor_->StatusPanels[i]->Caption(), u"") << failing << ", panel " << i;
        EXPECT_EQ(resize->Frame->WidthEdit->Text(), u"") << failing;
        EXPECT_EQ(resize->Frame->HeightEdit->Text(), u"") << failing;
        EXPECT_EQ(rotate->Frame->Thumbnail(), nullptr) << failing;
        if (PumpUntil([&] { return testsupport::ScreenShows(form_->Handle()); }))
            testsupport::SaveScreen(testsupport::ArtifactPath("import-no-image-after.bmp"));
        // The scanner commands come back once the component has closed the source.
        EXPECT_TRUE(PumpUntil([&] { return editor_->AcquireMenuItem->Enabled(); }, 20000)) << failing;
    }
}
