#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/core/KelvoPixelOps.h"
#include "app/core/KelvoSnapshotTiers.h"
#include "app/core/TKelvoGraphicsCommandState.h"
#include "app/core/TKelvoScratchFile.h"
#include "app/core/TKelvoScratchSpace.h"
#include "classlib/core/Exceptions.h"
#include "tests/app/core/DocumentFakes.h"

using namespace docfakes;
namespace fs = std::filesystem;

namespace {

using Tier = TSnapshotTier;

TTierAction Next(std::vector<TSnapshotEntry> entries, std::int64_t memory, std::int64_t limit, bool disk = true) {
    return NextTierAction(entries, memory, limit, disk);
}

bool Is(const TTierAction& a, TTierActionKind kind, std::size_t index) { return a.Kind == kind && a.Index == index; }

std::uint64_t Checksum(const TKelvoPixels& p) {
    std::uint64_t hash = 1469598103934665603ull;
    for (std::int32_t y = p.Top(); y < p.Top() + p.Height(); ++y)
        for (std::int32_t i = 0; i < p.Width() * 3; ++i) hash = (hash ^ p.Row(y)[i]) * 1099511628211ull;
    return hash;
}

// A folder of its own under the temporary folder, gone with the test.
struct TempFolder {
    fs::path Path;
    TempFolder() {
        Path = fs::temp_directory_path() / ("undo-test-" + std::to_string(std::random_device()()));
        fs::create_directories(Path);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(Path, ignored);
    }
    std::size_t Files() const {
        return std::size_t(std::distance(fs::directory_iterator(Path), fs::directory_iterator()));
    }
};

// A document of a w x h photo whose steps each change every pixel, with a small memory limit.
struct UndoSnapshots : ::testing::Test {
    FakeUI ui;
    FakeFormats formats;
    Editor editor{ui, formats};
    std::vector<std::u16string> errors;
    std::unique_ptr<TKelvoGraphicsDocument> doc;
    TempFolder folder;
    std::mt19937 random{7};

    void SetUp() override {
        TKelvoGraphicsDocumentHooks hooks;
        hooks.ShowError = [this](const std::u16string& t) { errors.push_back(t); };
        doc = std::make_unique<TKelvoGraphicsDocument>(editor, hooks);
        doc->Snapshots().SetScratchFolder(folder.Path);
        ASSERT_TRUE(doc->Working().SetSize(301, 200, KelvoFormatBGR24));
        Edit(0);
        ASSERT_TRUE(doc->Original().Assign(doc->GetPixels()));
        doc->SyncCommitted();
    }
    // Noise the packer cannot shrink much, over rows top .. top + 100 (or all of them for top 0).
    void Edit(std::int32_t top) {
        TKelvoPixels& p = doc->GetPixels();
        const std::int32_t bottom = top == 0 ? p.Height() : std::min(top + 100, p.Height());
        for (std::int32_t y = top; y < bottom; ++y)
            for (std::int32_t i = 0; i < p.Width() * 3; ++i) p.Row(y)[i] = Byte(random() >> 5);
    }
    bool Step(std::int32_t top = 0) {
        doc->BeginEditing(nullptr);
        Edit(top);
        doc->AddDirtyRect(TKelvoRect{0, top, 301, top == 0 ? 200 : top + 100}, true);
        const bool kept = doc->CommitEdit(nullptr);
        doc->ClearEditing();
        return kept;
    }
    const TKelvoGraphicsCommandState& State(int i) {
        return *static_cast<const TKelvoGraphicsCommandState*>(doc->History().GetItem(i));
    }
};

// The bytes of the test photo in one plain snapshot.
const std::int64_t PhotoBytes = std::int64_t(PixelRowStride(KelvoFormatBGR24, 301)) * 200;

}  // namespace

TEST(SnapshotTiers, PacksAllButTheNewestThenSpillsTheOldestPastTheLimit) {
    const TSnapshotEntry plain{Tier::Plain}, packed{Tier::Packed}, disk{Tier::Disk}, failed{Tier::Plain, true};
    EXPECT_TRUE(Is(Next({disk, packed, plain, plain, plain}, 0, 100), TTierActionKind::Pack, 2));
    EXPECT_TRUE(Is(Next({failed, plain, plain, plain}, 0, 100), TTierActionKind::Pack, 1));
    // Under the limit the newest step (the two newest) stays plain and nothing goes to disk.
    EXPECT_EQ(Next({packed, packed, plain, plain}, 100, 100).Kind, TTierActionKind::None);
    EXPECT_TRUE(Is(Next({plain, plain}, 101, 100), TTierActionKind::Pack, 0));
    EXPECT_TRUE(Is(Next({disk, packed, packed, plain}, 101, 100), TTierActionKind::Spill, 1));
    // Nothing older to move: the newest is packed, then it goes too.
    EXPECT_TRUE(Is(Next({disk, plain}, 101, 100), TTierActionKind::Pack, 1));
    EXPECT_TRUE(Is(Next({disk, packed}, 101, 100), TTierActionKind::Spill, 1));
    // Without a disk only packing is left.
    EXPECT_TRUE(Is(Next({packed, plain}, 101, 100, false), TTierActionKind::Pack, 1));
    EXPECT_EQ(Next({packed, packed}, 101, 100, false).Kind, TTierActionKind::None);
    EXPECT_EQ(Next({}, 101, 100).Kind, TTierActionKind::None);
}

