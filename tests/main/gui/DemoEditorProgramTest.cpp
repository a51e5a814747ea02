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
#include "tests/support/ScreenPicture.h"
#include "themed/win/TSkinCustomItem.h"

using testsupport::PumpUntil;

namespace {

class DemoEditorProgram : public kelvotest::ProgramTest {};

}  // namespace

// Closing the editor took recorded lines away without a word. An unchanged script closes without a question; a
// changed one asks: Cancel keeps the editor (a recording still running has ended, its lines in the script), No
// closes it. The editor belongs to the main window.
TEST_F(DemoEditorProgram, ClosingTheEditorAsksBeforeARecordedScriptIsLost) {
    ASSERT_TRUE(OpenGradient());
    auto* module = Find<TKelvoDemoEditorModule>();
    auto* demos = Find<TKelvoDemonstrationModule>();
    ASSERT_TRUE(module && demos);
    module->CmDemoEditor();
    TKelvoDemoEditorForm* editor = module->Form();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(editor->Handle()) != 0; }));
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
