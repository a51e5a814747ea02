// Start-up time of the program: from CreateProcess until its main window is shown and painted and the program
// waits for input, beside the floor, our one-window program (winbench_StartupFloor) started the same way under the
// same Wine in the same rounds. "Waits for input" is the program's own word: both write a line ending in "first
// idle" to the start-up trace (VANTOREL_STARTUP_TRACE) when their message loop first finds nothing to do, and the
// run ends when that line is seen here. WaitForInputIdle cannot tell it under Wine: it returns as soon as the
// process has once waited for a message, which happens long before the main window has made its controls and
// painted. The program runs over a state file that says whether the demonstrations window comes up at start-up,
// once with that setting cleared and once with it set (then its first idle is the modal loop's, with that window
// shown and painted too); each round starts the floor and both once, and the medians are compared. A last run
// prints where the time of one start-up goes, with the setting cleared and set. Every start comes 300 ms after
// the previous program's end, when Wine has finished with it. Given a baseline (an earlier build's Vantorel.exe
// that writes the same line), each round starts it the same two ways as well, so that a change is compared with
// what it changed in the same minutes.
//
//   winbench_StartupBench [runs] [program] [baseline]   (default: 10 rounds of the product's Vantorel.exe)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/win/KelvoFittedDecode.h"
#include "app/win/TKelvoFittedDecodeBatch.h"
#include "demo/win/TKelvoDemonstrationForm.h"
#include "tests/support/BenchClock.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ProgramWindow.h"
#include "tests/app/support/ProgramStateFile.h"

