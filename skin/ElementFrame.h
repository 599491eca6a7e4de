// Drawing one state frame of a skin picture: nine-slice scaling by the element's margins
// (corners copied, edges stretched along their length, the centre stretched or tiled),
// unscaled centring, and copies that leave magenta pixels out. A picture holds its frames
// side by side (horizontal) or stacked (vertical), numbered from 1.
//
// Display scale. A skin's pictures and metrics are written in 100% units: one picture pixel
// of the 100% picture is one unit. Every drawing function takes a TScaledPicture, which is
// the picture chosen for a window's scale and that scale:
//     DrawElementFrame(dc, rect, ElementPicture(element, ScaleOf(hwnd)), tile, trans, frame,
//                      element.Margins);
// - the twin drawn at twice the size (name@2x.bmp, the records' ...2x fields) is used from
//   175% up (TDisplayScale::PrefersDoubleArt) when the skin has one; otherwise the 100%
//   picture, scaled. A skin without twins is drawn scaled at every scale.
// - margins stay in 100% units as the skin gives them: they cut the picture at
//   margin x density picture pixels (density 2 for the twin) and take margin scaled by the
//   window's scale on the surface (TDisplayScale::Scale), so corners are copied or scaled
//   as a whole and keep their shape while edges and the centre stretch.
// - a plain TBitmap converts to the picture at 100% with no twin: drawing is then exactly
//   what it was before scaling existed, and so is any picture at 100%.
// Rectangles are surface pixels, as the window has them at its scale.
#pragma once

#include "skin/core/SkinElements.h"
#include "framework/Color.h"
#include "framework/DisplayScale.h"

#include <windows.h>

#include <memory>

class TBitmap;

constexpr TColor kSkinTransparentColor = 0xFF00FF;  // magenta

struct TFrameSpec {
    int FrameCount = 1;  // values below 1 count as 1
    int Index = 1;       // 1-based
    bool Vertical = false;
};

// A skin picture as drawn at a display scale: the bitmap chosen (the 100% picture or its
// twin at twice the size) and how its pixels map to the surface. It refers to the bitmaps
// it was made from; make one where it is drawn and do not keep it.
class TScaledPicture {
public:
    // The picture at 100%, drawn pixel for pixel (implicit: every plain bitmap is one).
    TScaledPicture(const TBitmap& picture) : FBitmap(&picture) {}  // NOLINT(google-explicit-constructor)
    // The picture and its twin drawn at twice the size (empty when the skin has none) at
    // scale: the twin when the scale prefers it and it is there, the picture otherwise.
    TScaledPicture(const TBitmap& picture, const TBitmap& twin, TDisplayScale scale);

    const TBitmap& Bitmap() const { return *FBitmap; }
    TDisplayScale Scale() const { return FScale; }
    // Picture pixels per 100% unit: 2 when the twin was chosen, else 1.
    int Density() const { return FDensity; }
    bool IsTwin() const { return FDensity == 2; }
    // A length in 100% units (a margin), in the chosen bitmap's pixels.
    int PicturePixels(int units) const { return units * FDensity; }
    // A length of the chosen bitmap, in surface pixels at the scale.
    int SurfacePixels(int picturePixels) const;
    // Whether a picture pixel is a surface pixel (100% with the picture, 200% with the twin).
    bool OneToOne() const { return FScale.Dpi == kDesignDpi * FDensity; }

private:
    const TBitmap* FBitmap;
    TDisplayScale FScale{};
    int FDensity = 1;
};

// The element's picture (Image, with its twin Image2x) at scale.
template <class TRecord>
TScaledPicture ElementPicture(const TRecord& element, TDisplayScale scale)
{
    return TScaledPicture(element.Image, element.Image2x, scale);
}

// A new width x height bitmap holding the frame scaled by nine-slice rules. Margins (100%
// units) that do not fit the target once scaled (left + right > width, top + bottom >
// height) are dropped for that direction, so a too small target is stretched as a whole.
// A tiled centre repeats its piece at the scaled size.
std::unique_ptr<TBitmap> RenderElementFrame(int width, int height, const TScaledPicture& picture,
                                            const TSkinMargins& margins, bool tile, const TFrameSpec& frame);

// Draws RenderElementFrame's result at rect, leaving magenta out when transparent.
void DrawElementFrame(HDC dc, const RECT& rect, const TScaledPicture& picture, bool tile, bool transparent,
                      const TFrameSpec& frame, const TSkinMargins& margins);

// The corners and edges of the frame, each stretched straight onto the surface at rect (same
// margin rules as RenderElementFrame); whatever lies under the centre stays.
void DrawElementEdges(HDC dc, const RECT& rect, const TScaledPicture& picture, const TFrameSpec& frame,
                      const TSkinMargins& margins);

// The frame of a horizontal strip stretched to fill rect; nothing for an inverted rect.
void DrawStripFrame(HDC dc, const RECT& rect, const TScaledPicture& picture, bool transparent, int frameCount,
                    int index);

// The frame drawn as a left cap (margins.Left wide), a middle piece repeated across and a
// right cap (margins.Right wide), each stretched to rect's height; the last middle piece
// is not cut, the right cap covers it. Caps and middle piece take their scaled widths.
void DrawHorizontalSlices(HDC dc, const RECT& rect, const TScaledPicture& picture, bool transparent,
                          const TFrameSpec& frame, const TSkinMargins& margins);

// The frame (horizontal layout) at its own size scaled, centred in rect (overhanging it
// when larger).
void DrawCenteredFrame(HDC dc, const RECT& rect, const TScaledPicture& picture, bool transparent, int frameCount,
                       int index);

// Copies bitmap from its top-left corner, unscaled, into rect, leaving out pixels of colour
// (for what was already drawn at the surface's size).
void DrawTransparent(HDC dc, const RECT& rect, const TBitmap& bitmap, TColor color);

