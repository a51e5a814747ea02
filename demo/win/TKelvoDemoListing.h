// The demonstrations of a folder as their window lists them: every ".dsc" file loaded into a script of its own,
// and the picture each script's [Info] "Image" names, decoded at thumbnail size. The scripts are read at once;
// the pictures are decoded on a thread of the listing's own, so that a listing made ahead (the window that comes
// up at start-up) decodes while the main window is shown and painted. The first look at a picture waits for the
// decoding.
#pragma once
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

#include "app/win/KelvoFittedDecode.h"
#include "demo/core/TKelvoDemoScript.h"

class TKelvoDemoListing {
public:
    TKelvoDemoListing(const WideString& folder, std::int32_t thumbnailWidth, std::int32_t thumbnailHeight);
    // Waits for the decoding.
    ~TKelvoDemoListing();
    TKelvoDemoListing(const TKelvoDemoListing&) = delete;
    TKelvoDemoListing& operator=(const TKelvoDemoListing&) = delete;

    // The scripts in the order the folder lists their files; the caller takes them over.
    std::vector<std::unique_ptr<TKelvoDemoScript>> TakeScripts() { return std::move(scripts_); }
    std::size_t Count() const { return pictureFiles_.size(); }
    // The picture file of script index (folder + the decoded "Image" value); empty when the script names none.
    const WideString& PictureFile(std::size_t index) const { return pictureFiles_.at(index); }
    // The decoded picture of script index; null when it names none or the imaging component cannot decode it.
    const TKelvoFittedPicture* Picture(std::size_t index);

private:
    std::vector<std::unique_ptr<TKelvoDemoScript>> scripts_;
    std::vector<WideString> pictureFiles_;
    std::vector<TKelvoFittedPicture> pictures_;
    std::vector<char> decoded_;
    std::thread decoder_;
};
