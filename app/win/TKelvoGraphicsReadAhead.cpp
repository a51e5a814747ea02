#include "app/win/TKelvoGraphicsReadAhead.h"

#include <mutex>
#include <utility>
#include <vector>

#include "app/core/KelvoGraphicsEditorRules.h"
#include "app/win/KelvoCommandLine.h"
#include "unicode/win/WideFiles.h"

namespace {

std::mutex slotLock;
std::unique_ptr<TKelvoGraphicsReadAhead> slot;

}  // namespace

TKelvoGraphicsReadAhead::TKelvoGraphicsReadAhead(std::u16string fileName) : fileName_(std::move(fileName)) {
    gdiplus_.Use();
    // The thread writes the members of the result; nothing reads them before it has been joined. What raises
    // fails the read, as it would fail the opening.
    reader_ = std::thread([this] {
        try {
            read_ = ReadGraphicsFile(fileName_, working_, properties_, resolution_, formatId_);
        } catch (...) {
            read_ = false;
        }
    });
}

TKelvoGraphicsReadAhead::~TKelvoGraphicsReadAhead() {
    if (reader_.joinable()) reader_.join();
}

void TKelvoGraphicsReadAhead::StartForCommandLine() {
    const std::vector<std::u16string> arguments = kelvo::CommandLineArguments();
    if (arguments.empty() || arguments.front().empty() || !IsBrowsableImageName(arguments.front()) ||
        !uni::FileExistsW(arguments.front()))
        return;
    auto ahead = std::make_unique<TKelvoGraphicsReadAhead>(arguments.front());
    const std::lock_guard<std::mutex> hold(slotLock);
    slot = std::move(ahead);
}

std::unique_ptr<TKelvoGraphicsReadAhead> TKelvoGraphicsReadAhead::TakeFor(const std::u16string& fileName) {
    const std::lock_guard<std::mutex> hold(slotLock);
    if (!slot || slot->fileName_ != fileName) return nullptr;
    return std::move(slot);
}

void TKelvoGraphicsReadAhead::Discard() {
    std::unique_ptr<TKelvoGraphicsReadAhead> left;
    {
        const std::lock_guard<std::mutex> hold(slotLock);
        left = std::move(slot);
    }
}

bool TKelvoGraphicsReadAhead::Take(TKelvoLTBitmap& working, TKelvoCustomProperties& properties,
                                   TKelvoResolution& resolution, std::int32_t& formatId) {
    if (reader_.joinable()) reader_.join();
    if (!read_ || !working.TakeOver(working_)) return false;
    read_ = false;
    properties.Assign(properties_);
    properties_.Clear();
    resolution = resolution_;
    formatId = formatId_;
    return true;
}
