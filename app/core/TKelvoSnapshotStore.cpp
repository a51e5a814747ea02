#include "app/core/TKelvoSnapshotStore.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <vector>

#include "app/core/TKelvoPackedPixels.h"
#include "app/core/TKelvoScratchFile.h"
#include "classlib/core/Exceptions.h"

namespace {

// Plain snapshots waiting for the worker, besides the newest kept plain, before Take waits for it: bounds the memory a
// quick run of large steps takes ahead of the packing.
constexpr std::size_t MaxWaitingPlain = 2;

bool SameRows(const TKelvoPixels& a, const TKelvoPixels& b, const TKelvoRect& bounds) {
    const std::size_t rowBytes = std::size_t(bounds.Width()) * std::size_t(a.BytesPerPixel());
    for (std::int32_t y = bounds.Top; y < bounds.Bottom; ++y)
        if (std::memcmp(a.PixelAddress(bounds.Left, y), b.PixelAddress(bounds.Left, y), rowBytes) != 0) return false;
    return true;
}

}  // namespace

// Where a snapshot's pixels are now, and what they cost in memory.
struct TKelvoSnapshotPlace {
    TSnapshotTier Tier = TSnapshotTier::Plain;
    bool PackFailed = false;
    std::shared_ptr<const TKelvoPixelBuffer> Plain;
    std::shared_ptr<const TKelvoPackedPixels> Packed;
    TScratchExtent Extent;
    std::int64_t Bytes = 0;
};

// What the store, its worker and its snapshots share. Everything but the scratch file (which has a lock of
// its own) is guarded by Lock.
struct TKelvoSnapshotPool {
    std::mutex Lock;
    std::condition_variable Changed;
    // The live snapshots that hold pixels, oldest first, with their state.
    std::vector<std::pair<TKelvoSnapshot*, TKelvoSnapshotPlace>> Live;
    std::int64_t Memory = 0;
    std::int64_t Limit = 0;
    bool Stop = false;
    bool Working = false;
    bool DiskFailed = false;
    std::filesystem::path Folder;
    // Made on the first spill, kept until the pool goes.
    std::unique_ptr<TKelvoScratchFile> File;

    TKelvoSnapshotPlace* Find(const TKelvoSnapshot* snapshot) {
        for (auto& [s, state] : Live)
            if (s == snapshot) return &state;
        return nullptr;
    }

    TTierAction NextAction() const {
        std::vector<TSnapshotEntry> entries;
        entries.reserve(Live.size());
        for (const auto& [s, state] : Live) entries.push_back({state.Tier, state.PackFailed});
        return NextTierAction(entries, Memory, Limit, !DiskFailed);
    }

    std::size_t WaitingPlain() const {
        std::size_t count = 0;
        for (std::size_t i = 0; i + SnapshotsKeptPlain < Live.size(); ++i)
            if (Live[i].second.Tier == TSnapshotTier::Plain && !Live[i].second.PackFailed) ++count;
        return count;
    }
};

TKelvoSnapshot::TKelvoSnapshot(std::shared_ptr<TKelvoSnapshotPool> pool, std::uint16_t format, const TKelvoRect& bounds)
    : pool_(std::move(pool)), format_(format), bounds_(bounds) {}

TKelvoSnapshot::~TKelvoSnapshot() {
    std::lock_guard<std::mutex> hold(pool_->Lock);
    const auto it =
        std::find_if(pool_->Live.begin(), pool_->Live.end(), [&](const auto& e) { return e.first == this; });
    if (it == pool_->Live.end()) return;
    pool_->Memory -= it->second.Bytes;
    if (it->second.Tier == TSnapshotTier::Disk) {
        try {
            pool_->File->Release(it->second.Extent);
        } catch (const Exception&) {
            // Space lost until the file goes; nothing else depends on it.
        }
    }
    pool_->Live.erase(it);
    pool_->Changed.notify_all();
}

TSnapshotTier TKelvoSnapshot::Tier() const {
    std::lock_guard<std::mutex> hold(pool_->Lock);
    const TKelvoSnapshotPlace* state = pool_->Find(this);
    return state ? state->Tier : TSnapshotTier::Packed;
}

std::int64_t TKelvoSnapshot::MemorySize() const {
    std::lock_guard<std::mutex> hold(pool_->Lock);
    const TKelvoSnapshotPlace* state = pool_->Find(this);
    return state ? state->Bytes : 0;
}

TKelvoSnapshotPlace TKelvoSnapshot::Place() const {
    std::lock_guard<std::mutex> hold(pool_->Lock);
    const TKelvoSnapshotPlace* found = pool_->Find(this);
    return found ? *found : TKelvoSnapshotPlace{};
}

