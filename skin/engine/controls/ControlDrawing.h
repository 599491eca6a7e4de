// Drawing one state of a skin element into a control's picture: the element's frame by its
// margins (tiled or stretched, magenta left out when the element says so), and one frame
// of a picture strip stretched with magenta left out. Frames are counted from 1; an
// inverted rectangle draws nothing.
//
// Rectangles are the control's pixels at its display scale; the element's picture (or its
// twin drawn at twice the size, from 175% up) is drawn at that scale, its margins scaled
// (skin/ElementFrame.h). At 100% everything is drawn pixel for pixel, as it always was.
#pragma once

#include "skin/ElementFrame.h"
#include "skin/SkinElementRecords.h"
#include "framework/DisplayScale.h"

#include <windows.h>

#include <memory>

void DrawElement(HDC dc, const RECT& rect, int frameCount, int frameIndex, const TDataSkinObject& element,
                 TDisplayScale scale);
// A strip frame drawn at rect: copied straight when rect is its size at the scale (a check
// mark, a grip), stretched otherwise.
void DrawStrip(HDC dc, const RECT& rect, int frameCount, int frameIndex, const TScaledPicture& picture);
// Whether the element is there and has a picture to draw.
bool HasPicture(const TDataSkinObject* element);

// DrawElement for a control that repaints at the same size again and again (every hover
// change): the frame is scaled once and kept until the size, the frame or the picture
// changes (or the scale, and with it the picture chosen). The kept bitmap counts as one of the engine's GDI objects.
class TElementCache {
public:
    TElementCache() = default;
    ~TElementCache();
    TElementCache(const TElementCache&) = delete;
    TElementCache& operator=(const TElementCache&) = delete;
    TElementCache(TElementCache&& other) noexcept;
    void Draw(HDC dc, const RECT& rect, int frameCount, int frameIndex, const TDataSkinObject& element,
              TDisplayScale scale, bool transparent);
    void Draw(HDC dc, const RECT& rect, int frameCount, int frameIndex, const TDataSkinObject& element,
              TDisplayScale scale)
    {
        Draw(dc, rect, frameCount, frameIndex, element, scale, element.Trans == 1);
    }
    void Clear();

private:
    std::unique_ptr<TBitmap> FRendered;
    HBITMAP FPicture = nullptr;
    int FWidth = 0, FHeight = 0, FFrameCount = 0, FFrameIndex = 0, FDpi = 0;
};
