// The demonstration script editor over the whole program: what closing it does to a script that was recorded
// or typed and not saved.
#include <windows.h>

#include "app/win/TKelvoGraphicsEditor.h"
#include "app/win/TMainForm.h"
#include "demo/win/TKelvoDemoEditorForm.h"
#include "demo/win/TKelvoDemoEditorModule.h"
#include "demo/win/TKelvoDemonstrationModule.h"
#include "tests/main/gui/ProgramTestSupport.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/MessagePump.h"
#include "tests/support/RealInput.h"
#include "tests/support/ScreenPicture.h"
#include "tests/support/WindowOrder.h"
#include "themed/win/TSkinCustomItem.h"

using testsupport::PumpUntil;

namespace {

class DemoEditorProgram : public kelvotest::ProgramTest {
protected:
    // Opens a photo and shows the script editor.
    bool ShowEditor() {
        if (!OpenGradient()) return false;
        module_ = Find<TKelvoDemoEditorModule>();
        demos_ = Find<TKelvoDemonstrationModule>();
        if (!module_ || !demos_) return false;
        module_->CmDemoEditor();
        script_ = module_->Form();
        return script_ && PumpUntil([&] { return ::IsWindowVisible(script_->Handle()) != 0; });
    }

    TKelvoDemoEditorModule* module_ = nullptr;
    TKelvoDemonstrationModule* demos_ = nullptr;
    TKelvoDemoEditorForm* script_ = nullptr;
};

}  // namespace

// Closing the editor took recorded lines away without a word. An unchanged script closes without a question; a
// changed one asks: Cancel keeps the editor (a recording still running has ended, its lines in the script), No
// closes it. The editor belongs to the main window.
TEST_F(DemoEditorProgram, ClosingTheEditorAsksBeforeARecordedScriptIsLost) {
    ASSERT_TRUE(ShowEditor());
    auto* module = module_;
    auto* demos = demos_;
    TKelvoDemoEditorForm* editor = script_;
    EXPECT_EQ(::GetWindow(editor->Handle(), GW_OWNER), form_->Handle());
    editor->CmExit();
    EXPECT_FALSE(editor->Visible());

    module->CmDemoEditor();
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(editor->Handle()) != 0; }));
    editor->CmRecord();
    ASSERT_TRUE(demos->Playback().IsRecording());
    editor_->ZoomInButton->Click();
    int asked = 0;
    {
        testsupport::DialogDriver cancel({L"Demo Script"}, [&](HWND box) {
            ++asked;
            PumpUntil([&] { return testsupport::ScreenShows(box); });
            testsupport::SaveScreen(testsupport::ArtifactPath("demo-editor-asks-before-closing.bmp"));
            testsupport::PressButton(box, IDCANCEL);
        });
        editor->CmExit();
    }
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(editor->Visible());
    EXPECT_FALSE(demos->Playback().IsRecording());
    EXPECT_NE(editor->Memo->Text().find(u"ZoomIn"), std::u16string::npos);
    {
        testsupport::DialogDriver no({L"Demo Script"}, [](HWND box) { testsupport::PressButton(box, IDNO); });
        editor->CmExit();
    }
    EXPECT_FALSE(editor->Visible());
}

// The editor dropped behind the main window at the first click into the photo while recording: a real click
// there activates the main window, and the editor, owned by it, stays above it, in the system's order and on
// screen.
TEST_F(DemoEditorProgram, TheEditorStaysAboveTheMainWindowWhenThePhotoIsClickedWhileRecording) {
    ASSERT_TRUE(ShowEditor());
    auto* demos = demos_;
    TKelvoDemoEditorForm* editor = script_;
    editor->CmRecord();
    ASSERT_TRUE(demos->Playback().IsRecording());
    ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == editor->Handle(); }));
    ASSERT_TRUE(testsupport::StackedInOrder({editor->Handle(), form_->Handle()}));

    TKelvoGraphicsView* view = editor_->GetActiveView();
    ASSERT_TRUE(view);
    // A point of the photo that the editor does not cover.
    const TPoint at = view->ClientToScreen(Point(24, view->ClientHeight() / 2));
    ASSERT_EQ(::WindowFromPoint(POINT{at.X, at.Y}), view->Handle());
    testsupport::ClickAt(at);
    ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == form_->Handle(); }));
    ASSERT_TRUE(testsupport::PumpQueued());
    EXPECT_TRUE(testsupport::StackedInOrder({editor->Handle(), form_->Handle()}));
    EXPECT_TRUE(::IsWindowVisible(editor->Handle()));
    EXPECT_TRUE(PumpUntil([&] { return testsupport::ScreenShows(editor->Handle()); }));
    testsupport::SaveScreen(testsupport::ArtifactPath("demo-editor-above-main-window-after-click.bmp"));
    editor->CmStop();
    EXPECT_FALSE(demos->Playback().IsRecording());
    {
        testsupport::DialogDriver no({L"Demo Script"}, [](HWND box) { testsupport::PressButton(box, IDNO); });
        editor->CmExit();
    }
}