namespace {

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

std::wstring Beside(const wchar_t* name) { return testsupport::TestProgramFolder() + name; }

// The milliseconds this process takes to decode the pictures of the program's demonstrations (every JPEG of its
// Images folder) at thumbnail size as the demonstrations window does: the first time, which includes the first use
// of the imaging component, and the median of five times after it, the decoding alone.
struct TThumbnailDecode {
    double first = 0, again = 0;
};
TThumbnailDecode ThumbnailDecode(const std::wstring& program) {
    const std::wstring folder = program.substr(0, program.find_last_of(L"\\/") + 1) + L"Images\\";
    std::vector<std::wstring> files;
    WIN32_FIND_DATAW data{};
    HANDLE find = ::FindFirstFileW((folder + L"*.jpg").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do files.push_back(folder + data.cFileName);
        while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    const auto decodeAll = [&] {
        LARGE_INTEGER start, end;
        ::QueryPerformanceCounter(&start);
        const TKelvoFittedDecodeBatch batch;
        for (const std::wstring& file : files) {
            TKelvoFittedPicture picture;
            if (!KelvoDecodeFitted(std::u16string(file.begin(), file.end()), TKelvoDemonstrationForm::kThumbnailWidth,
                                   TKelvoDemonstrationForm::kThumbnailHeight, picture))
                std::fprintf(stderr, "cannot decode %ls\n", file.c_str());
        }
        ::QueryPerformanceCounter(&end);
        return Seconds(start, end);
    };
    TThumbnailDecode result;
    result.first = decodeAll();
    std::vector<double> again;
    for (int i = 0; i < 5; ++i) again.push_back(decodeAll());
    result.again = Median(again);

    std::printf(
        "the %u demonstration pictures decoded at thumbnail size: %.1f ms the first time in this process, "
        "%.1f ms again\n",
        unsigned(files.size()), result.first * 1000, result.again * 1000);
    return result;
}

// The start-up trace file of every run.
std::wstring TraceFile() {
    wchar_t temp[MAX_PATH];
    return std::wstring(temp, ::GetTempPathW(MAX_PATH, temp)) + L"vantorel-startup-trace.txt";
}

// The trace as it stands, read while the process may still append to it (which it must not be kept from).
std::string ReadTrace(const std::wstring& trace) {
    std::string text;
    HANDLE file = ::CreateFileW(trace.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return text;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) text.append(buffer, read);
    ::CloseHandle(file);
    return text;
}

bool SaysFirstIdle(const std::wstring& trace) { return ReadTrace(trace).find("first idle\r\n") != std::string::npos; }

// The seconds until the shown window captioned "Vantorel" is there and the program has written its first idle to
// the trace, and with waitForDemonstrations until the demonstrations window is shown as well; a negative value when
// the program failed. The trace is left for the caller.
double OneRun(const std::wstring& program, bool waitForDemonstrations) {
    // Wine finishes a process's exit in the background: a start within about 150 ms of the previous program's end
    // took 30-80 ms longer, the most right after the floor, whose start every round of the program follows. No
    // state visible from here tells that work is done (the desktop window answers at once), so this is a pause: a
    // cool-down between measured runs, not a wait for an event.
    ::Sleep(300);
    const std::wstring trace = TraceFile();
    ::DeleteFileW(trace.c_str());
    ::SetEnvironmentVariableW(L"VANTOREL_STARTUP_TRACE", trace.c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    std::wstring commandLine = L"\"" + program + L"\"";
    LARGE_INTEGER start, shown;
    ::QueryPerformanceCounter(&start);
    const BOOL started = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                          nullptr, &startup, &info);
    ::SetEnvironmentVariableW(L"VANTOREL_STARTUP_TRACE", nullptr);
    if (!started) {
        std::fprintf(stderr, "cannot start the program: error %lu\n", ::GetLastError());
        return -1;
    }
    HWND window = nullptr, demonstrations = nullptr;
    bool idle = false;
    // A loaded machine may take long; a program that never shows its windows is given up after two minutes.
    const ULONGLONG limit = ::GetTickCount64() + 120000;
    while (::GetTickCount64() < limit && !(window && (demonstrations || !waitForDemonstrations) && idle)) {
        if (!window) window = testsupport::FindProcessWindow(info.dwProcessId, L"Vantorel");
        if (waitForDemonstrations && !demonstrations)
            demonstrations = testsupport::FindProcessWindow(info.dwProcessId, L"Demonstrations");
        if (window && !idle) idle = SaysFirstIdle(trace);
        if (::WaitForSingleObject(info.hProcess, 1) == WAIT_OBJECT_0) break;
    }
    ::QueryPerformanceCounter(&shown);
    double seconds = Seconds(start, shown);
    if (!(window && (demonstrations || !waitForDemonstrations) && idle)) {
        std::fprintf(stderr, "%s\n",
                     !window ? "the main window did not appear"
                     : !idle ? "the program never became idle"
                             : "the demonstrations window did not appear");
        ::TerminateProcess(info.hProcess, 99);
        seconds = -1;
    } else {
        if (demonstrations) ::PostMessageW(demonstrations, WM_CLOSE, 0, 0);
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        if (::WaitForSingleObject(info.hProcess, 30000) != WAIT_OBJECT_0) {
            std::fprintf(stderr, "the program did not end\n");
            ::TerminateProcess(info.hProcess, 99);
            seconds = -1;
        }
    }
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return seconds;
}

// One start-up with the trace on, with the demonstrations window at start-up or without: each phase's end and
// its share.
void PrintTrace(const std::wstring& program, const std::wstring& stateFile, bool demonstrations) {
    testsupport::WriteProgramStateFile(stateFile, demonstrations);
    const double total = OneRun(program, demonstrations);
    const std::wstring trace = TraceFile();
    const std::string text = ReadTrace(trace);
    ::DeleteFileW(trace.c_str());
    std::printf(
        "one traced start-up, demonstrations window %s (%.0f ms until idle, seen from here), ms since the "
        "process was created:\n",
        demonstrations ? "on" : "off", total * 1000);
    double previous = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        char* rest = nullptr;
        const double ms = std::strtod(line.c_str(), &rest);
        if (rest == line.c_str()) continue;
        std::string phase(rest);
        while (!phase.empty() && (phase.back() == '\r' || phase.back() == ' ')) phase.pop_back();
        std::printf("  %7.1f  %+7.1f  %s\n", ms, ms - previous, phase.c_str() + (phase.empty() ? 0 : 1));
        previous = ms;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::wstring program;
    if (argc > 2)
        program.assign(argv[2], argv[2] + std::strlen(argv[2]));
    else
        program = Beside(L"..\\product\\Vantorel.exe");
    std::wstring baseline;
    if (argc > 3) baseline.assign(argv[3], argv[3] + std::strlen(argv[3]));
    const std::wstring floor = Beside(L"winbench_StartupFloor.exe");
    const std::wstring stateFile = testsupport::ProgramStateFile(program);
    const std::wstring baselineStateFile = baseline.empty() ? std::wstring() : testsupport::ProgramStateFile(baseline);
    if (stateFile.empty() || (!baseline.empty() && baselineStateFile.empty())) {
        std::fprintf(stderr, "no application data folder\n");
        return 1;
    }
    // The program started over a state file with the setting cleared and then set: both times, or false.
    const auto bothWays = [](const std::wstring& exe, const std::wstring& state, double& cleared, double& set) {
        if (!testsupport::WriteProgramStateFile(state, false)) return false;
        cleared = OneRun(exe, false);
        if (!testsupport::WriteProgramStateFile(state, true)) return false;
        set = OneRun(exe, true);
        return cleared >= 0 && set >= 0;
    };
    const TThumbnailDecode decode = ThumbnailDecode(program);
    // The first start of a process under Wine loads what the following ones find in memory: not measured.
    if (OneRun(floor, false) < 0 || !testsupport::WriteProgramStateFile(stateFile, false) || OneRun(program, false) < 0)
        return 1;

    std::vector<double> floorTimes, clearedTimes, setTimes, baseClearedTimes, baseSetTimes;
    for (int i = 0; i < runs; ++i) {
        const double f = OneRun(floor, false);
        double cleared = 0, set = 0, baseCleared = 0, baseSet = 0;
        if (f < 0 || !bothWays(program, stateFile, cleared, set)) return 1;
        if (!baseline.empty() && !bothWays(baseline, baselineStateFile, baseCleared, baseSet)) return 1;
        floorTimes.push_back(f);
        clearedTimes.push_back(cleared);
        setTimes.push_back(set);
        baseClearedTimes.push_back(baseCleared);
        baseSetTimes.push_back(baseSet);
        std::printf("round %d: floor %.0f ms, program %.0f ms (demonstrations at start-up off), %.0f ms (on)", i + 1,
                    f * 1000, cleared * 1000, set * 1000);
        if (!baseline.empty())
            std::printf("; baseline %.0f ms (off), %.0f ms (on)", baseCleared * 1000, baseSet * 1000);
        std::printf("\n");
    }
    const double f = Median(floorTimes), cleared = Median(clearedTimes), set = Median(setTimes);
    std::printf(
        "start-up until the main window is shown, painted and idle, median of %d: floor %.0f ms; program %.0f ms with "
        "the demonstrations window off (%.2f x the floor), %.0f ms with it on (%.2f x the floor); the window adds "
        "%.0f ms, %.2f x the decode of its pictures (%.2f x their first decode)\n",
        runs, f * 1000, cleared * 1000, cleared / f, set * 1000, set / f, (set - cleared) * 1000,
        (set - cleared) / decode.again, (set - cleared) / decode.first);
    if (!baseline.empty()) {
        const double baseCleared = Median(baseClearedTimes), baseSet = Median(baseSetTimes);
        std::printf(
            "baseline, same rounds: %.0f ms off, %.0f ms on; the demonstrations window adds %.0f ms (baseline %.0f "
            "ms)\n",
            baseCleared * 1000, baseSet * 1000, (set - cleared) * 1000, (baseSet - baseCleared) * 1000);
        ::DeleteFileW(baselineStateFile.c_str());
    }
    PrintTrace(program, stateFile, false);
    PrintTrace(program, stateFile, true);
    ::DeleteFileW(stateFile.c_str());
    return 0;
}
