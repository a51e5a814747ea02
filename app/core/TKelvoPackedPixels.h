// The pixels of a rectangle kept deflated (zlib, fastest level): an undo snapshot costs what its content
// compresses to instead of its full size, so that many more full-image steps fit into the address space of
// the 32-bit program. Unpacking gives back exactly the pixels that were packed.
#pragma once
#include <cstdint>
#include <vector>

#include "app/core/TKelvoPixelBuffer.h"

class TKelvoPackedPixels {
public:
    // Packs the part of source inside rect (clipped to the source). When the memory cannot be had it raises
    // EOutOfMemory and holds what it held before.
    void Pack(const TKelvoPixels& source, const TKelvoRect& rect);
    // The packed pixels into buffer, which takes their format and bounds; raises EOutOfMemory without memory
    // and Exception when a band does not inflate to exactly its rows (damaged data).
    void Unpack(TKelvoPixelBuffer& buffer) const;
    // The packed pixels into target at their own place (clipped to it), as Unpack and a copy would, but
    // straight into the target's rows where they are laid out alike (a whole-width rectangle of an image).
    void UnpackInto(TKelvoPixels& target) const;

    // The deflated bands, top first: what a copy elsewhere (the scratch file) keeps.
    const std::vector<std::vector<Byte>>& Bands() const { return bands_; }
    // Takes bands read back from such a copy. Their count may be any from 1 to the rows; whether they hold the
    // pixels is found by Unpack.
    void Adopt(std::uint16_t format, const TKelvoRect& bounds, std::vector<std::vector<Byte>> bands);

    const TKelvoRect& GetBounds() const { return bounds_; }
    std::uint16_t Format() const { return format_; }
    // The bytes it keeps.
    std::int64_t MemorySize() const;

private:
    // Every band into the rows of target that the bounds name; target holds them, with the stride the bands
    // were packed with.
    void Inflate(const TKelvoPixels& target) const;

    // Bands of whole rows, packed and unpacked side by side on several threads: a full photo takes a
    // fraction of the time.
    TKelvoRect bounds_;
    std::uint16_t format_ = 0;
    std::vector<std::vector<Byte>> bands_;
};
