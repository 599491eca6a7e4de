// What the benchmarks that start programs share: the performance counter in
// milliseconds, a program's visible window, the path of a program beside the bench,
// closing a started program, medians, and the table of the test build's marks.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// Closes the started program's window (when it showed one) and waits for it to end.
inline void CloseProgram(PROCESS_INFORMATION& process, HWND window)
{
    if (window)
        PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The test build's marks over several runs: each step's milliseconds from a moment of
// the run, steps in the order of the first run that reached them.
struct TStepTable {
    std::vector<std::string> Order;
    std::map<std::string, std::vector<double>> Times;

    void Add(const std::string& step, double ms)
    {
        if (!Times.count(step))
            Order.push_back(step);
        Times[step].push_back(ms);
    }
    // The marks of one run written to traceFile ("<counter> <step>" lines) from the
    // counter `from` on, with what the bench itself saw (milliseconds from `from`).
    void AddRun(const std::wstring& traceFile, LONGLONG from, std::vector<std::pair<double, std::string>> steps)
    {
        std::ifstream marks{std::filesystem::path(traceFile)};
        std::string line;
        while (std::getline(marks, line)) {
            std::istringstream fields(line);
            long long counter = 0;
            std::string step;
            if (fields >> counter && std::getline(fields >> std::ws, step) && counter >= from)
                steps.emplace_back(Ms(counter - from), step);
        }
        std::stable_sort(steps.begin(), steps.end());
        for (const auto& [ms, step] : steps)
            Add(step, ms);
    }
    // Each step's median and its time after the step before.
    void Print(int runs) const
    {
        double previous = 0;
        for (const std::string& step : Order) {
            const double at = Median(Times.at(step));
            std::printf("  %7.1f  %+6.1f  %s%s\n", at, at - previous, step.c_str(),
                        Times.at(step).size() < size_t(runs) ? " (not in every run)" : "");
            previous = at;
        }
    }
};