TEST(ScratchSpace, FreedRangesMergeAndServeAgainAndOnlyRangesInUseGoBack) {
    TKelvoScratchSpace space;
    EXPECT_EQ(space.Allocate(100), 0);
    EXPECT_EQ(space.Allocate(50), 100);
    EXPECT_EQ(space.Allocate(30), 150);
    EXPECT_EQ(space.Allocate(20), 180);
    space.Release(100, 50);
    space.Release(0, 100);  // merges with 100 .. 150
    EXPECT_EQ(space.Allocate(120), 0);
    EXPECT_EQ(space.Allocate(40), 200);  // 30 left free at 120, too small
    EXPECT_EQ(space.Allocate(30), 120);
    EXPECT_EQ(space.Used(), 120 + 40 + 30 + 30 + 20);
    space.Release(0, 120);
    EXPECT_THROW(space.Release(0, 10), ERangeError);    // already free
    EXPECT_THROW(space.Release(110, 20), ERangeError);  // overlaps a free range
    EXPECT_THROW(space.Release(235, 10), ERangeError);  // past the end
    space.Release(200, 40);                             // the end comes back
    EXPECT_EQ(space.End(), 200);
    EXPECT_THROW(space.Allocate(0), ERangeError);
}

TEST(SnapshotRecord, ReadsBackWhatWasWrittenAndRefusesEveryHeaderThatDoesNotAddUp) {
    TSnapshotRecord record{KelvoFormatBGR24, TKelvoRect{-2, 3, 98, 53}, {10, 20, 30}};
    const std::vector<Byte> header = EncodeSnapshotRecordHeader(record);
    ASSERT_EQ(header.size(), SnapshotRecordHeaderBytes(3));
    const std::int64_t bytes = std::int64_t(header.size()) + 60;
    const TSnapshotRecord back = ParseSnapshotRecordHeader(header.data(), header.size(), bytes);
    EXPECT_EQ(back.Format, record.Format);
    EXPECT_EQ(back.Bounds, record.Bounds);
    EXPECT_EQ(back.BandSizes, record.BandSizes);

    EXPECT_THROW(ParseSnapshotRecordHeader(header.data(), header.size(), bytes + 1), EReadError);
    EXPECT_THROW(ParseSnapshotRecordHeader(header.data(), header.size() - 1, bytes), EReadError);
    const auto changed = [&](std::size_t at, Byte value) {
        std::vector<Byte> bad = header;
        bad[at] = value;
        return bad;
    };
    for (const auto& bad : {changed(0, 'X'), changed(4, 0), changed(6, 0), changed(6, 17), changed(19, 0x80),
                            changed(14, 200), changed(24, 0)})
        EXPECT_THROW(ParseSnapshotRecordHeader(bad.data(), bad.size(), bytes), EReadError);
    // More pixels than one buffer may hold; a row wider than an int32 counts.
    for (const TKelvoRect& huge : {TKelvoRect{0, 0, 30000, 30000}, TKelvoRect{0, 0, 2000000000, 1}}) {
        const std::vector<Byte> hugeHeader = EncodeSnapshotRecordHeader({KelvoFormatBGR24, huge, {1}});
        EXPECT_THROW(
            ParseSnapshotRecordHeader(hugeHeader.data(), hugeHeader.size(), std::int64_t(hugeHeader.size()) + 1),
            EReadError);
    }
}

TEST_F(UndoSnapshots, AStepsBeforeIsThePreviousAfterAndTheNewestStepStaysPlain) {
    ASSERT_TRUE(Step());
    ASSERT_TRUE(Step());
    doc->Snapshots().WaitUntilIdle();
    EXPECT_EQ(&State(1).Before(), &State(0).After());
    EXPECT_NE(&State(0).Before(), &State(0).After());
    EXPECT_EQ(State(0).Before().Tier(), Tier::Packed);
    EXPECT_EQ(State(1).Before().Tier(), Tier::Plain);
    EXPECT_EQ(State(1).After().Tier(), Tier::Plain);
    // A step of another rectangle shares nothing.
    ASSERT_TRUE(Step(50));
    EXPECT_EQ(State(2).Before().GetBounds(), (TKelvoRect{0, 50, 301, 150}));
    EXPECT_NE(&State(2).Before(), &State(1).After());
}

