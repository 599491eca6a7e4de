/*
 * Records step names with performance-counter readings into a fixed array while tracing is on, and
 * writes them out as text lines on request.
 */
#include "framework/StartTrace.h"

#include <windows.h>

#include <cstdio>

namespace {

struct TMark {
    LONGLONG Counter;
    const char* Step;
};

// A fixed table: a start has a few dozen marks, and recording allocates nothing.
constexpr int kMaxMarks = 64;
TMark gMarks[kMaxMarks];
int gMarkCount = 0;
bool gRecording = false;

}  // namespace

void StartMark(const char* step)
{
    // Marks after the 64th are dropped.
    if (!gRecording || gMarkCount == kMaxMarks)
        return;
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    gMarks[gMarkCount++] = {now.QuadPart, step};
}

void EnableStartTrace()
{
    gRecording = true;
}

void WriteStartTrace(const wchar_t* file)
{
    if (!gRecording)
        return;
    FILE* out = _wfopen(file, L"w");
    if (!out)
        return;
    for (int i = 0; i < gMarkCount; ++i)
        std::fprintf(out, "%lld %s\n", gMarks[i].Counter, gMarks[i].Step);
    std::fclose(out);
}
