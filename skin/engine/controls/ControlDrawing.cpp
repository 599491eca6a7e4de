/*
 * Draws skin elements into controls. DrawElement passes a whole element to DrawElementFrame.
 * DrawStrip copies one frame of a strip straight when the rectangle matches it, and otherwise
 * passes it to DrawStripFrame. TElementCache keeps one rendered frame, so repaints at the same
 * size only copy it. The cache's bitmap is reported to gditally when it is created and when it is
 * deleted, keeping the count even.
 */
#include "skin/engine/controls/ControlDrawing.h"

#include "skin/ElementFrame.h"
#include "skin/engine/GdiTally.h"

void DrawElement(HDC dc, const RECT& rect, int frameCount, int frameIndex, const TDataSkinObject& element,
                 TDisplayScale scale)
{
    if (rect.right < rect.left || rect.bottom < rect.top || element.Image.Empty())
        return;
    DrawElementFrame(dc, rect, ElementPicture(element, scale), element.Tile == 1, element.Trans == 1, {frameCount, frameIndex, false},
                     element.Margins);
}

void DrawStrip(HDC dc, const RECT& rect, int frameCount, int frameIndex, const TScaledPicture& scaled)
{
    const TBitmap& picture = scaled.Bitmap();
    if (rect.right < rect.left || rect.bottom < rect.top || picture.Empty() || frameCount < 1)
        return;
    // Each frame is an equal slice of the strip's width: a 48-pixel strip of 3 frames gives fw 16,
    // and frame 2 starts at x 16.
    const int fw = picture.Width() / frameCount;
    // The direct copy needs a one-to-one picture, a frame index within 1..frameCount and an exact
    // size; anything else is stretched.
    if (scaled.OneToOne() && frameIndex >= 1 && frameIndex <= frameCount && rect.right - rect.left == fw &&
        rect.bottom - rect.top == picture.Height()) {
        // At its own size (a check mark, a grip; at 200% the twin): straight from the picture.
        TransparentBlt(dc, rect.left, rect.top, fw, picture.Height(), const_cast<TBitmap&>(picture).Canvas()->Handle(),
                       fw * (frameIndex - 1), 0, fw, picture.Height(), kSkinTransparentColor);
        return;
    }
    DrawStripFrame(dc, rect, scaled, true, frameCount, frameIndex);
}

bool HasPicture(const TDataSkinObject* element)
{
    return element && !element->Image.Empty();
}

TElementCache::~TElementCache()
{
    Clear();
}

// The moved-from cache loses its bitmap, so its later Clear reports no deletion.
TElementCache::TElementCache(TElementCache&& other) noexcept
    : FRendered(std::move(other.FRendered)), FPicture(other.FPicture), FWidth(other.FWidth), FHeight(other.FHeight),
      FFrameCount(other.FFrameCount), FFrameIndex(other.FFrameIndex), FDpi(other.FDpi)
{
}

void TElementCache::Clear()
{
    if (FRendered) {
        FRendered.reset();
        gditally::Deleted();
    }
    FPicture = nullptr;
}

void TElementCache::Draw(HDC dc, const RECT& rect, int frameCount, int frameIndex, const TDataSkinObject& element,
                         TDisplayScale scale, bool transparent)
{
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0 || element.Image.Empty())
        return;
    const TScaledPicture picture = ElementPicture(element, scale);
    // Renders again whenever any key value differs. The Clear before it reports the old bitmap's
    // deletion, so the tally stays even.
    if (!FRendered || FPicture != picture.Bitmap().Handle() || FDpi != scale.Dpi || FWidth != width ||
        FHeight != height || FFrameCount != frameCount || FFrameIndex != frameIndex) {
        Clear();
        FRendered = RenderElementFrame(width, height, picture, element.Margins, element.Tile == 1,
                                       {frameCount, frameIndex, false});
        gditally::Created();
        FPicture = picture.Bitmap().Handle();
        FDpi = scale.Dpi;
        FWidth = width;
        FHeight = height;
        FFrameCount = frameCount;
        FFrameIndex = frameIndex;
    }
    if (FRendered->Empty())
        return;
    if (transparent)
        DrawTransparent(dc, rect, *FRendered, kSkinTransparentColor);
    else
        BitBlt(dc, rect.left, rect.top, width, height, FRendered->Canvas()->Handle(), 0, 0, SRCCOPY);
}