void TKelvoSnapshot::Unpack(TKelvoPixelBuffer& buffer) const {
    const TKelvoSnapshotPlace place = Place();
    if (place.Plain) {
        TKelvoPixelBuffer copy(format_, bounds_, TKelvoPixelBuffer::TForOverwrite{});
        copy.CopyFrom(*place.Plain);
        buffer.Swap(copy);
    } else if (place.Packed) {
        place.Packed->Unpack(buffer);
    } else if (place.Tier == TSnapshotTier::Disk) {
        // The extent stays this snapshot's while it lives; the file, once made, while the pool does.
        TKelvoPackedPixels read;
        pool_->File->Read(place.Extent, format_, bounds_, read);
        read.Unpack(buffer);
    } else {
        buffer.SetFormatAndBounds(format_, TKelvoRect{});
    }
}

void TKelvoSnapshot::CopyTo(TKelvoPixels& target) const {
    const TKelvoSnapshotPlace place = Place();
    if (place.Plain) {
        target.CopyFrom(*place.Plain);
    } else if (place.Packed) {
        place.Packed->UnpackInto(target);
    } else if (place.Tier == TSnapshotTier::Disk) {
        TKelvoPixelBuffer pixels;
        Unpack(pixels);
        target.CopyFrom(pixels);
    }
}

std::int64_t TKelvoSnapshotStore::DefaultMemoryLimit() {
    // In the 32-bit program the address space (4 GB when large-address-aware) must also hold the image three
    // times, the snapshots waiting to be packed and the program itself.
    return sizeof(void*) == 4 ? std::int64_t(2) << 30 : std::int64_t(6) << 30;
}

TKelvoSnapshotStore::TKelvoSnapshotStore(std::int64_t memoryLimit, std::filesystem::path scratchFolder)
    : pool_(std::make_shared<TKelvoSnapshotPool>()) {
    pool_->Limit = memoryLimit;
    pool_->Folder = std::move(scratchFolder);
}

TKelvoSnapshotStore::~TKelvoSnapshotStore() {
    {
        std::lock_guard<std::mutex> hold(pool_->Lock);
        pool_->Stop = true;
        pool_->Changed.notify_all();
    }
    if (worker_.joinable()) worker_.join();
}

void TKelvoSnapshotStore::SetMemoryLimit(std::int64_t bytes) {
    std::lock_guard<std::mutex> hold(pool_->Lock);
    pool_->Limit = bytes;
    pool_->Changed.notify_all();
}

std::int64_t TKelvoSnapshotStore::MemoryLimit() const {
    std::lock_guard<std::mutex> hold(pool_->Lock);
    return pool_->Limit;
}

void TKelvoSnapshotStore::SetScratchFolder(const std::filesystem::path& folder) {
    std::lock_guard<std::mutex> hold(pool_->Lock);
    pool_->Folder = folder;
}

std::int64_t TKelvoSnapshotStore::MemoryBytes() const {
    std::lock_guard<std::mutex> hold(pool_->Lock);
    return pool_->Memory;
}

std::filesystem::path TKelvoSnapshotStore::ScratchPath() const {
    std::lock_guard<std::mutex> hold(pool_->Lock);
    return pool_->File ? pool_->File->Path() : std::filesystem::path();
}

void TKelvoSnapshotStore::WaitUntilIdle() {
    std::unique_lock<std::mutex> hold(pool_->Lock);
    pool_->Changed.wait(
        hold, [&] { return pool_->Stop || (!pool_->Working && pool_->NextAction().Kind == TTierActionKind::None); });
}

