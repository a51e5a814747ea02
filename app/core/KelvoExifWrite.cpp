#include "app/core/KelvoExifWrite.h"

#include <algorithm>
#include <cstring>

#include "app/core/KelvoGraphicsRules.h"

namespace {

// An entry to be written. Value holds the value little-endian; a Raw entry is one of the file's own, whose
// field is copied as it is stored.
struct Entry {
    std::uint16_t Tag = 0, Type = 0;
    std::uint32_t Count = 0;
    std::vector<Byte> Value;
    bool Raw = false;
    Byte Field[4] = {};
    // Non-zero: the value must lie at this file offset (the maker note at its old place).
    std::uint64_t FixedAt = 0;
    // Where the value lies in the file, when it does not fit in the field.
    std::uint64_t At = 0;
};

// Tags that describe how a file stores its pixels (and the thumbnail's place): the encoder's to write.
bool IsLayoutTag(std::int32_t tag) {
    switch (tag) {
        case 254:  // new subfile type
        case 255:
        case 256:
        case 257:
        case 258:
        case 259:
        case 262:
        case 266:  // fill order
        case 273:
        case 277:
        case 278:
        case 279:
        case 280:
        case 281:
        case 284:
        case 288:
        case 289:
        case 292:
        case 293:
        case 317:  // predictor
        case 320:  // colour map
        case 330:  // sub-IFDs
        case 338:  // extra samples
        case 339:  // sample format
        case 347:  // JPEG tables
        case 529:
        case 530: return true;
        default: return (tag >= 322 && tag <= 325) || (tag >= 512 && tag <= 521);  // tiles, old-style JPEG
    }
}

bool IsResolutionTag(std::int32_t tag) {
    return tag == TagXResolution || tag == TagYResolution || tag == TagResolutionUnit;
}

bool IsPointerTag(std::int32_t tag) {
    return tag == TagExifPointer || tag == TagGpsPointer || tag == TagInteropPointer;
}

// Tags the EXIF standard keeps for compressed data alone (a JPEG's): in a TIFF they are not allowed.
bool IsCompressedDataTag(std::int32_t tag) {
    return tag == 0x9101 || tag == 0x9102 || tag == TagPixelXDimension || tag == TagPixelYDimension;
}

std::vector<Entry> WrittenEntries(const TKelvoCustomProperties& properties, bool forTiff) {
    std::vector<Entry> entries;
    for (std::int32_t i = 0; i < properties.GetCount(); ++i) {
        const TKelvoPropertyItem& item = properties.GetItem(i);
        const std::uint32_t unit = PropertyTypeBytes(item.Type);
        if (!IsWrittenExifTag(item.Id) || unit == 0 || item.Size() == 0 || item.Size() % unit != 0) continue;
        if (forTiff && IsCompressedDataTag(item.Id)) continue;
        Entry& e = entries.emplace_back();
        e.Tag = std::uint16_t(item.Id);
        e.Type = std::uint16_t(item.Type);
        e.Value = item.Data;
        // A text ends in one NUL: the padding some cameras add reads as NULs inside the text.
        if (e.Type == PropertyTypeASCII) {
            while (e.Value.size() >= 2 && e.Value.back() == 0 && e.Value[e.Value.size() - 2] == 0) e.Value.pop_back();
            if (e.Value.back() != 0) e.Value.push_back(0);
        }
        e.Count = std::uint32_t(e.Value.size()) / unit;
        // The pixels are saved upright.
        if (e.Tag == TagOrientation && e.Type == PropertyTypeShort) {
            e.Value[0] = 1;
            e.Value[1] = 0;
        }
    }
    return entries;
}

class Writer {
public:
    Writer(std::vector<Byte>& out, bool little) : out_(out), little_(little) {}

