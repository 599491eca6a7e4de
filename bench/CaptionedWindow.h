// What the start-up benchmark's two baseline programs share: one captioned window of
// Kivora's size, shown at once, with its message loop until it is closed.
#pragma once

#include <windows.h>

namespace captioned_window {
inline LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}
} // namespace captioned_window

// Registers the class, shows the window and runs the loop; answers the exit code.
inline int RunCaptionedWindow(HINSTANCE instance, const wchar_t* className, const wchar_t* caption)
{
    WNDCLASSW cls{};
    cls.lpfnWndProc = captioned_window::WindowProc;
    cls.hInstance = instance;
    cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    cls.lpszClassName = className;
    RegisterClassW(&cls);
    HWND window = CreateWindowExW(0, className, caption, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 647, 584, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