TEST_F(UndoSnapshots, AHistoryPastWhatMemoryHoldsGoesToDiskAndEveryStepComesBack) {
    doc->Snapshots().SetMemoryLimit(3 * PhotoBytes);
    std::vector<std::uint64_t> sums{Checksum(doc->GetPixels())};
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(Step(i % 3 == 2 ? 60 : 0));
        sums.push_back(Checksum(doc->GetPixels()));
    }
    doc->Snapshots().WaitUntilIdle();
    EXPECT_LE(doc->Snapshots().MemoryBytes(), 3 * PhotoBytes);
    EXPECT_EQ(State(0).Before().Tier(), Tier::Disk);
    const fs::path scratch = doc->Snapshots().ScratchPath();
    EXPECT_EQ(scratch.parent_path(), folder.Path);
    EXPECT_TRUE(fs::exists(scratch));
    EXPECT_TRUE(errors.empty());

    for (int i = 12; i > 0; --i) {
        ASSERT_TRUE(doc->History().Undo());
        ASSERT_EQ(Checksum(doc->GetPixels()), sums[std::size_t(i - 1)]) << "undo to step " << i - 1;
        ASSERT_EQ(Checksum(doc->Committed()), sums[std::size_t(i - 1)]);
    }
    for (int i = 1; i <= 12; ++i) {
        ASSERT_TRUE(doc->History().Redo());
        ASSERT_EQ(Checksum(doc->GetPixels()), sums[std::size_t(i)]) << "redo to step " << i;
    }
    // Dropping the redo tail gives its disk space back; closing the document while the worker is busy waits
    // for it and removes the file.
    for (int i = 0; i < 6; ++i) doc->History().Undo();
    ASSERT_TRUE(Step());
    ASSERT_TRUE(Step());
    doc.reset();
    EXPECT_FALSE(fs::exists(scratch));
    EXPECT_EQ(folder.Files(), 0u);
}

TEST_F(UndoSnapshots, WithoutMemoryOrDiskAStepIsRefusedAndTheKeptStepsStillUndo) {
    doc->Snapshots().SetMemoryLimit(3 * PhotoBytes);
    doc->Snapshots().SetScratchFolder(folder.Path / "missing");
    const std::uint64_t first = Checksum(doc->GetPixels());
    int kept = 0;
    while (kept < 20 && Step()) ++kept;
    EXPECT_GE(kept, 2);
    EXPECT_LT(kept, 20);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(doc->History().GetCount(), kept);
    EXPECT_NE(Checksum(doc->Committed()), Checksum(doc->GetPixels()));  // the refused edit stays open
    doc->GetPixels().CopyFrom(doc->Committed());
    while (doc->History().Undo()) {}
    EXPECT_EQ(Checksum(doc->GetPixels()), first);
}

TEST_F(UndoSnapshots, ADamagedScratchFileIsRefusedOnReadAndTheImageStaysAsItWas) {
    doc->Snapshots().SetMemoryLimit(PhotoBytes);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Step());
    doc->Snapshots().WaitUntilIdle();
    ASSERT_EQ(State(0).Before().Tier(), Tier::Disk);
    const std::uint64_t now = Checksum(doc->GetPixels());
    {
        std::fstream file(doc->Snapshots().ScratchPath(), std::ios::in | std::ios::out | std::ios::binary);
        for (std::streamoff at : {std::streamoff(0), std::streamoff(6), std::streamoff(30)}) {
            file.seekp(at);
            file.put('\xff');
        }
    }
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(doc->History().Undo());
    EXPECT_THROW(doc->History().Undo(), EReadError);
    EXPECT_EQ(doc->History().Position(), 1);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(doc->History().Redo());
    EXPECT_EQ(Checksum(doc->GetPixels()), now);
}

TEST(ScratchFile, LeftoversOfTheProgramGoAndOtherFilesStay) {
    TempFolder folder;
    for (const char* name : {"Vantorel-undo-0123456789abcdef.tmp", "Vantorel-undo-x.tmp", "Vantorel-undo.tmp",
                             "other.tmp", "Vantorel-undo-1.dat"})
        std::ofstream(folder.Path / name) << "x";
    TKelvoScratchFile::RemoveLeftovers(folder.Path);
    EXPECT_FALSE(fs::exists(folder.Path / "Vantorel-undo-0123456789abcdef.tmp"));
    EXPECT_FALSE(fs::exists(folder.Path / "Vantorel-undo-x.tmp"));
    EXPECT_EQ(folder.Files(), 3u);
}
