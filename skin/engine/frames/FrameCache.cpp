/*
 * Keeps the last composed frame bitmap and the look it was composed for; Holds says whether a
 * paint can reuse it, Prepare sizes it before composing, and Composed marks it valid.
 */
#include "skin/engine/frames/FrameCache.h"

TFrameCache::TFrameCache()
    : FFrame(std::make_unique<TCountedBitmap>()), FTitle(std::make_unique<TCountedBitmap>())
{
}

bool TFrameCache::Holds(const TFrameLook& look) const
{
    // The bitmap's own size is compared as well, since Prepare resizes it without clearing FValid.
    return FValid && FFrame->Width() == look.Width && FFrame->Height() == look.Height && FLook == look;
}

bool TFrameCache::Prepare(int width, int height)
{
    FFrame->SetSize(width, height);
    return !FFrame->Empty();
}

void TFrameCache::Composed(const TFrameLook& look)
{
    FLook = look;
    FValid = true;
}

void TFrameCache::CopyTo(HDC dc, const RECT& r) const
{
    if (FValid && FFrame->Width() > 0)
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, FrameDC(), r.left, r.top, SRCCOPY);
}
