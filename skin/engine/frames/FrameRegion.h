// TFrameRegion: the shape of a skinned window, cut from its frame. The client part is kept
// whole; each border whose skin marks it transparent loses its magenta pixels (as
// composed for this window), the others are kept whole. Each change of shape repaints the
// window, so a shape of the same size is not set again unless asked.
#pragma once

#include "skin/SkinElementRecords.h"
#include "skin/engine/frames/FrameGeometry.h"

#include <windows.h>

#include <functional>


class TFrameRegion {
public:
    bool Has() const { return FHas; }
    // Gives the window of that size its shape. `again`: set also at the same size (the
    // skin changed, or a sibling's maximizing took the shape away). `compose` gives the
    // frame composed at that size, null when it cannot be made; asked only for a skin
    // with transparent borders.
    void Build(HWND window, int width, int height, const TSkinElements& skin, const TFrameThickness& frame,
               bool again, const std::function<const TBitmap*()>& compose);
    // Takes the shape away (the window repaints when `redraw`).
    void Remove(HWND window, bool redraw);

private:
    bool FHas = false;
    int FWidth = 0, FHeight = 0;
};
