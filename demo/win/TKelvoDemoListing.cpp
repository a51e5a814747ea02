#include "demo/win/TKelvoDemoListing.h"

#include "app/win/TKelvoFittedDecodeBatch.h"
#include "classlib/win/WideChars.h"
#include "demo/win/TKelvoDemonstrationForm.h"
#include "unicode/win/WideFiles.h"

namespace {

// The file names matching "*.dsc" in the folder, files only (a folder with that name is no script).
std::vector<WideString> ScriptFiles(const WideString& folder) {
    std::vector<WideString> files;
    WIN32_FIND_DATAW data{};
    HANDLE find = uni::SwitchFindFirstFile(folder + u"*.dsc", data);
    if (find == INVALID_HANDLE_VALUE) return files;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.push_back(folder + FromWideChars(data.cFileName));
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return files;
}

}  // namespace

TKelvoDemoListing::TKelvoDemoListing(const WideString& folder, std::int32_t thumbnailWidth,
                                     std::int32_t thumbnailHeight) {
    for (const WideString& file : ScriptFiles(folder)) {
        auto script = std::make_unique<TKelvoDemoScript>();
        if (!KelvoLoadDemoScript(file, *script)) continue;
        const AnsiString image = script->GetInfo("Image");
        pictureFiles_.push_back(image.empty() ? WideString() : folder + script->DecodeText(image));
        scripts_.push_back(std::move(script));
    }
    pictures_.resize(pictureFiles_.size());
    decoded_.assign(pictureFiles_.size(), 0);
    // The thread reads the names and writes its own slots; nothing else touches them until it has been joined.
    decoder_ = std::thread([this, thumbnailWidth, thumbnailHeight] {
        const TKelvoFittedDecodeBatch batch;
        for (std::size_t i = 0; i < pictureFiles_.size(); ++i) {
            if (pictureFiles_[i].empty() || !uni::FileExistsW(pictureFiles_[i])) continue;
            try {
                decoded_[i] = KelvoDecodeFitted(pictureFiles_[i], thumbnailWidth, thumbnailHeight, pictures_[i]);
            } catch (...) {
                // Not decoded: the window draws the picture as GDI+ reads it, or the empty frame.
            }
        }
    });
}

TKelvoDemoListing::~TKelvoDemoListing() {
    if (decoder_.joinable()) decoder_.join();
}

const TKelvoFittedPicture* TKelvoDemoListing::Picture(std::size_t index) {
    if (decoder_.joinable()) decoder_.join();
    return decoded_.at(index) ? &pictures_[index] : nullptr;
}