    void U16(std::size_t at, std::uint32_t v) {
        out_[at + (little_ ? 0 : 1)] = Byte(v);
        out_[at + (little_ ? 1 : 0)] = Byte(v >> 8);
    }
    void U32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out_[at + (little_ ? i : 3 - i)] = Byte(v >> (8 * i));
    }
    // The little-endian value in the file's order.
    void Value(std::size_t at, const Entry& e) {
        if (e.Value.empty()) return;
        std::memcpy(out_.data() + at, e.Value.data(), e.Value.size());
        const std::size_t step = e.Type == 3 ? 2 : e.Type == 1 || e.Type == 2 || e.Type == 7 ? 1 : 4;
        if (little_ || step == 1) return;
        for (std::size_t i = at; i + step <= at + e.Value.size(); i += step) std::reverse(&out_[i], &out_[i + step]);
    }
    // A directory at file offset at, its long values at their places (Entry::At); the block starts at base.
    void Directory(std::uint64_t at, std::uint64_t base, const std::vector<Entry>& entries, std::uint32_t next) {
        const std::size_t local = std::size_t(at - base);
        U16(local, std::uint32_t(entries.size()));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            const std::size_t field = local + 2 + i * 12;
            U16(field, e.Tag);
            U16(field + 2, e.Type);
            U32(field + 4, e.Count);
            if (e.Raw) {
                std::memcpy(&out_[field + 8], e.Field, 4);
            } else if (e.Value.size() <= 4) {
                Value(field + 8, e);
            } else {
                U32(field + 8, std::uint32_t(e.At));
                Value(std::size_t(e.At - base), e);
            }
        }
        U32(local + 2 + entries.size() * 12, next);
    }

private:
    std::vector<Byte>& out_;
    bool little_;
};

Entry Pointer(std::uint16_t tag) {
    Entry e;
    e.Tag = tag;
    e.Type = 4;
    e.Count = 1;
    e.Value.assign(4, 0);
    return e;
}

// Hands out the places of a block, each on a word, around one span that is taken already.
struct TLayout {
    std::uint64_t Next = 0, HeldAt = 0, HeldEnd = 0;
    std::uint64_t Take(std::uint64_t size) {
        std::uint64_t at = Next;
        if (at < HeldEnd && at + size > HeldAt) at = HeldEnd + (HeldEnd & 1);
        Next = at + size + (size & 1);
        return at;
    }
};

// IFD0 with the EXIF and GPS sub-IFDs the entries need, laid out for file offset base (even; IFD0 lies there),
// a value of a fixed place (FixedAt) at its place: the bytes from base on. Empty when IFD0 cannot lie at base or
// the block would pass 4 GiB.
std::vector<Byte> Directories(std::vector<Entry> ifd0, std::vector<Entry> exif, std::vector<Entry> gps,
                              std::uint64_t base, bool little, std::uint32_t next) {
    if (!exif.empty()) ifd0.push_back(Pointer(TagExifPointer));
    if (!gps.empty()) ifd0.push_back(Pointer(TagGpsPointer));
    const auto byTag = [](const Entry& a, const Entry& b) { return a.Tag < b.Tag; };
    std::stable_sort(ifd0.begin(), ifd0.end(), byTag);
    std::stable_sort(exif.begin(), exif.end(), byTag);
    std::stable_sort(gps.begin(), gps.end(), byTag);
    TLayout layout{base};
    for (std::vector<Entry>* directory : {&ifd0, &exif, &gps})
        for (Entry& e : *directory)
            if (e.FixedAt != 0) {
                e.At = e.FixedAt;
                layout.HeldAt = e.FixedAt;
                layout.HeldEnd = e.FixedAt + e.Value.size();
            }
    const auto place = [&](std::vector<Entry>& directory) {
        const std::uint64_t at = layout.Take(2 + 12 * std::uint64_t(directory.size()) + 4);
        for (Entry& e : directory)
            if (!e.Raw && e.FixedAt == 0 && e.Value.size() > 4) e.At = layout.Take(e.Value.size());
        return at;
    };
    if (place(ifd0) != base) return {};
    const std::uint64_t exifAt = exif.empty() ? 0 : place(exif);
    const std::uint64_t gpsAt = gps.empty() ? 0 : place(gps);
    const std::uint64_t end = std::max(layout.Next, layout.HeldEnd);
    if (end > UINT32_MAX) return {};
    for (Entry& e : ifd0) {
        if (e.Raw || !IsPointerTag(e.Tag)) continue;
        const std::uint32_t at = std::uint32_t(e.Tag == TagExifPointer ? exifAt : gpsAt);
        e.Value = {Byte(at), Byte(at >> 8), Byte(at >> 16), Byte(at >> 24)};
    }
    std::vector<Byte> out(std::size_t(end - base));
    Writer w(out, little);
    w.Directory(base, base, ifd0, next);
    if (!exif.empty()) w.Directory(exifAt, base, exif, 0);
    if (!gps.empty()) w.Directory(gpsAt, base, gps, 0);
    return out;
}

// Where the maker note read with the properties lay in its block, and the block's byte order.
struct TNotePlace {
    bool Known = false;
    std::uint32_t Offset = 0;
    bool Little = true;
    bool Keep = true;  // false: the block cannot hold it at its old place
};

