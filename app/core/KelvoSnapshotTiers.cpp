#include "app/core/KelvoSnapshotTiers.h"

#include <algorithm>

#include "app/core/TKelvoPixelBuffer.h"
#include "classlib/core/Checked.h"
#include "classlib/core/Exceptions.h"

namespace {

constexpr Byte Magic[4] = {'K', 'V', 'U', 'S'};

void PutU16(std::vector<Byte>& out, std::uint16_t v) {
    out.push_back(Byte(v));
    out.push_back(Byte(v >> 8));
}

void PutU32(std::vector<Byte>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(Byte(v >> (8 * i)));
}

std::uint16_t GetU16(const Byte* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

std::uint32_t GetU32(const Byte* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

[[noreturn]] void Damaged() { throw EReadError("The undo scratch file is damaged"); }

}  // namespace

TTierAction NextTierAction(const std::vector<TSnapshotEntry>& oldestFirst, std::int64_t memoryBytes, std::int64_t limit,
                           bool diskUsable) {
    const std::size_t count = oldestFirst.size();
    const std::size_t older = count - std::min(count, SnapshotsKeptPlain);
    const auto find = [&](std::size_t from, std::size_t to, TSnapshotTier tier) {
        for (std::size_t i = from; i < to; ++i)
            if (oldestFirst[i].Tier == tier && !oldestFirst[i].PackFailed) return i;
        return count;
    };
    if (const std::size_t i = find(0, older, TSnapshotTier::Plain); i < count) return {TTierActionKind::Pack, i};
    if (memoryBytes <= limit) return {};
    if (const std::size_t i = find(0, older, TSnapshotTier::Packed); diskUsable && i < count)
        return {TTierActionKind::Spill, i};
    if (const std::size_t i = find(older, count, TSnapshotTier::Plain); i < count) return {TTierActionKind::Pack, i};
    if (const std::size_t i = find(older, count, TSnapshotTier::Packed); diskUsable && i < count)
        return {TTierActionKind::Spill, i};
    return {};
}

std::size_t SnapshotRecordHeaderBytes(std::size_t bands) { return SnapshotRecordFixedBytes + 4 * bands; }

std::vector<Byte> EncodeSnapshotRecordHeader(const TSnapshotRecord& record) {
    std::vector<Byte> out(Magic, Magic + 4);
    PutU16(out, record.Format);
    PutU16(out, std::uint16_t(record.BandSizes.size()));
    for (std::int32_t v : {record.Bounds.Left, record.Bounds.Top, record.Bounds.Right, record.Bounds.Bottom})
        PutU32(out, std::uint32_t(v));
    for (std::uint32_t size : record.BandSizes) PutU32(out, size);
    return out;
}

TSnapshotRecord ParseSnapshotRecordHeader(const Byte* data, std::size_t size, std::int64_t recordBytes) {
    if (size < SnapshotRecordFixedBytes || data[0] != Magic[0] || data[1] != Magic[1] || data[2] != Magic[2] ||
        data[3] != Magic[3])
        Damaged();
    TSnapshotRecord record;
    record.Format = GetU16(data + 4);
    const std::size_t bands = GetU16(data + 6);
    record.Bounds = TKelvoRect{std::int32_t(GetU32(data + 8)), std::int32_t(GetU32(data + 12)),
                               std::int32_t(GetU32(data + 16)), std::int32_t(GetU32(data + 20))};
    const TKelvoRect& b = record.Bounds;
    if (bands == 0 || bands > SnapshotRecordMaxBands || size < SnapshotRecordHeaderBytes(bands)) Damaged();
    if (BitsPerPixel(record.Format) == 0 || b.Right <= b.Left || b.Bottom <= b.Top) Damaged();
    const std::int64_t width = std::int64_t(b.Right) - b.Left, height = std::int64_t(b.Bottom) - b.Top;
    if (width > INT32_MAX || height > INT32_MAX || std::size_t(height) < bands) Damaged();
    // The padded row as PixelRowStride has it, in 64 bits: a width of the file's may pass what an int32 holds.
    const std::int64_t rowBytes = (std::int64_t(BitsPerPixel(record.Format)) * width + 31) / 32 * 4;
    if (rowBytes > TKelvoPixelBuffer::MaxBytes || rowBytes * height > TKelvoPixelBuffer::MaxBytes) Damaged();
    std::int64_t total = std::int64_t(SnapshotRecordHeaderBytes(bands));
    for (std::size_t i = 0; i < bands; ++i) {
        const std::uint32_t bandSize = GetU32(data + SnapshotRecordFixedBytes + 4 * i);
        if (bandSize == 0) Damaged();
        record.BandSizes.push_back(bandSize);
        total += bandSize;
    }
    if (total != recordBytes) Damaged();
    return record;
}
