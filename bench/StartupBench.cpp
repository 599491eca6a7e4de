// Kivora's start to a visible, skinned main window against two other programs' starts to
// their visible windows: a plain Win32 window program, and the floor of Kivora's job (COM,
// the video and audio capture devices listed by name, one captioned window). The three
// are started in turns, the order rotating from run to run (so a slow moment of the
// machine hits each alike), each time from process creation until its window is visible
// (for Kivora: and its skin has taken the frame), then closed. Prints the medians, Kivora
// against both and its ratio to the floor (the goal is at most 1.2).
//
// Then the test build of Kivora is started the same number of times with its start marks
// switched on, and the median time of each start step from process creation is printed.
//   KIVORA_PREFIX=devices scripts/wine-run --build build build/bin/kivora-startup-bench.exe [runs]
#include "ProgramStarts.h"
#include "skin/engine/SkinMessages.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool Skinned(HWND window)
{
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(window, WM_SKINQUERY, 0, 0, SMTO_NORMAL, 1000, &answer) && answer == 1;
}

struct TProgram {
    const wchar_t* File;
    const wchar_t* ClassName;
    bool Skinned;
};

const TProgram kPlain{L"kivora-plain-window.exe", L"KivoraPlainWindow", false};
const TProgram kFloor{L"kivora-floor-window.exe", L"KivoraFloorWindow", false};
const TProgram kKivora{L"Kivora.exe", L"TMainForm", true};
const TProgram kKivoraTraced{L"KivoraUnderTest.exe", L"TMainForm", true};

// One start: milliseconds from process creation until the window is visible and until it
// is ready (visible, and skinned where asked); negative when it did not show in 60 s.
struct TStart {
    double Visible = -1, Ready = -1;
    LONGLONG Created = 0;  // the counter right before the process was created
};

TStart Start(const TProgram& program)
{
    std::wstring commandLine = L"\"" + BesideThis(program.File) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    TStart result;
    result.Created = Now();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return result;
    HWND window = nullptr;
    while (Ms(Now() - result.Created) < 60000) {
        window = VisibleWindowOf(process.dwProcessId, program.ClassName);
        if (window && result.Visible < 0)
            result.Visible = Ms(Now() - result.Created);
        if (window && (!program.Skinned || Skinned(window))) {
            result.Ready = Ms(Now() - result.Created);
            break;
        }
        Sleep(1);
    }
    CloseProgram(process, window);
    return result;
}

// A start of the test build with its marks: each step's milliseconds from process creation.
bool TracedStart(const std::wstring& traceFile, TStepTable& table)
{
    DeleteFileW(traceFile.c_str());
    const TStart start = Start(kKivoraTraced);
    if (start.Ready < 0)
        return false;
    table.AddRun(traceFile, start.Created,
                 {{start.Visible, "(seen) window visible"}, {start.Ready, "(seen) window skinned"}});
    return true;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 9;
    const TProgram* programs[] = {&kPlain, &kFloor, &kKivora};
    std::vector<double> ready[3], kivoraVisible;
    // One start of each first, unmeasured: the system's caches warm for all three.
    for (const TProgram* program : programs)
        Start(*program);
    for (int run = 0; run < runs; ++run) {
        for (int turn = 0; turn < 3; ++turn) {
            const int which = (run + turn) % 3;
            const TStart start = Start(*programs[which]);
            if (start.Ready < 0) {
                std::printf("%ls did not show its window\n", programs[which]->File);
                return 1;
            }
            ready[which].push_back(start.Ready);
            if (which == 2)
                kivoraVisible.push_back(start.Visible);
        }
    }
    const double plain = Median(ready[0]), floor = Median(ready[1]), kivora = Median(ready[2]);
    std::printf("start to a visible window, median of %d, interleaved:\n", runs);
    std::printf("  plain Win32 program           %7.1f ms\n", plain);
    std::printf("  floor (COM, devices, window)  %7.1f ms\n", floor);
    std::printf("  Kivora visible                %7.1f ms\n", Median(kivoraVisible));
    std::printf("  Kivora skinned                %7.1f ms\n", kivora);
    std::printf("ratio Kivora / plain: %.2f\n", kivora / plain);
    std::printf("ratio Kivora / floor: %.2f (goal at most 1.2)\n", kivora / floor);

    // Where Kivora's start goes: the test build's marks (same program, its start marks on).
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring traceFile = std::wstring(folder) + L"kivora-start-trace.txt";
    SetEnvironmentVariableW(L"KIVORA_START_TRACE", traceFile.c_str());
    TStepTable table;
    for (int run = 0; run < runs; ++run)
        if (!TracedStart(traceFile, table)) {
            std::printf("the test build did not show its window\n");
            return 1;
        }
    SetEnvironmentVariableW(L"KIVORA_START_TRACE", nullptr);
    std::printf("\nKivora's start steps (test build, median ms from process creation, step time):\n");
    table.Print(runs);
    return 0;
}
