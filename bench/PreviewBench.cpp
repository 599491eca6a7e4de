// Time to the first preview frame: from the preview button's click until the camera's
// first frame is painted in the video window, Kivora against the floor of that job
// (kivora-floor-preview: the same stand-in camera rendered by a minimal graph that the
// capture graph builder builds, in a window of Kivora's size). The two are started in
// turns, the order alternating from run to run; each is left to settle with its window
// shown, then its preview is started — Kivora's (the test build) by its control point's
// click on the preview button, the floor's by the command its button would send — and a
// row of the screen across the video area is read until the camera's colour bars show
// there. Prints both medians and the ratio (the goal is at most 1.2), then the median time
// of each of the test build's preview marks after the click.
//   KIVORA_PREFIX=devices scripts/wine-run --build build build/bin/kivora-preview-bench.exe [runs]
#include "ProgramStarts.h"
#include "skin/engine/SkinMessages.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TPreviewProgram {
    const wchar_t* File;
    const wchar_t* ClassName;
    bool Kivora;  // started through the test build's control point; else the floor's command
};

const TPreviewProgram kFloorPreview{L"kivora-floor-preview.exe", L"KivoraFloorPreview", false};
const TPreviewProgram kKivoraPreview{L"KivoraUnderTest.exe", L"TMainForm", true};

// A row across the video area, in the client coordinates both programs share (the video
// area lies below the tool bar, 640 x 480): through the upper two thirds of the picture,
// where the camera draws its colour bars.
constexpr int kRowY = 150, kRowLeft = 16, kRowWidth = 608;

// The share of the row's pixels that are bright: 0 while the area is black.
double BrightShare(HWND window)
{
    POINT at{kRowLeft, kRowY};
    ClientToScreen(window, &at);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kRowWidth;
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP row = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, row);
    BitBlt(memory, 0, 0, kRowWidth, 1, screen, at.x, at.y, SRCCOPY);
    GdiFlush();
    int bright = 0;
    const auto* pixels = static_cast<const BYTE*>(bits);
    for (int x = 0; x < kRowWidth; ++x) {
        const BYTE* p = pixels + x * 4;
        if (std::max({p[0], p[1], p[2]}) > 128)
            ++bright;
    }
    SelectObject(memory, old);
    DeleteObject(row);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return double(bright) / kRowWidth;
}

std::wstring TraceFile()
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"kivora-preview-trace.txt";
}

// Milliseconds from the preview's start to its first frame on the screen; negative when
// the program did not show, or no frame came within 20 s. Kivora's marks go to the table.
double PreviewOnce(const TPreviewProgram& program, TStepTable* table = nullptr)
{
    if (program.Kivora) {
        DeleteFileW(TraceFile().c_str());
        SetEnvironmentVariableW(L"KIVORA_START_TRACE", TraceFile().c_str());
    }
    LONGLONG click = 0;
    std::wstring commandLine = L"\"" + BesideThis(program.File) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    double result = -1;
    HWND window = nullptr;
    const LONGLONG started = Now();
    while (!window && Ms(Now() - started) < 60000) {
        window = VisibleWindowOf(process.dwProcessId, program.ClassName);
        Sleep(1);
    }
    if (window) {
        // Settled: the program waits for input, and (Kivora) its skin has fitted the frame.
        WaitForInputIdle(process.hProcess, 10000);
        Sleep(300);
        // The test build's hidden control point (one program runs at a time).
        HWND hook = program.Kivora ? FindWindowW(L"KivoraTestHook", nullptr) : nullptr;
        if (BrightShare(window) < 0.05 && (!program.Kivora || hook)) {
            click = Now();
            if (program.Kivora) {
                std::wstring command = L"click MainForm.TB_Preview";
                COPYDATASTRUCT data{1, static_cast<DWORD>(command.size() * sizeof(wchar_t)), command.data()};
                DWORD_PTR answer = 0;
                SendMessageTimeoutW(hook, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 10000, &answer);
            } else {
                PostMessageW(window, WM_COMMAND, 101, 0);
            }
            while (Ms(Now() - click) < 20000) {
                if (BrightShare(window) > 0.5) {
                    result = Ms(Now() - click);
                    break;
                }
                Sleep(0);
            }
        }
    }
    CloseProgram(process, window);
    SetEnvironmentVariableW(L"KIVORA_START_TRACE", nullptr);
    if (program.Kivora && table && result >= 0)
        table->AddRun(TraceFile(), click, {{result, "(seen) first frame painted"}});
    return result;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 9;
    const TPreviewProgram* programs[] = {&kFloorPreview, &kKivoraPreview};
    std::vector<double> times[2];
    TStepTable table;
    // One preview of each first, unmeasured: the system's caches warm for both.
    for (const TPreviewProgram* program : programs)
        PreviewOnce(*program);
    for (int run = 0; run < runs; ++run) {
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (run + turn) % 2;
            const double ms = PreviewOnce(*programs[which], &table);
            if (ms < 0) {
                std::printf("%ls showed no preview frame\n", programs[which]->File);
                return 1;
            }
            times[which].push_back(ms);
        }
    }
    const double floor = Median(times[0]), kivora = Median(times[1]);
    std::printf("preview button to the first frame painted, median of %d, interleaved:\n", runs);
    std::printf("  floor (capture graph builder, default renderer)  %7.1f ms\n", floor);
    std::printf("  Kivora                                           %7.1f ms\n", kivora);
    std::printf("ratio Kivora / floor: %.2f (goal at most 1.2)\n", kivora / floor);
    std::printf("\nKivora's preview steps (test build, median ms after the click, step time):\n");
    table.Print(runs);
    return 0;
}