TNotePlace NotePlace(const TKelvoCustomProperties& properties) {
    const TKelvoPropertyItem* item = nullptr;
    TNotePlace place;
    if (!properties.FindItem(TagMakerNotePlace, item) || item->Type != PropertyTypeLong || item->Size() != 8)
        return place;
    const Byte* v = item->Data.data();
    place.Known = true;
    place.Offset =
        std::uint32_t(v[0]) | std::uint32_t(v[1]) << 8 | std::uint32_t(v[2]) << 16 | std::uint32_t(v[3]) << 24;
    place.Little = v[4] != 0;
    return place;
}

// The bytes of one value of an entry's type, the TIFF types beyond GDI+'s included; 0 for an unknown type.
std::uint32_t TiffTypeBytes(std::uint16_t type) {
    switch (type) {
        case 6: return 1;   // signed byte
        case 8: return 2;   // signed short
        case 11: return 4;  // float
        case 12: return 8;  // double
        case 13: return 4;  // directory
        default: return PropertyTypeBytes(type);
    }
}

}  // namespace

bool RelocateMakerNote(std::vector<Byte>& note, bool little, std::uint32_t from, std::uint32_t to) {
    const auto u16 = [&](std::size_t at) {
        return little ? std::uint32_t(note[at] | note[at + 1] << 8) : std::uint32_t(note[at] << 8 | note[at + 1]);
    };
    const auto u32 = [&](std::size_t at) { return u16(at + (little ? 2 : 0)) << 16 | u16(at + (little ? 0 : 2)); };
    // No header, or that of the makers who put one before their directory (8: "OLYMP", "SANYO", "EPSON" ...;
    // 12: "SONY DSC ", "Panasonic" ...).
    for (const std::size_t header :
         {std::size_t(0), std::size_t(6), std::size_t(8), std::size_t(10), std::size_t(12)}) {
        if (note.size() < header + 2) break;
        const std::uint32_t count = u16(header);
        const std::uint64_t dataStart = std::uint64_t(from) + header + 2 + 12 * std::uint64_t(count);
        if (count == 0 || count > ExifMaxDirectoryEntries || header + 2 + 12 * std::size_t(count) > note.size())
            continue;
        std::vector<std::size_t> pointers;
        bool all = true;
        for (std::uint32_t i = 0; i < count && all; ++i) {
            const std::size_t entry = header + 2 + 12 * std::size_t(i);
            const std::uint32_t unit = TiffTypeBytes(std::uint16_t(u16(entry + 2)));
            const std::uint64_t size = std::uint64_t(unit) * u32(entry + 4);
            if (unit == 0) {
                all = false;
            } else if (size > 4) {
                const std::uint64_t at = u32(entry + 8);
                all = at >= dataStart && at + size <= std::uint64_t(from) + note.size();
                pointers.push_back(entry + 8);
            }
        }
        if (!all || pointers.empty()) continue;
        const auto put32 = [&](std::size_t at, std::uint32_t v) {
            for (int b = 0; b < 4; ++b) note[at + std::size_t(little ? b : 3 - b)] = Byte(v >> (8 * b));
        };
        for (const std::size_t field : pointers) put32(field, u32(field) - from + to);
        // A footer of a byte-order mark and the note's own offset (Canon's) says the new place too.
        const std::size_t footer = note.size() - 8;
        if (note.size() >= 8 && footer >= header + 2 + 12 * std::size_t(count) && u32(footer + 4) == from &&
            (note[footer] == 'I' || note[footer] == 'M') && note[footer] == note[footer + 1])
            put32(footer + 4, to);
        return true;
    }
    return false;
}

