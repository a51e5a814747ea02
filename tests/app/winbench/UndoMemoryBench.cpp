// Full-image undo steps of a 6000 x 4000 photo, each an edit of every pixel (as brightness and contrast is),
// until the maximum count or until a step cannot be kept. Prints what one step costs the user beyond the edit
// (the wait), what stays in memory, then times Undo All and Redo All step by step and checks by checksum that
// every pixel comes back.
//
//   winbench_UndoMemoryBench [max steps] [memory limit MB]   (default 100 steps, the program's own limit)
//
// The user's pace: after each step the benchmark lets the snapshots' background work finish before the next
// edit, as the time a photographer looks at a change gives it; that time is printed apart and not counted as
// wait. The last line reads "undo: steps N, wait per step X ms, undo Y ms, redo Z ms" (the mean wait, the
// slowest undo and redo).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "app/core/KelvoPixelOps.h"
#include "app/core/TKelvoGraphicsCommandState.h"
#include "tests/app/core/DocumentFakes.h"

#if __has_include("app/core/TKelvoSnapshotStore.h")
#define BENCH_SNAPSHOT_STORE 1
#endif

using namespace docfakes;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

// Smooth gradients with fine texture, as a photo has.
void Fill(TKelvoPixels& p) {
    std::uint32_t seed = 12345;
    for (std::int32_t y = 0; y < p.Height(); ++y)
        for (std::int32_t x = 0; x < p.Width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = int(seed >> 29);
            MakeBGR(p.PixelAddress(x, y), Byte((x / 24 + noise) & 255), Byte((y / 16 + noise) & 255),
                    Byte(((x + y) / 40) & 255));
        }
}

// Step k of the edits: every pixel a little brighter, a different amount each step.
void Brighten(TKelvoPixels& p, int k) {
    const Byte add = Byte(1 + k % 5);
    const std::size_t rowBytes = std::size_t(p.Width()) * std::size_t(p.BytesPerPixel());
    for (std::int32_t y = 0; y < p.Height(); ++y) {
        Byte* row = p.Row(y);
        for (std::size_t i = 0; i < rowBytes; ++i) row[i] = Byte(row[i] + add);
    }
}

std::uint64_t Checksum(const TKelvoPixels& p) {
    std::uint64_t hash = 1469598103934665603ull;
    const std::size_t rowBytes = std::size_t(p.Width()) * std::size_t(p.BytesPerPixel());
    for (std::int32_t y = 0; y < p.Height(); ++y) {
        const Byte* row = p.Row(y);
        for (std::size_t i = 0; i < rowBytes; ++i) hash = (hash ^ row[i]) * 1099511628211ull;
    }
    return hash;
}

}  // namespace

int main(int argc, char** argv) {
    const int maxSteps = argc > 1 ? std::atoi(argv[1]) : 100;
    FakeUI ui;
    FakeFormats formats;
    Editor editor(ui, formats);
    bool failed = false;
    TKelvoGraphicsDocumentHooks hooks;
    hooks.ShowError = [&](const std::u16string&) { failed = true; };
    TKelvoGraphicsDocument document(editor, hooks);
    const auto settle = [&] {
#ifdef BENCH_SNAPSHOT_STORE
        document.Snapshots().WaitUntilIdle();
#endif
    };
#ifdef BENCH_SNAPSHOT_STORE
    if (argc > 2) document.Snapshots().SetMemoryLimit(std::int64_t(std::atoi(argv[2])) << 20);
#endif
    if (!document.Working().SetSize(6000, 4000, KelvoFormatBGR24)) return std::puts("no memory for the photo"), 1;
    Fill(document.GetPixels());
    document.Original().Assign(document.GetPixels());
    document.SyncCommitted();
    const std::uint64_t first = Checksum(document.GetPixels());
    int steps = 0;
    double editMs = 0, waitMs = 0, maxWaitMs = 0, settleMs = 0;
    try {
        while (steps < maxSteps) {
            document.BeginEditing(nullptr);
            auto start = Clock::now();
            Brighten(document.GetPixels(), steps);
            editMs += Ms(start);
            document.AddDirtyRect(document.Working().GetBounds(), true);
            start = Clock::now();
            const bool kept = document.CommitEdit(nullptr) && !failed;
            const double wait = Ms(start);
            if (!kept) {
                // Refused: the edit is cancelled, as the user would.
                document.GetPixels().CopyFrom(document.Committed());
                document.ClearEditing();
                break;
            }
            document.ClearEditing();
            waitMs += wait;
            maxWaitMs = std::max(maxWaitMs, wait);
            ++steps;
            start = Clock::now();
            settle();
            settleMs += Ms(start);
        }
    } catch (const std::bad_alloc&) {
        std::puts("allocation failure escaped as std::bad_alloc");
    }
    const std::uint64_t last = Checksum(document.GetPixels());
    std::int64_t memory = 0;
    int onDisk = 0;
#ifdef BENCH_SNAPSHOT_STORE
    memory = document.Snapshots().MemoryBytes();
    for (int i = 0; i < steps; ++i)
        if (auto* state = dynamic_cast<TKelvoGraphicsCommandState*>(document.History().GetItem(i)))
            onDisk += state->Before().Tier() == TSnapshotTier::Disk;
#else
    for (int i = 0; i < steps; ++i)
        if (auto* state = dynamic_cast<TKelvoGraphicsCommandState*>(document.History().GetItem(i)))
            memory += state->SnapshotBytes();
#endif
    const int n = std::max(steps, 1);
    std::printf(
        "steps kept: %d (limit %d, %d on disk), edit %.1f ms per step, wait %.1f ms per step (slowest %.1f), "
        "background %.1f ms per step, snapshots in memory %lld MB\n",
        steps, maxSteps, onDisk, editMs / n, waitMs / n, maxWaitMs, settleMs / n, static_cast<long long>(memory >> 20));

    double undoMs = 0, maxUndoMs = 0, redoMs = 0, maxRedoMs = 0, oldestUndoMs = 0, diskUndoMs = 0;
    bool sound = true;
    try {
        for (int i = 0; i < steps; ++i) {
            const auto start = Clock::now();
            sound = document.History().Undo() && sound;
            const double ms = Ms(start);
            undoMs += ms;
            maxUndoMs = std::max(maxUndoMs, ms);
            if (i == steps - 1) oldestUndoMs = ms;
            if (i >= steps - onDisk) diskUndoMs = std::max(diskUndoMs, ms);
        }
        sound = sound && Checksum(document.GetPixels()) == first;
        for (int i = 0; i < steps; ++i) {
            const auto start = Clock::now();
            sound = document.History().Redo() && sound;
            const double ms = Ms(start);
            redoMs += ms;
            maxRedoMs = std::max(maxRedoMs, ms);
        }
        sound = sound && Checksum(document.GetPixels()) == last;
    } catch (const std::exception& e) {
        std::printf("undo or redo failed: %s\n", e.what());
        sound = false;
    }
    std::printf(
        "undo mean %.1f ms (oldest step %.1f, slowest from disk %.1f), redo mean %.1f ms; every pixel back: %s\n",
        undoMs / n, oldestUndoMs, diskUndoMs, redoMs / n, sound ? "yes" : "NO");
    std::printf("undo: steps %d, wait per step %.1f ms, undo %.1f ms, redo %.1f ms\n", steps, waitMs / n, maxUndoMs,
                maxRedoMs);
    return sound ? 0 : 1;
}
