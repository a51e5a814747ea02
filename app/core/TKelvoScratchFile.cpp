#include "app/core/TKelvoScratchFile.h"

#include <chrono>
#include <random>
#include <string>
#include <system_error>

#include "app/core/KelvoSnapshotTiers.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/ScopeGuard.h"

namespace {

constexpr char ScratchFileExtension[] = ".tmp";

std::string RandomName() {
    std::random_device device;
    std::mt19937_64 random((std::uint64_t(device()) << 32) ^ device() ^
                           std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    static constexpr char Digits[] = "0123456789abcdef";
    std::string name = ScratchFilePrefix;
    std::uint64_t bits = random();
    for (int i = 0; i < 16; ++i, bits >>= 4) name += Digits[bits & 15];
    return name + ScratchFileExtension;
}

}  // namespace

TKelvoScratchFile::TKelvoScratchFile(std::filesystem::path folder) : folder_(std::move(folder)) {}

TKelvoScratchFile::~TKelvoScratchFile() {
    if (!file_.is_open()) return;
    file_.close();
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

std::filesystem::path TKelvoScratchFile::Path() const {
    std::lock_guard<std::mutex> hold(lock_);
    return path_;
}

std::filesystem::path TKelvoScratchFile::DefaultFolder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path() : folder;
}

void TKelvoScratchFile::RemoveLeftovers(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error), end;
    for (; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(ScratchFilePrefix, 0) != 0 || !name.ends_with(ScratchFileExtension)) continue;
        std::error_code ignored;
        std::filesystem::remove(it->path(), ignored);
    }
}

void TKelvoScratchFile::Open() {
    if (file_.is_open()) return;
    if (folder_.empty()) throw EWriteError("No folder for the undo scratch file");
    for (int attempt = 0; attempt < 8 && !file_.is_open(); ++attempt) {
        const std::filesystem::path path = folder_ / RandomName();
        std::error_code error;
        if (std::filesystem::exists(path, error) || error) continue;
        file_.open(path, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
        if (file_.is_open()) path_ = path;
    }
    if (!file_.is_open()) throw EWriteError("Cannot make the undo scratch file");
}

TScratchExtent TKelvoScratchFile::Write(const TKelvoPackedPixels& packed) {
    TSnapshotRecord record;
    record.Format = packed.Format();
    record.Bounds = packed.GetBounds();
    std::int64_t size = 0;
    for (const auto& band : packed.Bands()) {
        record.BandSizes.push_back(std::uint32_t(band.size()));
        size += std::int64_t(band.size());
    }
    if (record.BandSizes.empty() || record.BandSizes.size() > SnapshotRecordMaxBands)
        throw EWriteError("Nothing to keep in the undo scratch file");
    const std::vector<Byte> header = EncodeSnapshotRecordHeader(record);
    size += std::int64_t(header.size());

    std::lock_guard<std::mutex> hold(lock_);
    Open();
    const TScratchExtent extent{space_.Allocate(size), size};
    TScopeExit release([&] { space_.Release(extent.Offset, extent.Size); });
    file_.clear();
    file_.seekp(extent.Offset);
    file_.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
    for (const auto& band : packed.Bands())
        file_.write(reinterpret_cast<const char*>(band.data()), std::streamsize(band.size()));
    file_.flush();
    if (!file_) {
        file_.clear();
        throw EWriteError("Cannot write the undo scratch file");
    }
    release.Dismiss();
    return extent;
}

void TKelvoScratchFile::Read(const TScratchExtent& extent, std::uint16_t format, const TKelvoRect& bounds,
                             TKelvoPackedPixels& packed) {
    std::vector<std::vector<Byte>> bands;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (!file_.is_open()) throw EReadError("The undo scratch file is missing");
        std::vector<Byte> header(SnapshotRecordHeaderBytes(SnapshotRecordMaxBands));
        const std::size_t headerRead = std::size_t(std::min<std::int64_t>(std::int64_t(header.size()), extent.Size));
        file_.clear();
        file_.seekg(extent.Offset);
        file_.read(reinterpret_cast<char*>(header.data()), std::streamsize(headerRead));
        if (!file_) throw EReadError("Cannot read the undo scratch file");
        const TSnapshotRecord record = ParseSnapshotRecordHeader(header.data(), headerRead, extent.Size);
        if (record.Format != format || !(record.Bounds == bounds)) throw EReadError("The undo scratch file is damaged");
        file_.seekg(extent.Offset + std::int64_t(SnapshotRecordHeaderBytes(record.BandSizes.size())));
        for (std::uint32_t size : record.BandSizes) {
            std::vector<Byte> band(size);
            file_.read(reinterpret_cast<char*>(band.data()), std::streamsize(size));
            if (!file_) throw EReadError("Cannot read the undo scratch file");
            bands.push_back(std::move(band));
        }
    }
    packed.Adopt(format, bounds, std::move(bands));
}

void TKelvoScratchFile::Release(const TScratchExtent& extent) {
    std::lock_guard<std::mutex> hold(lock_);
    space_.Release(extent.Offset, extent.Size);
}
