#include "framework/DisplayScale.h"
#include "framework/DeviceContext.h"
#include "framework/LateLibrary.h"

namespace {

// GetDpiForWindow and GetDpiForSystem came with Windows 10 (1607); the program also runs on
// Windows 7 and 8, where the screen's resolution is the only one.
int ScreenDpi()
{
    TScreenDC dc;
    const int dpi = GetDeviceCaps(dc.Handle(), LOGPIXELSY);
    return dpi > 0 ? dpi : kDesignDpi;
}

} // namespace

int WindowDpi(HWND window)
{
    if (!window)
        return kDesignDpi;
    using TGetDpiForWindow = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = LateFunction<TGetDpiForWindow>(L"user32.dll", "GetDpiForWindow");
    if (getDpiForWindow)
        if (const UINT dpi = getDpiForWindow(window))
            return static_cast<int>(dpi);
    return SystemDpi();
}

int SystemDpi()
{
    using TGetDpiForSystem = UINT(WINAPI*)();
    static const int dpi = [] {
        static const auto getDpiForSystem = LateFunction<TGetDpiForSystem>(L"user32.dll", "GetDpiForSystem");
        const int system = getDpiForSystem ? static_cast<int>(getDpiForSystem()) : 0;
        return system > 0 ? system : ScreenDpi();
    }();
    return dpi;
}
