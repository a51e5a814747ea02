// Where the undo snapshots of a document live, and how one is laid out in the scratch file.
//
// A snapshot starts plain (a copy of the pixels, so that taking it costs a copy and nothing more), is deflated
// in the background (packed), and when the snapshots together pass the memory limit the oldest packed ones move
// to the scratch file (disk). The newest step (its before and after, the two newest snapshots) stays plain while
// memory allows: undoing and redoing it is a copy, and the next step's before is usually the same pixels.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/core/KelvoGeometry.h"
#include "classlib/core/Types.h"

enum class TSnapshotTier : std::uint8_t { Plain, Packed, Disk };

// One live snapshot as the decision sees it, oldest first.
struct TSnapshotEntry {
    TSnapshotTier Tier = TSnapshotTier::Plain;
    // Packing it failed (no memory for the bands): it stays plain.
    bool PackFailed = false;
};

enum class TTierActionKind : std::uint8_t { None, Pack, Spill };

struct TTierAction {
    TTierActionKind Kind = TTierActionKind::None;
    std::size_t Index = 0;
};

// The snapshots that stay plain while memory allows, newest first.
constexpr std::size_t SnapshotsKeptPlain = 2;

// The next thing the background worker does. Every plain snapshot but the newest SnapshotsKeptPlain is packed,
// oldest first; while memoryBytes is above limit the oldest packed snapshot moves to disk (when the disk can take
// it), and only when none is left to move are the newest packed, then moved, too.
TTierAction NextTierAction(const std::vector<TSnapshotEntry>& oldestFirst, std::int64_t memoryBytes, std::int64_t limit,
                           bool diskUsable);

// A snapshot record in the scratch file: a header, then the deflated bands one after the other.
//   0  "KVUS"                      4  pixel format (uint16)       6  band count (uint16, 1 .. 16)
//   8  left, top, right, bottom (int32 each)                       24 each band's size (uint32)
// Little-endian throughout.
struct TSnapshotRecord {
    std::uint16_t Format = 0;
    TKelvoRect Bounds;
    std::vector<std::uint32_t> BandSizes;
};

constexpr std::size_t SnapshotRecordFixedBytes = 24;
constexpr std::size_t SnapshotRecordMaxBands = 16;

std::size_t SnapshotRecordHeaderBytes(std::size_t bands);
std::vector<Byte> EncodeSnapshotRecordHeader(const TSnapshotRecord& record);
// The header at data (size bytes read from the start of a record of recordBytes). The file is read back as
// untrusted: anything that does not add up (magic, format, bounds, band count and sizes against the record's
// length, pixels beyond what one buffer may hold) raises EReadError.
TSnapshotRecord ParseSnapshotRecordHeader(const Byte* data, std::size_t size, std::int64_t recordBytes);
