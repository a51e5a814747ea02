// The undo scratch file of one document: packed snapshots that memory cannot hold, one record each (the layout
// is in KelvoSnapshotTiers.h). The file is made in its folder (the user's temporary folder) on the first write
// and removed when this object goes. Its name starts with ScratchFilePrefix, so that a file left behind by a
// program that crashed can be found and removed at the next start. Every operation may come from any thread.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "app/core/TKelvoPackedPixels.h"
#include "app/core/TKelvoScratchSpace.h"

inline constexpr char ScratchFilePrefix[] = "Vantorel-undo-";

struct TScratchExtent {
    std::int64_t Offset = 0;
    std::int64_t Size = 0;
};

class TKelvoScratchFile {
public:
    explicit TKelvoScratchFile(std::filesystem::path folder);
    TKelvoScratchFile(const TKelvoScratchFile&) = delete;
    TKelvoScratchFile& operator=(const TKelvoScratchFile&) = delete;
    ~TKelvoScratchFile();

    // Writes packed as one record. When the file cannot be made or written (disk full) it raises EWriteError
    // and keeps nothing of the record.
    TScratchExtent Write(const TKelvoPackedPixels& packed);
    // Reads the record at extent into packed. The record must have the format and bounds it was written with;
    // anything else (a damaged or changed file) raises EReadError.
    void Read(const TScratchExtent& extent, std::uint16_t format, const TKelvoRect& bounds, TKelvoPackedPixels& packed);
    // The record's space is free for the next one.
    void Release(const TScratchExtent& extent);
    // Empty until the first write.
    std::filesystem::path Path() const;

    // The user's temporary folder.
    static std::filesystem::path DefaultFolder();
    // Removes every scratch file in folder that no running program holds open (on Windows an open file cannot
    // be deleted); errors are ignored.
    static void RemoveLeftovers(const std::filesystem::path& folder);

private:
    void Open();

    mutable std::mutex lock_;
    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::fstream file_;
    TKelvoScratchSpace space_;
};
