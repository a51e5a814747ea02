#include "app/win/TKelvoToolOptions.h"

#include "app/core/TKelvoSDFReader.h"
#include "app/core/TKelvoSDFWriter.h"
#include "app/win/TKelvoGraphicsEditor.h"
#include "app/win/TKelvoGraphicsTool.h"
#include "classlib/core/ScopeGuard.h"
#include "classlib/core/Stream.h"

AnsiString TKelvoToolOptions::Snapshot() {
    TMemoryStream stream;
    for (TKelvoGraphicsTool* tool : TKelvoGraphicsTool::AllTools()) {
        TKelvoSDFWriter writer(&stream);
        tool->SaveOptions(writer);
    }
    return AnsiString(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
}

void TKelvoToolOptions::GiveBack() {
    if (!held_) return;
    held_ = false;
    // The options come back to the tools, not to the image on screen: the current tool finishes its work as
    // at any change of tool, and while the options are read no tool may edit, so that none renders the image
    // again with them (nor the tool made current again, whose lens preview would come with its activation).
    TKelvoGraphicsEditor* editor = TKelvoGraphicsTool::Editor();
    const bool wasLocked = editor && editor->ToolLocked();
    if (editor) {
        editor->SetActiveTool(nullptr);
        editor->LockTool();
    }
    TScopeExit unlock([&] {
        if (editor && !wasLocked) editor->UnlockTool();
    });
    TMemoryStream stream;
    stream.WriteBuffer(kept_.data(), static_cast<std::int32_t>(kept_.size()));
    stream.SetPosition(0);
    TKelvoSDFReader reader(&stream);
    for (TKelvoGraphicsTool* tool : TKelvoGraphicsTool::AllTools()) {
        tool->LoadOptions(reader);
        reader.Reset();
    }
    kept_.clear();
}
