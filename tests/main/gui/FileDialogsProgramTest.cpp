// The whole program's open and save dialogs: where they start and where they stand.
#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/core/TKelvoGraphicsEditorDocuments.h"
#include "classlib/core/Synchronize.h"
#include "tests/app/gui/DialogTestSupport.h"
#include "tests/main/gui/ProgramTestSupport.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ScreenPicture.h"

namespace {

class FileDialogs : public kelvotest::ProgramTest {};

// The dialog's messages and its preview worker's synchronous calls.
void DialogStep() {
    testsupport::DispatchThreadMessages();
    CheckSynchronize(0);
}

// The folder the dialog shows, without a final backslash.
std::wstring ShownFolder(HWND dialog) {
    wchar_t folder[MAX_PATH]{};
    ::SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
    std::wstring shown(folder);
    if (!shown.empty() && shown.back() == L'\\') shown.pop_back();
    return shown;
}

struct TPlace {
    RECT Dialog{}, Main{};
};

// How far the dialog's centre is from the main window's, the larger of the two directions.
int OffCentre(const TPlace& p) {
    const int dx = (p.Dialog.left + p.Dialog.right) - (p.Main.left + p.Main.right);
    const int dy = (p.Dialog.top + p.Dialog.bottom) - (p.Main.top + p.Main.bottom);
    return std::max(std::abs(dx), std::abs(dy)) / 2;
}

}  // namespace

// A photo named on the command line does not change the working folder: the first File > Open must still start
// beside it. The dialogs stand centred on the main window, not at the screen's corner over its title; the main
// window is placed off the screen's centre so that neither could pass for the other.
TEST_F(FileDialogs, OpenStartsInTheOpenPhotosFolderAndBothDialogsAreCentredOnTheMainWindow) {
    const std::u16string photo = WriteGradient("photo.png");
    ASSERT_FALSE(photo.empty());
    ASSERT_TRUE(editor_->Documents().OpenStartFile({photo}));
    form_->SetBounds(300, 260, 760, 620);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return form_->Left() == 300 && form_->Width() == 760; }));

    std::wstring folder;
    TPlace open, save;
    {
        kelvotest::TWindowDriver driver(
            L"Open",
            [&](HWND window) {
                folder = ShownFolder(window);
                ::GetWindowRect(window, &open.Dialog);
                ::GetWindowRect(form_->Handle(), &open.Main);
                testsupport::PumpUntil([&] { return testsupport::ScreenShows(window); }, testsupport::kPumpTimeoutMs,
                                       DialogStep);
                testsupport::SaveScreen(testsupport::ArtifactPath("open-dialog-centred.bmp"));
                ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
            },
            L"#32770", 20000);
        editor_->OpenCommand(nullptr);
        ASSERT_EQ(driver.Answered(), 1);
    }
    const std::u16string expected = AnsiToWide(dir_.Path());
    EXPECT_EQ(std::u16string(folder.begin(), folder.end()), expected.substr(0, expected.find_last_not_of(u'\\') + 1));
    EXPECT_LE(OffCentre(open), 1) << "dialog at " << open.Dialog.left << "," << open.Dialog.top;

    {
        kelvotest::TWindowDriver driver(
            L"Save",
            [&](HWND window) {
                ::GetWindowRect(window, &save.Dialog);
                ::GetWindowRect(form_->Handle(), &save.Main);
                ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
            },
            L"#32770", 20000);
        editor_->SaveAsCommand(nullptr);
        ASSERT_EQ(driver.Answered(), 1);
    }
    EXPECT_LE(OffCentre(save), 1) << "dialog at " << save.Dialog.left << "," << save.Dialog.top;
}
