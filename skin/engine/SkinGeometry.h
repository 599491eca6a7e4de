// TSkinGeometry: the skin's metrics at one display scale. The skin's INI and pictures give
// every measure in 100% units (border and title sizes, TextShift and the title's text back,
// title-button coordinates and sizes, the menu bar's margins, the menus' item metrics), and
// so do the engine's own constants beside them. This is the one place where they become
// pixels of a window at its scale: frames, title strip, title buttons, hit tests, regions,
// caption text, the menu bar and popup menus all take their measures from here, and draw
// the skin's pictures through Picture() (skin/ElementFrame.h).
//
// A window's skin object makes one when it is skinned and again when its scale changes
// (WM_DPICHANGED); it is a small value, cheap to copy.
#pragma once

#include "skin/ElementFrame.h"
#include "skin/SkinElementRecords.h"
#include "skin/engine/frames/FrameGeometry.h"
#include "framework/DisplayScale.h"

#include <windows.h>

class TSkinGeometry {
public:
    TSkinGeometry() = default;
    TSkinGeometry(const TSkinElements& skin, TDisplayScale scale) : FSkin(&skin), FScale(scale) {}

    TDisplayScale Scale() const { return FScale; }
    // A length in 100% units, in pixels at the scale.
    int Px(int units) const { return FScale.Scale(units); }
    TSkinMargins Px(const TSkinMargins& m) const { return {Px(m.Left), Px(m.Top), Px(m.Right), Px(m.Bottom)}; }

    // A picture of the skin and its twin drawn at twice the size, chosen for the scale.
    TScaledPicture Picture(const TBitmap& image, const TBitmap& twin) const { return {image, twin, FScale}; }
    template <class TRecord>
    TScaledPicture PictureOf(const TRecord& element) const
    {
        return ElementPicture(element, FScale);
    }

    // The skinned frame's thickness (the border pictures' 100% sizes, scaled).
    TFrameThickness Frame(TBorderKind kind) const;
    // A title-bar button's size (one frame of its 100% picture, scaled) and its place
    // (alignment kept, offsets scaled).
    SIZE ButtonSize(const TDataSkinSysButton& button) const;
    TButtonPlace ButtonPlace(const TDataSkinSysButton& button) const;
    // The caption text's placement: TextShift, TextShiftVert, TextRightClip (Left, Top,
    // Right), and the text back's caps (TextBackLeft, TextBackRight).
    TSkinMargins TitleText() const;
    int TextBackLeft() const;
    int TextBackRight() const;
    // The menu bar picture's margins (TileLeftMenu, TileRightMenu); zero without one.
    TSkinMargins MenuBarMargins() const;
    // A popup menu item picture's margins; zero without one.
    TSkinMargins MenuItemMargins() const;

    // Control parts (skin/engine/controls/): one frame of a picture strip (a check or radio
    // mark, an arrow, a grip, a combo glyph), its 100% size scaled; {0, 0} without a picture.
    SIZE StripFrame(const TBitmap& strip, int frameCount) const
    {
        if (strip.Empty() || frameCount < 1)
            return {0, 0};
        return {Px(strip.Width() / frameCount), Px(strip.Height())};
    }

    // A system metric (SM_...) and the non-client metrics (fonts) at the scale: the
    // system's own answer for that resolution where it gives one, else its answer at its
    // own resolution converted.
    int SystemMetric(int index) const;
    NONCLIENTMETRICSW NonClientMetrics() const;

private:
    const TSkinElements* FSkin = nullptr;
    TDisplayScale FScale{};
};
