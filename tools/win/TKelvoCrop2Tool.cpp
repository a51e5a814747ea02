#include "tools/win/TKelvoCrop2Tool.h"

#include <memory>

#include "app/core/KelvoEditorDemo.h"
#include "app/core/TKelvoLocalizer.h"
#include "app/core/TKelvoSDFReader.h"
#include "app/core/TKelvoSDFWriter.h"
#include "app/win/TKelvoGraphicsEditor.h"
#include "app/win/TKelvoGraphicsView.h"
#include "app/core/KelvoTextIds.h"
#include "classlib/core/CodePages.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/ScopeGuard.h"
#include "classlib/core/StringUtils.h"
#include "themed/win/TSkinCheckBox.h"
#include "themed/win/TSkinCustomItem.h"
#include "themed/win/TSkinLabel.h"
#include "themed/win/TSkinLink.h"
#include "themed/win/TSkinButton.h"
#include "classlib/win/TSpinEdit.h"
#include "unicode/win/TUniComboBox.h"
#include "tools/win/KelvoImageToolSupport.h"
#include "tools/win/TKelvoCrop2CommandState.h"
#include "tools/win/TKelvoCrop2Frame.h"
#include "tools/win/TKelvoCrop2ToolControl.h"

namespace {

constexpr std::uint32_t kNodeId = 1;
constexpr TGUID kNodeKey = TGUID::Parse("{FA533C1A-B74B-486B-BB5E-7AEA47608D79}");
constexpr std::uint32_t kOptionsItem = 1;
// What the tool keeps only while the program runs: the ratio's mode, the two presets chosen and the two
// numbers of the free ratio.
constexpr std::uint32_t kSessionNodeId = 2;
enum : std::uint32_t { kModeItem = 1, kPrintItem = 2, kScreenItem = 3, kWidthItem = 4, kHeightItem = 5 };

}  // namespace

TKelvoCrop2Tool::TKelvoCrop2Tool(TComponent* owner) : TKelvoPanelTool(owner) {
    toolName_ = "Crop";
    exclusive_ = true;
    controlClass_ = &TKelvoGraphicsToolControl::Create<TKelvoCrop2ToolControl>;
    const WideString caption = GetText(KelvoTextCrop);
    AddButtonAndFrame(Frame, "CROP", caption, caption);
    if (Frame) Frame->Tool = this;
    SetOptionsShown(false);
}

TKelvoCrop2Tool::~TKelvoCrop2Tool() {
    if (Frame) Frame->Tool = nullptr;
}

void TKelvoCrop2Tool::SetOptionsShown(bool shown) {
    optionsShown_ = shown;
    if (!Frame) return;
    Frame->rbFree->SetChecked(true);
    Frame->SetRatio();
    Frame->LayOut(shown);
    kelvo::SetOptionsLink(*Frame->ShowOptions, shown);
}

TKelvoCrop2ToolControl* TKelvoCrop2Tool::ActiveControl() const {
    return static_cast<TKelvoCrop2ToolControl*>(ActiveViewControl());
}

bool TKelvoCrop2Tool::Perform() {
    TKelvoCrop2ToolControl* control = ActiveControl();
    TKelvoGraphicsEditor* editor = Editor();
    if (!control || !editor || control->State().State == CropIdle || control->State().Selection.IsEmpty()) return false;
    TKelvoGraphicsView& view = control->View();
    TKelvoGraphicsDocument& document = view.Document();
    const TKelvoRect selection = control->State().Selection;
    auto hourglass = kelvo::HourglassCursor();
    BeginEdit(view);
    bool done = false;
    try {
        auto state = std::make_unique<TKelvoCrop2CommandState>(this, document, selection);
        done = document.Crop(selection);
        if (done)
            document.AddCommandState(std::move(state));
        else
            state->Restore();
    } catch (const EOutOfMemory&) {
    } catch (const std::bad_alloc&) {}
    EndEdit();
    control->ResetSelection();
    if (IKelvoDemoPlayback* recorder = Recorder()) recorder->AddLine("CropPerform");
    if (!done) editor->ShowError(GetText(KelvoTextCropFailed));
    return done;
}

void TKelvoCrop2Tool::Cancel() {
    CancelEdit();
    if (TKelvoCrop2ToolControl* control = ActiveControl()) control->ResetSelection();
    if (IKelvoDemoPlayback* recorder = Recorder()) recorder->AddLine("CropCancel");
}

void TKelvoCrop2Tool::StateApplied(TKelvoGraphicsDocument& document, IKelvoGraphicsTool*, const TKelvoRect&) {
    for (int i = 0; i < GetControlCount(); ++i) {
        auto* control = static_cast<TKelvoCrop2ToolControl*>(GetControl(i));
        if (&control->View().Document() == &document) control->ImageChanged();
    }
}