namespace {

// The directories (Directories) with the maker note at its old place where the block can hold it there (ending
// by limit), the rest around it, so that its own offsets stay right; else behind all else, its offsets moved along.
std::vector<Byte> LaidOut(const std::vector<Entry>& ifd0, std::vector<Entry> exif, const std::vector<Entry>& gps,
                          std::uint64_t base, bool little, std::uint32_t next, const TNotePlace& place,
                          std::uint64_t limit) {
    const auto note = std::find_if(exif.begin(), exif.end(), [](const Entry& e) { return e.Tag == TagMakerNote; });
    if (note == exif.end() || note->Value.size() <= 4 || !place.Known)
        return Directories(ifd0, exif, gps, base, little, next);
    if (place.Keep && place.Offset > base && place.Offset + note->Value.size() <= limit) {
        note->FixedAt = place.Offset;
        std::vector<Byte> out = Directories(ifd0, exif, gps, base, little, next);
        if (!out.empty()) return out;
    }
    // Where the rest ends, with the note's value left out.
    std::vector<Byte> value = std::move(note->Value);
    note->Value.clear();
    note->FixedAt = 0;
    const std::vector<Byte> rest = Directories(ifd0, exif, gps, base, little, next);
    if (rest.empty()) return {};
    const std::uint64_t at = base + rest.size() + (rest.size() & 1);
    if (at + value.size() > UINT32_MAX) return {};
    RelocateMakerNote(value, place.Little, place.Offset, std::uint32_t(at));
    note->Value = std::move(value);
    note->FixedAt = at;
    return Directories(ifd0, exif, gps, base, little, next);
}

void Split(const std::vector<Entry>& all, std::vector<Entry>& ifd0, std::vector<Entry>& exif, std::vector<Entry>& gps) {
    for (const Entry& e : all) (IsGpsTag(e.Tag) ? gps : IsExifSubIfdTag(e.Tag) ? exif : ifd0).push_back(e);
}

// True when the file carries an item of the document that the writer would write (the resolution aside, which
// every encoder writes of its own): it was written by the encoder.
bool FileCarriesAny(const TKelvoCustomProperties& inFile, const std::vector<Entry>& written) {
    for (const Entry& e : written)
        if (!IsResolutionTag(e.Tag) && inFile.Exists(e.Tag)) return true;
    return false;
}

bool AnyBeyondResolution(const std::vector<Entry>& written) {
    return std::any_of(written.begin(), written.end(), [](const Entry& e) { return !IsResolutionTag(e.Tag); });
}

}  // namespace

bool IsWrittenExifTag(std::int32_t tag) {
    return tag >= 0 && tag <= 0xFFFF && !(tag >= 0x5000 && tag <= 0x5FFF) && !IsPointerTag(tag) && !IsLayoutTag(tag);
}

std::vector<Byte> BuildExifTiff(const TKelvoCustomProperties& properties, std::size_t maxBytes) {
    std::vector<Entry> all = WrittenEntries(properties, false);
    // The block takes the byte order of the one the maker note came from: a maker note is in its camera's order.
    TNotePlace place = NotePlace(properties);
    while (!all.empty()) {
        std::vector<Entry> ifd0, exif, gps;
        Split(all, ifd0, exif, gps);
        std::vector<Byte> block = LaidOut(ifd0, exif, gps, 8, place.Little, 0, place, maxBytes);
        if (!block.empty() && block.size() + 8 <= maxBytes) {
            if (place.Little)
                block.insert(block.begin(), {'I', 'I', 42, 0, 8, 0, 0, 0});
            else
                block.insert(block.begin(), {'M', 'M', 0, 42, 0, 0, 0, 8});
            return block;
        }
        // Not at its old place, then.
        if (place.Known && place.Keep) {
            place.Keep = false;
            continue;
        }
        auto drop = std::find_if(all.begin(), all.end(), [](const Entry& e) { return e.Tag == TagMakerNote; });
        if (drop == all.end())
            drop = std::max_element(all.begin(), all.end(),
                                    [](const Entry& a, const Entry& b) { return a.Value.size() < b.Value.size(); });
        all.erase(drop);
    }
    return {};
}

void SetSavedImageSize(TKelvoCustomProperties& properties, std::int32_t width, std::int32_t height) {
    for (const auto& [tag, size] : {std::pair{TagPixelXDimension, width}, std::pair{TagPixelYDimension, height}}) {
        const TKelvoPropertyItem* item = nullptr;
        if (!properties.FindItem(tag, item) || size < 0) continue;
        const std::uint32_t v = std::uint32_t(size);
        if (item->Type == PropertyTypeShort && v <= 0xFFFF) {
            const Byte value[2] = {Byte(v), Byte(v >> 8)};
            properties.SetValue(tag, PropertyTypeShort, 2, value);
        } else {
            const Byte value[4] = {Byte(v), Byte(v >> 8), Byte(v >> 16), Byte(v >> 24)};
            properties.SetValue(tag, PropertyTypeLong, 4, value);
        }
    }
}

