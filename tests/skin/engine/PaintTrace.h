// What the frame-paint scenarios tell count-native-frame-paints.sh, which reads Wine's
// trace (WINEDEBUG=trace+win: one "nc_paint <window>" line per native frame paint) beside
// the program's own lines: the skinned windows to count (on stdout), the step the scenario
// is at and the windows whose frame the skin does not draw now (both on stderr, so that
// they fall between the trace lines in the order things happened).
#pragma once

#include "MessagePump.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

namespace painttrace {

// Every step waits for what it brought about; a slow machine only makes the wait longer.
constexpr std::chrono::milliseconds kPatience(10000);

inline std::vector<HWND>& Announced()
{
    static std::vector<HWND> windows;
    return windows;
}

inline unsigned long long Number(HWND window)
{
    return static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window));
}

inline void Announce(const char* what, HWND window)
{
    Announced().push_back(window);
    std::printf("skinned window %s 0x%llx\n", what, Number(window));
    std::fflush(stdout);
}

// The native frame paints from here on are counted under this step.
inline void Step(const char* name)
{
    std::fprintf(stderr, "paint step %s\n", name);
    std::fflush(stderr);
}

// After a step: no message waiting (timers aside) and nothing of the windows left to paint,
// over a few rounds of the loop in a row, so that whatever the X server sends back after a
// change has been handled, and a native frame paint it caused is in the trace.
inline bool Settled()
{
    int quiet = 0;
    return PumpUntil([&] {
        bool idle = (HIWORD(GetQueueStatus(QS_ALLINPUT)) & ~QS_TIMER) == 0;
        for (HWND window : Announced())
            idle = idle && !(IsWindow(window) && GetUpdateRect(window, nullptr, FALSE));
        quiet = idle ? quiet + 1 : 0;
        return quiet >= 3;
    }, kPatience);
}

// Paints of a window the skin does not draw now are not the skin's fault: a maximized or
// minimized MDI child has the platform's frame, and a hidden window shows nothing (a form
// being freed is hidden before its window goes). Every message sent to an announced window
// or an MDI child of this thread is looked at, before and after its handling, and each
// change of that state is written out before the paint it allows.
class TUnskinnedFrames {
public:
    TUnskinnedFrames()
    {
        FBefore = SetWindowsHookExW(WH_CALLWNDPROC, Before, nullptr, GetCurrentThreadId());
        FAfter = SetWindowsHookExW(WH_CALLWNDPROCRET, After, nullptr, GetCurrentThreadId());
    }
    ~TUnskinnedFrames()
    {
        UnhookWindowsHookEx(FBefore);
        UnhookWindowsHookEx(FAfter);
        States().clear();
    }
    TUnskinnedFrames(const TUnskinnedFrames&) = delete;
    TUnskinnedFrames& operator=(const TUnskinnedFrames&) = delete;

private:
    static std::map<HWND, bool>& States()
    {
        static std::map<HWND, bool> states;
        return states;
    }
    static void Look(HWND window)
    {
        if (!window)
            return;
        const bool mdiChild = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0;
        const auto& announced = Announced();
        if (!mdiChild && std::find(announced.begin(), announced.end(), window) == announced.end())
            return;
        const bool platform = !IsWindowVisible(window) || (mdiChild && (IsZoomed(window) || IsIconic(window)));
        auto [at, added] = States().emplace(window, false);
        if (at->second == platform)
            return;
        at->second = platform;
        std::fprintf(stderr, "unskinned frame 0x%llx %s\n", Number(window), platform ? "on" : "off");
        std::fflush(stderr);
    }
    static LRESULT CALLBACK Before(int code, WPARAM sent, LPARAM info)
    {
        if (code == HC_ACTION)
            Look(reinterpret_cast<const CWPSTRUCT*>(info)->hwnd);
        return CallNextHookEx(nullptr, code, sent, info);
    }
    static LRESULT CALLBACK After(int code, WPARAM sent, LPARAM info)
    {
        if (code == HC_ACTION)
            Look(reinterpret_cast<const CWPRETSTRUCT*>(info)->hwnd);
        return CallNextHookEx(nullptr, code, sent, info);
    }
    HHOOK FBefore = nullptr;
    HHOOK FAfter = nullptr;
};

}  // namespace painttrace
