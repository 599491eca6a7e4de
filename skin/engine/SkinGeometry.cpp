/*
 * Converts the skin's measures in 100% units into pixels at the stored scale through Px; without a
 * skin, each method gives zero values. SystemMetric and NonClientMetrics look up user32's per-DPI
 * functions at run time, once per process. When a function is missing, they scale the answer given
 * at the system's resolution with MulDiv.
 */
#include "skin/engine/SkinGeometry.h"

#include "framework/LateLibrary.h"

#include <algorithm>

TFrameThickness TSkinGeometry::Frame(TBorderKind kind) const
{
    if (!FSkin)
        return {};
    const TFrameThickness units = FrameThicknessOf(*FSkin, kind);
    return {Px(units.Left), Px(units.Top), Px(units.Right), Px(units.Bottom)};
}

SIZE TSkinGeometry::ButtonSize(const TDataSkinSysButton& button) const
{
    if (button.Image.Empty())
        return {0, 0};
    // The picture is a strip of frames side by side. With a width of 90 and 3 frames, one frame is
    // 30 units before scaling. A FrameCount of 0 counts as 1.
    return {Px(button.Image.Width() / std::max(button.FrameCount, 1)), Px(button.Image.Height())};
}

TButtonPlace TSkinGeometry::ButtonPlace(const TDataSkinSysButton& button) const
{
    return {button.Align, Px(button.XCoord), Px(button.YCoord)};
}

TSkinMargins TSkinGeometry::TitleText() const
{
    return FSkin ? Px(FSkin->Title.Margins) : TSkinMargins{};
}

int TSkinGeometry::TextBackLeft() const
{
    return FSkin ? Px(FSkin->Title.TextBackLeft) : 0;
}

int TSkinGeometry::TextBackRight() const
{
    return FSkin ? Px(FSkin->Title.TextBackRight) : 0;
}

TSkinMargins TSkinGeometry::MenuBarMargins() const
{
    return FSkin && FSkin->MenuBar ? Px(FSkin->MenuBar->Margins) : TSkinMargins{};
}

TSkinMargins TSkinGeometry::MenuItemMargins() const
{
    return FSkin && FSkin->MenuItem ? Px(FSkin->MenuItem->Margins) : TSkinMargins{};
}

int TSkinGeometry::SystemMetric(int index) const
{
    // GetSystemMetricsForDpi came with Windows 10 (1607); before it the system answers at
    // its own resolution, which is the only one there.
    using TForDpi = int(WINAPI*)(int, UINT);
    static const auto forDpi = LateFunction<TForDpi>(L"user32.dll", "GetSystemMetricsForDpi");
    const int system = GetSystemMetrics(index);
    // At the system's resolution the plain answer already fits.
    if (FScale.Dpi == SystemDpi())
        return system;
    // With the system at 96 and the scale at 144, a metric of 20 becomes MulDiv(20, 144, 96) = 30.
    return forDpi ? forDpi(index, static_cast<UINT>(FScale.Dpi)) : MulDiv(system, FScale.Dpi, SystemDpi());
}

NONCLIENTMETRICSW TSkinGeometry::NonClientMetrics() const
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    using TForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    static const auto forDpi = LateFunction<TForDpi>(L"user32.dll", "SystemParametersInfoForDpi");
    // Used only when the scale differs from the system's resolution, the function exists and the
    // call succeeds; otherwise the code falls through to the plain query.
    if (FScale.Dpi != SystemDpi() && forDpi &&
        forDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, static_cast<UINT>(FScale.Dpi)))
        return metrics;
    // A failure gives an all-zero structure, cbSize included.
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return {};
    // Only the heights of these five fonts are converted.
    if (SystemDpi() != FScale.Dpi) {
        // Font heights are in pixels at the system's resolution.
        for (LOGFONTW* font : {&metrics.lfCaptionFont, &metrics.lfSmCaptionFont, &metrics.lfMenuFont,
                               &metrics.lfStatusFont, &metrics.lfMessageFont})
            font->lfHeight = MulDiv(font->lfHeight, FScale.Dpi, SystemDpi());
    }
    return metrics;
}