std::shared_ptr<const TKelvoSnapshot> TKelvoSnapshotStore::Take(const TKelvoPixels& source, const TKelvoRect& rect) {
    const TKelvoRect bounds = IntersectRects(rect, source.GetBounds());
    if (bounds.IsEmpty()) return std::make_shared<TKelvoSnapshot>(pool_, source.Format(), TKelvoRect{});
    {
        // The newest snapshot, when it is still plain and holds the same pixels, serves again.
        std::shared_ptr<TKelvoSnapshot> newest;
        std::shared_ptr<const TKelvoPixelBuffer> plain;
        {
            std::lock_guard<std::mutex> hold(pool_->Lock);
            if (!pool_->Live.empty()) {
                auto& [s, state] = pool_->Live.back();
                if (s->bounds_ == bounds && s->format_ == source.Format() && state.Plain) {
                    newest = s->weak_from_this().lock();
                    plain = state.Plain;
                }
            }
        }
        if (newest && SameRows(*plain, source, bounds)) return newest;
    }
    // The worker starts with the first snapshot: a document that is only looked at costs no thread.
    if (!worker_.joinable()) {
        try {
            worker_ = std::thread([this] { Work(); });
        } catch (const std::system_error&) {
            throw EOutOfMemory("No thread for the undo snapshots");
        }
    }
    std::unique_lock<std::mutex> hold(pool_->Lock);
    pool_->Changed.wait(hold, [&] {
        return pool_->Stop || pool_->WaitingPlain() < MaxWaitingPlain ||
               (!pool_->Working && pool_->NextAction().Kind == TTierActionKind::None);
    });
    const auto overLimit = [&] {
        pool_->Changed.wait(hold, [&] {
            return pool_->Stop || pool_->Memory <= pool_->Limit ||
                   (!pool_->Working && pool_->NextAction().Kind == TTierActionKind::None);
        });
        return pool_->Memory > pool_->Limit;
    };
    if (overLimit()) throw EOutOfMemory("No room for the undo snapshot");
    hold.unlock();
    std::shared_ptr<TKelvoPixelBuffer> plain;
    for (int attempt = 0; !plain; ++attempt) {
        try {
            plain = std::make_shared<TKelvoPixelBuffer>(source.Format(), bounds, TKelvoPixelBuffer::TForOverwrite{});
        } catch (const std::bad_alloc&) {
        } catch (const EOutOfMemory&) {}
        if (plain) break;
        if (attempt > 0) throw EOutOfMemory("No memory for the undo snapshot");
        // The address space is shorter than the limit allows for: move half of what memory holds to disk.
        hold.lock();
        const std::int64_t limit = pool_->Limit;
        pool_->Limit = pool_->Memory / 2;
        pool_->Changed.notify_all();
        overLimit();
        pool_->Limit = limit;
        hold.unlock();
    }
    plain->CopyFrom(source);
    auto snapshot = std::make_shared<TKelvoSnapshot>(pool_, source.Format(), bounds);
    hold.lock();
    TKelvoSnapshotPlace state;
    state.Bytes = plain->MemorySize();
    state.Plain = std::move(plain);
    pool_->Memory += state.Bytes;
    pool_->Live.emplace_back(snapshot.get(), std::move(state));
    pool_->Changed.notify_all();
    return snapshot;
}

void TKelvoSnapshotStore::Work() {
    TKelvoSnapshotPool& pool = *pool_;
    std::unique_lock<std::mutex> hold(pool.Lock);
    while (!pool.Stop) {
        const TTierAction action = pool.NextAction();
        if (action.Kind == TTierActionKind::None) {
            pool.Working = false;
            pool.Changed.notify_all();
            pool.Changed.wait(hold);
            continue;
        }
        pool.Working = true;
        std::shared_ptr<TKelvoSnapshot> snapshot = pool.Live[action.Index].first->weak_from_this().lock();
        if (!snapshot) {
            // It is going: its destructor waits for the lock to take it off the list.
            hold.unlock();
            std::this_thread::yield();
            hold.lock();
            continue;
        }
        TKelvoSnapshotPlace work = pool.Live[action.Index].second;
        if (action.Kind == TTierActionKind::Spill && !pool.File)
            pool.File = std::make_unique<TKelvoScratchFile>(pool.Folder.empty() ? TKelvoScratchFile::DefaultFolder()
                                                                                : pool.Folder);
        hold.unlock();
        auto packed = std::make_shared<TKelvoPackedPixels>();
        TScratchExtent extent;
        bool done = false;
        try {
            if (action.Kind == TTierActionKind::Pack)
                packed->Pack(*work.Plain, work.Plain->GetBounds());
            else
                extent = pool.File->Write(*work.Packed);
            done = true;
        } catch (const Exception&) {
        } catch (const std::bad_alloc&) {}
        work = {};
        hold.lock();
        if (TKelvoSnapshotPlace* state = pool.Find(snapshot.get())) {
            if (action.Kind == TTierActionKind::Pack) {
                if (done) {
                    pool.Memory += packed->MemorySize() - state->Bytes;
                    state->Bytes = packed->MemorySize();
                    state->Packed = std::move(packed);
                    state->Plain.reset();
                    state->Tier = TSnapshotTier::Packed;
                } else {
                    state->PackFailed = true;
                }
            } else if (done) {
                pool.Memory -= state->Bytes;
                state->Bytes = 0;
                state->Extent = extent;
                state->Packed.reset();
                state->Tier = TSnapshotTier::Disk;
            } else {
                pool.DiskFailed = true;
            }
        }
        pool.Changed.notify_all();
        // The last reference may be this one: the snapshot's destructor takes the lock.
        hold.unlock();
        snapshot.reset();
        packed.reset();
        hold.lock();
    }
    pool.Working = false;
    pool.Changed.notify_all();
}