void TKelvoCrop2Tool::Localize() {
    TKelvoPanelTool::Localize();
    const WideString title = GetText(KelvoTextCrop);
    if (Button) Button->SetHint(title);
    if (!Frame) return;
    Frame->TitleLabel->SetCaption(title);
    Frame->DescriptionLabel->SetCaption(GetText(KelvoTextCropDescription));
    Frame->WidthLabel->SetCaption(GetText(KelvoTextWidth) + u":");
    Frame->HeightLabel->SetCaption(GetText(KelvoTextHeight) + u":");
    kelvo::SetOptionsLink(*Frame->ShowOptions, optionsShown_);
    Frame->LayOut(optionsShown_);
}

void TKelvoCrop2Tool::UpdateState() {
    TKelvoPanelTool::UpdateState();
    UpdateButtonAndFrame();
}

void TKelvoCrop2Tool::LoadState(TKelvoSDFReader& reader) {
    TKelvoPanelTool::LoadState(reader);
    if (!reader.OpenNode(kNodeId, kNodeKey)) return;
    TScopeExit close([&] { reader.CloseNode(); });
    std::int32_t shown = 0;
    if (reader.ReadInteger(kOptionsItem, shown)) SetOptionsShown(shown != 0);
}

void TKelvoCrop2Tool::SaveState(TKelvoSDFWriter& writer) {
    TKelvoPanelTool::SaveState(writer);
    writer.BeginNode(kNodeId, kNodeKey);
    writer.WriteInteger(kOptionsItem, optionsShown_ ? 1 : 0);
    writer.EndNode();
}

void TKelvoCrop2Tool::SaveOptions(TKelvoSDFWriter& writer) {
    SaveState(writer);
    if (!Frame) return;
    writer.BeginNode(kSessionNodeId, kNodeKey);
    writer.WriteInteger(kModeItem, std::int32_t(Frame->Mode()));
    writer.WriteInteger(kPrintItem, Frame->cmbFoto->ItemIndex());
    writer.WriteInteger(kScreenItem, Frame->cmbScreen->ItemIndex());
    writer.WriteWideString(kWidthItem, AnsiToWide(Frame->WidthEdit->Text()));
    writer.WriteWideString(kHeightItem, AnsiToWide(Frame->HeightEdit->Text()));
    writer.EndNode();
}

void TKelvoCrop2Tool::LoadOptions(TKelvoSDFReader& reader) {
    LoadState(reader);
    if (!Frame || !reader.OpenNode(kSessionNodeId, kNodeKey)) return;
    TScopeExit close([&] { reader.CloseNode(); });
    std::int32_t mode = 0, print = -1, screen = -1;
    WideString width, height;
    reader.ReadInteger(kModeItem, mode);
    reader.ReadInteger(kPrintItem, print);
    reader.ReadInteger(kScreenItem, screen);
    reader.ReadWideString(kWidthItem, width);
    reader.ReadWideString(kHeightItem, height);
    Frame->WidthEdit->SetText(WideToAnsi(width));
    Frame->HeightEdit->SetText(WideToAnsi(height));
    Frame->cmbFoto->SetItemIndex(print);
    Frame->cmbScreen->SetItemIndex(screen);
    TSkinRadioButton* const modes[] = {Frame->rbFree, Frame->rbFoto, Frame->rbScreen};
    if (mode >= 0 && mode < 3) modes[mode]->SetChecked(true);
    Frame->SetRatio();
    Frame->LayOut(optionsShown_);
}

void TKelvoCrop2Tool::ExecuteDemoCommand(IKelvoDemoPlayback& playback, const AnsiString& command, bool& handled,
                                         IKelvoDemoMacro& macro, const TKelvoProperties& params) {
    if (command == "CROPPERFORM") {
        handled = true;
        Perform();
    } else if (command == "CROPCANCEL") {
        handled = true;
        Cancel();
    } else if (command == "CROPSHOWOPTIONS" || command == "CROPHIDEOPTIONS") {
        // Either way the ratio becomes the free one.
        handled = true;
        SetOptionsShown(command == "CROPSHOWOPTIONS");
    } else if (command == "CROPCLEAR") {
        // The free ratio's numbers emptied: no ratio at all.
        handled = true;
        if (Frame) Frame->btClear->Click();
    } else {
        TKelvoPanelTool::ExecuteDemoCommand(playback, command, handled, macro, params);
    }
}

void TKelvoCrop2Tool::GetDemoTargetPoint(const TKelvoProperties& params, bool& found, TPoint& point) {
    AnsiString name;
    if (!DemoParamText(params, 0, name) || UpperCase(name) != "CROP") return;
    found = ButtonCentre(point);
}
