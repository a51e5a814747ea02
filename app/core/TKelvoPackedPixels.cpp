#include "app/core/TKelvoPackedPixels.h"

#include <zlib.h>

#include <algorithm>
#include <new>
#include <thread>

#include "classlib/core/Exceptions.h"
#include "classlib/core/ScopeGuard.h"

namespace {

// Below this a band is not worth a thread of its own.
constexpr std::int64_t kBandBytes = 4 << 20;
constexpr std::int32_t kMaxBands = 4;

std::int32_t BandCount(std::int64_t size, std::int32_t rows) {
    return std::max<std::int32_t>(1, std::min<std::int64_t>({kMaxBands, rows, size / kBandBytes}));
}

// Rows [first, last) of band index of count.
void BandRows(std::int32_t rows, std::int32_t count, std::int32_t index, std::int32_t& first, std::int32_t& last) {
    first = std::int32_t(std::int64_t(rows) * index / count);
    last = std::int32_t(std::int64_t(rows) * (index + 1) / count);
}

// Runs band(i) for i in [0, count): band 0 here, the others on threads of their own, all finished on return.
// Raises std::system_error when a thread cannot be had (the ones started are waited for).
template <class F>
void RunBands(std::int32_t count, const F& band) {
    std::vector<std::thread> helpers;
    TScopeExit join([&] {
        for (std::thread& t : helpers) t.join();
    });
    for (std::int32_t i = 1; i < count; ++i) helpers.emplace_back(band, i);
    if (count > 0) band(0);
}

}  // namespace

std::int64_t TKelvoPackedPixels::MemorySize() const {
    std::int64_t total = 0;
    for (const auto& band : bands_) total += std::int64_t(band.capacity());
    return total;
}

void TKelvoPackedPixels::Pack(const TKelvoPixels& source, const TKelvoRect& rect) {
    const TKelvoRect bounds = IntersectRects(rect, source.GetBounds());
    // Rows are packed as a buffer of the bounds lays them out; a source that is such a buffer already (an undo
    // snapshot) is packed as it is, any other is copied first.
    TKelvoPixelBuffer copy;
    const bool asItIs = bounds == source.GetBounds() && !bounds.IsEmpty() &&
                        source.Stride() == PixelRowStride(source.Format(), source.Width());
    if (!asItIs) copy.SetFormatAndBounds(source.Format(), bounds);
    const TKelvoPixels& plain = asItIs ? source : copy;
    std::vector<std::vector<Byte>> bands;
    if (!bounds.IsEmpty()) {
        if (!asItIs) copy.CopyFrom(source);
        const std::int32_t rows = plain.Height();
        const std::int32_t count = BandCount(std::int64_t(plain.Stride()) * rows, rows);
        std::vector<int> results(std::size_t(count), Z_OK);
        try {
            bands.resize(std::size_t(count));
            for (std::int32_t i = 0; i < count; ++i) {
                std::int32_t first, last;
                BandRows(rows, count, i, first, last);
                bands[std::size_t(i)].resize(compressBound(uLong(std::int64_t(last - first) * plain.Stride())));
            }
            const auto packBand = [&](std::int32_t i) {
                std::int32_t first, last;
                BandRows(rows, count, i, first, last);
                std::vector<Byte>& band = bands[std::size_t(i)];
                uLongf used = uLongf(band.size());
                results[std::size_t(i)] = compress2(band.data(), &used, plain.Row(plain.Top() + first),
                                                    uLong(std::int64_t(last - first) * plain.Stride()), Z_BEST_SPEED);
                band.resize(used);
            };
            RunBands(count, packBand);
            for (auto& band : bands) band.shrink_to_fit();
        } catch (const std::bad_alloc&) {
            throw EOutOfMemory("Cannot pack the pixels");
        } catch (const std::system_error&) {
            throw EOutOfMemory("Cannot pack the pixels");
        }
        for (int r : results)
            if (r != Z_OK) throw EOutOfMemory("Cannot pack the pixels");
    }
    bounds_ = bounds;
    format_ = source.Format();
    bands_.swap(bands);
}

void TKelvoPackedPixels::Adopt(std::uint16_t format, const TKelvoRect& bounds, std::vector<std::vector<Byte>> bands) {
    if (bands.empty() != bounds.IsEmpty() || std::int64_t(bands.size()) > std::max<std::int64_t>(bounds.Height(), 0))
        throw Exception("Packed pixels are damaged");
    format_ = format;
    bounds_ = bounds;
    bands_ = std::move(bands);
}

void TKelvoPackedPixels::Inflate(const TKelvoPixels& target) const {
    const std::int32_t count = std::int32_t(bands_.size());
    const std::int32_t rows = bounds_.Height();
    std::vector<char> sound(std::size_t(count), 0);
    const auto unpackBand = [&](std::int32_t i) {
        std::int32_t first, last;
        BandRows(rows, count, i, first, last);
        const uLongf expected = uLongf(std::int64_t(last - first) * target.Stride());
        uLongf size = expected;
        const std::vector<Byte>& band = bands_[std::size_t(i)];
        sound[std::size_t(i)] =
            uncompress(target.Row(bounds_.Top + first), &size, band.data(), uLong(band.size())) == Z_OK &&
            size == expected;
    };
    try {
        RunBands(count, unpackBand);
    } catch (const std::system_error&) {
        throw EOutOfMemory("Cannot unpack the pixels");
    }
    for (char ok : sound)
        if (!ok) throw Exception("Packed pixels are damaged");
}

void TKelvoPackedPixels::Unpack(TKelvoPixelBuffer& buffer) const {
    TKelvoPixelBuffer plain(format_, bounds_, TKelvoPixelBuffer::TForOverwrite{});
    Inflate(plain);
    buffer.Swap(plain);
}

void TKelvoPackedPixels::UnpackInto(TKelvoPixels& target) const {
    // Whole rows of the target laid out as a buffer of the bounds: the bands inflate straight into it.
    const TKelvoRect t = target.GetBounds();
    if (target.Format() == format_ && bounds_.Left == t.Left && bounds_.Right == t.Right && bounds_.Top >= t.Top &&
        bounds_.Bottom <= t.Bottom && !bounds_.IsEmpty() &&
        target.Stride() == PixelRowStride(format_, bounds_.Width())) {
        Inflate(target);
        return;
    }
    TKelvoPixelBuffer plain;
    Unpack(plain);
    target.CopyFrom(plain);
}
