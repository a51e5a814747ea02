// A document's property items written into a file the system's encoder saved without them: an APP1 "Exif"
// segment in a JPEG (after its SOI and JFIF APP0), entries of the first directory and its EXIF and GPS
// sub-IFDs in a TIFF. Nothing is written when the file carries any of the items already (the encoder wrote
// them, as GDI+ does on Windows).
//
// What is written: every item of a GDI+ type whose size is a whole number of values, except the thumbnail and
// GDI+'s other 0x5000.. tags, the directory pointers, and the tags that describe a file's layout (size,
// samples, compression, strips, tiles, the JPEG tables): those are the encoder's. Each keeps its type. The
// orientation is written as 1, for the pixels are saved upright; a text ends in exactly one NUL. A TIFF gets
// none of the tags the EXIF standard keeps for compressed data (components configuration, compressed bits per
// pixel, the EXIF image size), and a row count for its one strip where the encoder wrote none. A JPEG's block has
// the byte order of the block the maker note came from (else little-endian); a TIFF keeps the byte order it has.
// The maker note goes behind all else: at the place it had in the block it was read from (TagMakerNotePlace)
// where the rest ends before that, for most cameras' notes hold offsets from the block's start, else at the end
// with those offsets moved (RelocateMakerNote).
//
// The saved file is the encoder's output, read back: its bytes are checked like anyone's (ReadTiffMetadata,
// LocateJpegMetadata), and a file that cannot be understood gets nothing written.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/core/KelvoExifRead.h"
#include "app/core/TKelvoProperties.h"
#include "classlib/core/Types.h"

// The bytes an APP1 segment holds after its length: "Exif\0\0" and the TIFF structure.
inline constexpr std::size_t ExifMaxSegmentPayload = 65533;

// True for the tag of an item the writer puts into a file.
bool IsWrittenExifTag(std::int32_t tag);

// The EXIF image size (PixelXDimension 0xA002, PixelYDimension 0xA003), where the properties hold it, set to the
// size of the pixels saved: a cropped, turned or resized photo is no longer the camera's size. A SHORT stays a
// SHORT while the size fits in one; anything else is written as a LONG.
inline constexpr std::int32_t TagPixelXDimension = 0xA002;
inline constexpr std::int32_t TagPixelYDimension = 0xA003;
void SetSavedImageSize(TKelvoCustomProperties& properties, std::int32_t width, std::int32_t height);

// How a saved file becomes one with the metadata: its first Head bytes, Insert, the file from Head + Skip to its
// end, then Append.
struct TKelvoFileSplice {
    std::size_t Head = 0, Skip = 0;
    std::vector<Byte> Insert, Append;
};

// A maker note that was read from offset from of its block, to be written at offset to: where it is a directory
// (behind no header or one of 6, 8, 10 or 12 bytes) whose every value lies in the note itself at its old place,
// those offsets (and a footer's statement of the note's own place, as Canon writes one) are moved along and the
// answer is true; any other note (one whose offsets count from itself, or
// that is no directory) is left as it is.
bool RelocateMakerNote(std::vector<Byte>& note, bool little, std::uint32_t from, std::uint32_t to);

// The TIFF structure of an EXIF block (IFD0 with the EXIF and GPS sub-IFDs it needs) of the properties' written
// items; the maker note at its old place while the block can hold it there. While it would pass maxBytes, the maker
// note, then the largest item, is left out; empty when no item is left.
std::vector<Byte> BuildExifTiff(const TKelvoCustomProperties& properties, std::size_t maxBytes);

// For a JPEG whose start is given (its segments up to the first scan must lie within): the splice that puts
// the properties' EXIF segment behind the SOI and the JFIF APP0, leaving out an "Exif" segment the encoder
// wrote. False when there is nothing to write or the bytes are no JPEG.
bool PlanJpegExif(const Byte* start, std::size_t size, const TKelvoCustomProperties& properties,
                  TKelvoFileSplice& splice);

// For a TIFF: the splice that puts a new first directory (the file's entries with the properties' items
// merged in by tag, and new EXIF and GPS sub-IFDs) behind the file's end and points the header at it; the
// file's own entries win over an item of the same tag. False when there is nothing to write or the file is
// no TIFF.
bool PlanTiffExif(const TKelvoTiffSource& file, const TKelvoCustomProperties& properties, TKelvoFileSplice& splice);

// The spliced bytes.
std::vector<Byte> ApplySplice(const Byte* bytes, std::size_t size, const TKelvoFileSplice& splice);