bool PlanJpegExif(const Byte* start, std::size_t size, const TKelvoCustomProperties& properties,
                  TKelvoFileSplice& splice) {
    splice = TKelvoFileSplice{};
    TKelvoJpegMetadata found;
    if (!LocateJpegMetadata(start, size, found)) return false;
    const std::vector<Entry> written = WrittenEntries(properties, false);
    if (!AnyBeyondResolution(written)) return false;
    if (found.TiffSize > 0) {
        TKelvoProperties inFile;
        ReadTiffMetadata(TKelvoMemoryTiffSource(start + found.TiffOffset, found.TiffSize), true, inFile);
        if (FileCarriesAny(inFile, written)) return false;
    }
    const std::vector<Byte> tiff = BuildExifTiff(properties, ExifMaxSegmentPayload - 6);
    if (tiff.empty()) return false;
    const std::size_t length = 2 + 6 + tiff.size();
    splice.Insert = {0xFF, 0xE1, Byte(length >> 8), Byte(length), 'E', 'x', 'i', 'f', 0, 0};
    splice.Insert.insert(splice.Insert.end(), tiff.begin(), tiff.end());
    // The encoder's own segment, which carries none of the items, gives way to this one.
    splice.Head = found.ExifSegmentSize > 0 ? found.ExifSegmentOffset : found.InsertOffset;
    splice.Skip = found.ExifSegmentSize;
    return true;
}

bool PlanTiffExif(const TKelvoTiffSource& file, const TKelvoCustomProperties& properties, TKelvoFileSplice& splice) {
    splice = TKelvoFileSplice{};
    TKelvoTiffDirectory directory;
    if (!ReadFirstTiffDirectory(file, directory)) return false;
    const std::vector<Entry> written = WrittenEntries(properties, true);
    if (!AnyBeyondResolution(written)) return false;
    TKelvoProperties inFile;
    ReadTiffMetadata(file, false, inFile);
    if (FileCarriesAny(inFile, written)) return false;

    std::vector<Entry> ifd0, exif, gps;
    for (const TKelvoTiffEntry& stored : directory.Entries) {
        if (IsPointerTag(stored.Tag)) continue;  // the file's own sub-IFDs are replaced by the new ones
        Entry& e = ifd0.emplace_back();
        e.Tag = stored.Tag;
        e.Type = stored.Type;
        e.Count = stored.Count;
        e.Raw = true;
        std::memcpy(e.Field, stored.Field, 4);
    }
    // A single strip without its row count (Wine's encoder writes none) holds every row: said so, as TIFF readers
    // expect.
    const auto stored = [&](std::uint16_t tag) {
        return std::find_if(ifd0.begin(), ifd0.end(), [&](const Entry& f) { return f.Tag == tag; });
    };
    const auto offsets = stored(273), length = stored(257);
    if (stored(278) == ifd0.end() && offsets != ifd0.end() && offsets->Count == 1 && length != ifd0.end()) {
        Entry rows = *length;
        rows.Tag = 278;
        ifd0.push_back(rows);
    }
    std::vector<Entry> mine, mineExif, mineGps;
    Split(written, mine, mineExif, mineGps);
    for (Entry& e : mine)
        if (std::none_of(ifd0.begin(), ifd0.end(), [&](const Entry& f) { return f.Tag == e.Tag; }))
            ifd0.push_back(std::move(e));
    const std::uint64_t base = file.Size() + (file.Size() & 1);
    // The maker note goes behind the file's end, never back to its old place: the pixels lie there.
    std::vector<Byte> block =
        LaidOut(ifd0, mineExif, mineGps, base, directory.LittleEndian, directory.Next, NotePlace(properties), 0);
    if (block.empty()) return false;
    if (base != file.Size()) block.insert(block.begin(), 0);
    splice.Append = std::move(block);
    splice.Head = 4;
    splice.Skip = 4;
    const std::uint32_t at = std::uint32_t(base);
    splice.Insert = directory.LittleEndian ? std::vector<Byte>{Byte(at), Byte(at >> 8), Byte(at >> 16), Byte(at >> 24)}
                                           : std::vector<Byte>{Byte(at >> 24), Byte(at >> 16), Byte(at >> 8), Byte(at)};
    return true;
}

std::vector<Byte> ApplySplice(const Byte* bytes, std::size_t size, const TKelvoFileSplice& splice) {
    const std::size_t head = std::min(splice.Head, size);
    const std::size_t rest = std::min(size, head + splice.Skip);
    std::vector<Byte> out(bytes, bytes + head);
    out.insert(out.end(), splice.Insert.begin(), splice.Insert.end());
    out.insert(out.end(), bytes + rest, bytes + size);
    out.insert(out.end(), splice.Append.begin(), splice.Append.end());
    return out;
}
