// Takes arbitrary bytes for an undo snapshot record read back from the scratch file: the header must be refused
// with EReadError or add up to the record's length, and a record it accepts must unpack into exactly its
// bounds or be refused as damaged, never read or write past a buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/core/KelvoSnapshotTiers.h"
#include "app/core/TKelvoPackedPixels.h"
#include "classlib/core/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TSnapshotRecord record;
    try {
        record = ParseSnapshotRecordHeader(data, size, std::int64_t(size));
    } catch (const EReadError&) {
        return 0;
    }
    std::size_t at = SnapshotRecordHeaderBytes(record.BandSizes.size());
    std::vector<std::vector<Byte>> bands;
    for (std::uint32_t bandSize : record.BandSizes) {
        if (bandSize > size - at) std::abort();  // the header promised the bands fit the record
        bands.emplace_back(data + at, data + at + bandSize);
        at += bandSize;
    }
    if (at != size) std::abort();
    // Keep the fuzzer's memory small: the pixels of a large rectangle are not made.
    const std::int64_t pixels = std::int64_t(record.Bounds.Width()) * record.Bounds.Height();
    if (pixels > (std::int64_t(1) << 20)) return 0;
    try {
        TKelvoPackedPixels packed;
        packed.Adopt(record.Format, record.Bounds, std::move(bands));
        TKelvoPixelBuffer pixelsBack;
        packed.Unpack(pixelsBack);
        if (pixelsBack.GetBounds() != record.Bounds) std::abort();
    } catch (const Exception&) {}
    return 0;
}
