// Display scale. Kivora's forms, controls and skin metrics are written in 100% units (96
// dots per inch, the scale the designs were drawn at) and turned into pixels at the
// window's resolution in one place each: the framework's layout and the skin's geometry.
// Nothing else multiplies by a resolution.
#pragma once

#include <windows.h>

inline constexpr int kDesignDpi = 96;

// A resolution and the conversions between 100% units and pixels at it. Rounds half away
// from zero, as MulDiv does, so a value and its negation scale alike.
struct TDisplayScale {
    int Dpi = kDesignDpi;

    int Scale(int designUnits) const { return MulDiv(designUnits, Dpi, kDesignDpi); }
    int Unscale(int pixels) const { return MulDiv(pixels, kDesignDpi, Dpi); }
    // The 100% units of a room that is so many pixels, rounded down: scaled again, a
    // layout of that size does not overrun the room.
    int UnscaleToFit(int pixels) const { return static_cast<int>(static_cast<long long>(pixels) * kDesignDpi / Dpi); }
    bool IsDesign() const { return Dpi == kDesignDpi; }
    // 175% and above: a picture drawn at twice the size is closer than the 100% one.
    bool PrefersDoubleArt() const { return Dpi * 4 >= kDesignDpi * 7; }
};

// The resolution a window is laid out at: its monitor's on Windows 10 and later (the
// program is per-monitor aware), the screen's elsewhere. 96 for no window.
int WindowDpi(HWND window);
// The resolution of the primary monitor at the program's start, for what is laid out
// before it has a window.
int SystemDpi();

// A layout at one resolution laid out again at another (a window moved to a monitor of
// another scale): pixels at fromDpi to pixels at toDpi.
inline int Rescale(int pixels, int toDpi, int fromDpi) { return MulDiv(pixels, toDpi, fromDpi); }

inline TDisplayScale ScaleOf(HWND window) { return TDisplayScale{WindowDpi(window)}; }
