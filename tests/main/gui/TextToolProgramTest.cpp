// The text tool's frame in the whole program's tool panel: every control within the panel's room, and the font
// list as a fresh start shows it.
#include <windows.h>

#include <string>

#include "app/win/TKelvoGraphicsEditor.h"
#include "app/win/TMainForm.h"
#include "classlib/core/CodePages.h"
#include "classlib/win/TColorBox.h"
#include "classlib/win/TComboBox.h"
#include "classlib/win/WindowDC.h"
#include "tests/main/gui/ProgramTestSupport.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ScreenPicture.h"
#include "themed/win/TSkinLabel.h"
#include "tools/win/TKelvoTextFrame.h"
#include "tools/win/TKelvoTextTool.h"
#include "unicode/win/TUniGroupBox.h"

using testsupport::PumpUntil;

namespace {

class TextToolProgram : public kelvotest::ProgramTest {};

// The controls of the frame (and of its group box) that reach past its client width.
std::string CutOff(TKelvoTextFrame& frame) {
    std::string cut;
    RECT client{};
    ::GetClientRect(frame.Handle(), &client);
    for (TWinControl* parent : {static_cast<TWinControl*>(&frame), static_cast<TWinControl*>(frame.FontUniGroupBox)})
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl* control = parent->Controls(i);
            POINT right{control->Left() + control->Width(), control->Top()};
            if (parent != &frame) ::MapWindowPoints(parent->Handle(), frame.Handle(), &right, 1);
            if (right.x > client.right) cut += control->Name() + " ";
        }
    return cut;
}

}  // namespace

// The frame was wider than the panel's room: its title read "ext", the colour list's arrow and the text's scroll
// bar were cut off and a sideways scroll bar came. So in a tall window and in a low one (the frame then scrolls
// up and down). A fresh start names a font.
TEST_F(TextToolProgram, TheFrameFitsThePanelAndAFreshStartNamesAFont) {
    auto* tool = Find<TKelvoTextTool>();
    ASSERT_TRUE(tool && tool->Frame);
    ASSERT_TRUE(OpenGradient());
    tool->Select();
    TKelvoTextFrame& frame = *tool->Frame;
    ASSERT_TRUE(PumpUntil([&] { return frame.HandleAllocated() && ::IsWindowVisible(frame.Handle()); }));

    EXPECT_GE(frame.FontNameComboBox->ItemIndex(), 0);
    EXPECT_FALSE(frame.FontNameComboBox->Text().empty()) << "no font named";
    // And the box shows the name: its text area (left of the arrow) holds ink of the text's colour.
    ASSERT_TRUE(PumpUntil([&] { return testsupport::ScreenShows(form_->Handle()); }));
    {
        TComboBox& box = *frame.FontNameComboBox;
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(::GetComboBoxInfo(box.Handle(), &info));
        const TWindowDC dc(box.Handle(), false);
        const RECT& r = info.rcItem;
        long ink = 0;
        for (std::uint32_t p : testsupport::CopyPixels(dc.Get(), r.left, r.top, r.right - r.left, r.bottom - r.top))
            ink += (p & 0xFFFFFF) == 0;
        EXPECT_GT(ink, 20) << "the box shows no name";
    }

    for (int height : {900, 420}) {
        form_->SetBounds(0, 0, 1000, height);
        ASSERT_TRUE(PumpUntil([&] { return form_->Height() == height; }));
        testsupport::PumpQueued();
        EXPECT_EQ(::GetWindowLongW(frame.Handle(), GWL_STYLE) & WS_HSCROLL, 0) << "a sideways scroll bar at " << height;
        EXPECT_EQ(CutOff(frame), "") << "cut off at " << height;
        ASSERT_TRUE(PumpUntil([&] { return testsupport::ScreenShows(form_->Handle()); }));
        testsupport::SaveScreen(testsupport::ArtifactPath(("text-frame-" + std::to_string(height) + ".bmp").c_str()));
    }
}
