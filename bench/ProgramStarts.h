// What the benchmarks that start programs share: the performance counter in
// milliseconds, a program's visible window, and the path of a program beside the bench.
#pragma once

#include <windows.h>

#include <cwchar>
#include <string>

inline LONGLONG Now()
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

inline double Ms(LONGLONG ticks)
{
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return double(f.QuadPart);
    }();
    return double(ticks) * 1000.0 / frequency;
}

// The visible top-level window of a process with this class, or nullptr.
inline HWND VisibleWindowOf(DWORD processId, const wchar_t* className)
{
    struct TSearch {
        DWORD ProcessId;
        const wchar_t* ClassName;
        HWND Found;
    } search{processId, className, nullptr};
    EnumWindows([](HWND window, LPARAM param) -> BOOL {
        auto& s = *reinterpret_cast<TSearch*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (owner == s.ProcessId && IsWindowVisible(window) && std::wcscmp(name, s.ClassName) == 0) {
            s.Found = window;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

inline std::wstring BesideThis(const wchar_t* file)
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring self(path, length);
    return self.substr(0, self.find_last_of(L"\\/") + 1) + file;
}
