// A photo read ahead of its opening: the photo the command line names, decoded on a thread of its own from the
// program's entry on, so that the decode runs while the units start and the user interface is built. The
// start's opening of the same file (the editor's Start) takes the result instead of reading the file again.
// One read-ahead at a time, held by the process.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "app/core/TKelvoBitmap.h"
#include "app/core/TKelvoProperties.h"
#include "app/win/KelvoGdiPlus.h"
#include "app/win/KelvoGraphicsIO.h"

class TKelvoGraphicsReadAhead {
public:
    // Starts reading the file.
    explicit TKelvoGraphicsReadAhead(std::u16string fileName);
    // Waits for the read (a result nobody took goes with the object).
    ~TKelvoGraphicsReadAhead();
    TKelvoGraphicsReadAhead(const TKelvoGraphicsReadAhead&) = delete;
    TKelvoGraphicsReadAhead& operator=(const TKelvoGraphicsReadAhead&) = delete;

    // Starts the process's read-ahead of the first command-line argument when it names an existing file with an
    // image's extension (the rule of Previous and Next); nothing otherwise.
    static void StartForCommandLine();
    // The process's read-ahead when it reads fileName, handed over; null otherwise.
    static std::unique_ptr<TKelvoGraphicsReadAhead> TakeFor(const std::u16string& fileName);
    // Ends the process's read-ahead that nobody took, waiting for its thread.
    static void Discard();

    // Waits for the read and hands its result over as ReadGraphicsFile gives it: true with the pixels, properties,
    // resolution and format id set, false when the file could not be read. Once only.
    bool Take(TKelvoLTBitmap& working, TKelvoCustomProperties& properties, TKelvoResolution& resolution,
              std::int32_t& formatId);

private:
    TKelvoGdiPlusUser gdiplus_;  // a share of GDI+ for as long as the result lives, so it is not ended in between
    std::u16string fileName_;
    TKelvoLTBitmap working_;
    TKelvoProperties properties_;
    TKelvoResolution resolution_;
    std::int32_t formatId_ = 0;
    bool read_ = false;
    std::thread reader_;
};
