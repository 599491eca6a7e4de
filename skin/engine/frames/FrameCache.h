// TFrameCache: a skinned frame as last composed, off screen, with the look it was composed
// for. A paint of the same look copies it to the window in four block copies instead of
// drawing it again; a changed size, activation, window state or caption composes it again,
// and so does anything the look does not capture (the skin, the buttons, the menu bar),
// which invalidates it. The title strip is composed in a bitmap of its own first.
#pragma once

#include "skin/engine/GdiTally.h"
#include "skin/engine/frames/FrameGeometry.h"

#include <windows.h>

#include <memory>
#include <string>

// What a frame shows that is read afresh at every paint.
struct TFrameLook {
    int Width = 0, Height = 0;
    bool Active = false;
    TWindowShowState WindowState = wnNormal;
    std::wstring Caption;
    bool operator==(const TFrameLook&) const = default;
};

class TFrameCache {
public:
    TFrameCache();
    TFrameCache(const TFrameCache&) = delete;
    TFrameCache& operator=(const TFrameCache&) = delete;

    // The frame composed last is still the one to show for that look.
    bool Holds(const TFrameLook& look) const;
    // Composed again at the next paint.
    void Invalidate() { FValid = false; }
    // Sizes the frame bitmap for a composition; false when it cannot be made.
    bool Prepare(int width, int height);
    // The frame bitmap holds the composition for the look.
    void Composed(const TFrameLook& look);

    int Width() const { return FFrame->Width(); }
    HDC FrameDC() const { return FFrame->Canvas()->Handle(); }
    const TBitmap& Frame() const { return *FFrame; }
    // The title strip's own bitmap, composed before it is copied into the frame.
    TBitmap& TitleStrip() { return *FTitle; }
    void FreeTitleStrip() { FTitle->SetSize(0, 0); }
    // The part r of the composed frame onto dc at the same place (the title under a
    // button that is drawn again); nothing while the composition is not valid.
    void CopyTo(HDC dc, const RECT& r) const;

private:
    std::unique_ptr<TCountedBitmap> FFrame;
    std::unique_ptr<TCountedBitmap> FTitle;
    bool FValid = false;
    TFrameLook FLook;
};
