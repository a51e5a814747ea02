#include "app/win/KelvoProgram.h"

#include <exception>
#include <system_error>
#include <thread>

#include "app/core/TKelvoScratchFile.h"
#include "app/core/TKelvoWorkerPool.h"
#include "app/win/KelvoLanguageFolder.h"
#include "app/win/KelvoStartupTrace.h"
#include "app/win/TKelvoApplication.h"
#include "app/win/TKelvoGraphicsReadAhead.h"
#include "app/win/TKelvoPrinter.h"
#include "classlib/core/UnitRegistry.h"
#include "classlib/win/ClassLibUnits.h"
#include "classlib/win/TWinControl.h"
#include "themed/win/TPNGBitmap.h"
#include "themed/win/TSkinNexus.h"
#include "unicode/win/TUniApplication.h"
#include "unicode/win/TUniFileStream.h"
#include "unicode/win/UniControls.h"

namespace kelvo {

namespace {

constexpr const char* kProgramName = "Vantorel";

[[noreturn]] void ExitWithProgramCode() { ::ExitProcess(static_cast<UINT>(ExitCode)); }

LONG WINAPI ExitOnCrash(EXCEPTION_POINTERS*) { ExitWithProgramCode(); }

// Inside a handler: the class library's report, or a plain box before the application exists.
void Report() {
    if (Application) {
        Application->HandleException(nullptr);
        return;
    }
    try {
        throw;
    } catch (const std::exception& e) {
        ::MessageBoxA(nullptr, e.what(), kProgramName, MB_OK | MB_ICONERROR);
    } catch (...) {
        ::MessageBoxA(nullptr, "Unknown exception", kProgramName, MB_OK | MB_ICONERROR);
    }
}

// Removes the undo scratch files a crashed run left behind, beside the start-up instead of in its way. A file
// that a running copy of the program holds open cannot be deleted and stays.
class TLeftoverSweep {
public:
    TLeftoverSweep() {
        try {
            thread_ = std::thread([] { TKelvoScratchFile::RemoveLeftovers(TKelvoScratchFile::DefaultFolder()); });
        } catch (const std::system_error&) {
            // Without a thread the files wait for the next start.
        }
    }
    TLeftoverSweep(const TLeftoverSweep&) = delete;
    TLeftoverSweep& operator=(const TLeftoverSweep&) = delete;
    ~TLeftoverSweep() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

}  // namespace

void ProtectExitCode() {
    std::set_terminate(&ExitWithProgramCode);
    ::SetUnhandledExceptionFilter(&ExitOnCrash);
}

void StartKelvoUnits() {
    // The class library and the themed layer name their window marks and classes after the program.
    SetProgramName(kProgramName);
    classlib::RegisterClassLibUnits();
    uni::RegisterUniControlsUnit();
    uni::RegisterUniApplicationUnit();
    RegisterSkinGraphicsUnit();
    RegisterSkinNexusUnit();
    uni::InstallWideFileStreams();
    RegisterKelvoApplicationUnit();
    RegisterKelvoLocalizerUnit();
    RegisterKelvoPrinterUnit();
    classlib::Startup();
    StartupMark("units after the localizer");
}

void BuildKelvoProgram(TCreateUserInterface createUserInterface) {
    KelvoApplication->Initialize();
    StartupMark("application initialised");
    createUserInterface();
}

int RunKelvoProgram(TCreateUserInterface createUserInterface) {
    StartupMark("process start until the entry");
    TLeftoverSweep sweep;
    // The heavy loops' workers, kept for the run once the first of them starts them.
    TKelvoWorkerPool workers;
    try {
        StartKelvoUnits();
    } catch (...) {
        Report();
        return 1;
    }
    try {
        // The photo the command line names decodes while the windows are built.
        TKelvoGraphicsReadAhead::StartForCommandLine();
    } catch (...) {
        // Without a read-ahead the start's opening reads the file itself.
    }
    try {
        BuildKelvoProgram(createUserInterface);
    } catch (...) {
        Report();
        // A program that could not build its windows has failed, unless it already said otherwise.
        if (ExitCode == 0) ExitCode = 1;
    }
    try {
        // Without a main form the loop returns at once; the state walks still run.
        KelvoApplication->Run();
    } catch (...) {
        Report();
    }
    ProtectExitCode();
    try {
        classlib::Shutdown();
    } catch (...) {
        // The result is decided; the units have ended as far as they could.
    }
    return ExitCode;
}

}  // namespace kelvo
