// The undo snapshots of one document and the worker that moves them between the tiers of KelvoSnapshotTiers.h.
//
// Taking a snapshot costs a copy of its pixels; deflating it (and, when the packed snapshots pass the memory
// limit, writing the oldest to the scratch file) happens on the store's worker thread after control is back
// with the user. A snapshot with the same pixels as the newest one is that one, shared: one step's after is
// usually the next step's before. Pixels come back exactly from every tier.
//
// The store goes before the snapshots do (they live in the history): its destructor lets the worker finish
// the job under way and stops it; the snapshots stay readable, and the scratch file is removed with the last
// of them.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/core/KelvoSnapshotTiers.h"
#include "app/core/TKelvoPixelBuffer.h"

struct TKelvoSnapshotPool;
struct TKelvoSnapshotPlace;

// One snapshot: a rectangle of pixels in one format, wherever it lives now.
class TKelvoSnapshot : public std::enable_shared_from_this<TKelvoSnapshot> {
public:
    TKelvoSnapshot(std::shared_ptr<TKelvoSnapshotPool> pool, std::uint16_t format, const TKelvoRect& bounds);
    TKelvoSnapshot(const TKelvoSnapshot&) = delete;
    TKelvoSnapshot& operator=(const TKelvoSnapshot&) = delete;
    ~TKelvoSnapshot();

    const TKelvoRect& GetBounds() const { return bounds_; }
    std::uint16_t Format() const { return format_; }
    // The pixels into buffer, which takes the format and bounds. Raises EOutOfMemory without memory and
    // EReadError when the scratch file does not give the record back.
    void Unpack(TKelvoPixelBuffer& buffer) const;
    // The pixels into target at their own place (clipped to it); what comes from disk is checked whole before
    // target changes. Raises as Unpack does.
    void CopyTo(TKelvoPixels& target) const;
    TSnapshotTier Tier() const;
    // The bytes it keeps in memory (none on disk).
    std::int64_t MemorySize() const;

private:
    friend class TKelvoSnapshotStore;
    // Where the pixels are now (a copy of the pool's record of them).
    TKelvoSnapshotPlace Place() const;
    std::shared_ptr<TKelvoSnapshotPool> pool_;
    const std::uint16_t format_;
    const TKelvoRect bounds_;
};

class TKelvoSnapshotStore {
public:
    explicit TKelvoSnapshotStore(std::int64_t memoryLimit = DefaultMemoryLimit(),
                                 std::filesystem::path scratchFolder = {});
    TKelvoSnapshotStore(const TKelvoSnapshotStore&) = delete;
    TKelvoSnapshotStore& operator=(const TKelvoSnapshotStore&) = delete;
    ~TKelvoSnapshotStore();

    // The part of source inside rect. When neither memory nor the disk can keep it (the limit is reached and
    // the scratch file cannot be written, or the copy's memory cannot be had) it raises EOutOfMemory.
    std::shared_ptr<const TKelvoSnapshot> Take(const TKelvoPixels& source, const TKelvoRect& rect);

    // The most memory the snapshots keep before the oldest go to disk (bytes); lowered by tests to reach the
    // disk with small images.
    static std::int64_t DefaultMemoryLimit();
    void SetMemoryLimit(std::int64_t bytes);
    std::int64_t MemoryLimit() const;
    // The folder of the scratch file (empty: the user's temporary folder); set before the first need.
    void SetScratchFolder(const std::filesystem::path& folder);
    // The bytes the live snapshots keep in memory.
    std::int64_t MemoryBytes() const;
    // Empty until the first snapshot went to disk.
    std::filesystem::path ScratchPath() const;
    // Waits until the worker has nothing left to do.
    void WaitUntilIdle();

private:
    void Work();

    std::shared_ptr<TKelvoSnapshotPool> pool_;
    std::thread worker_;
};
