/*
 * Draws one state frame of a skin picture onto a device context at a window's display scale.
 * TScaledPicture picks the 100% bitmap or its twin and converts lengths between 100% units,
 * picture pixels and surface pixels. FrameOf cuts the frame out of the picture, FittedMargins
 * turns the margins into source and surface slices, and DrawNineSlice stretches the nine pieces.
 * RenderElementFrame draws into a new bitmap, which DrawElementFrame copies opaque or without
 * magenta; the other functions draw straight onto the surface or through a temporary bitmap of the
 * rect's size.
 */
#include "skin/ElementFrame.h"

#include "framework/Bitmap.h"

#include <algorithm>

TScaledPicture::TScaledPicture(const TBitmap& picture, const TBitmap& twin, TDisplayScale scale)
    : FBitmap(&picture), FScale(scale)
{
    // The twin is chosen only when the scale prefers double art and both bitmaps are non-empty;
    // otherwise FDensity stays 1, so a skin with only the 100% picture is drawn scaled even at
    // 200%.
    if (scale.PrefersDoubleArt() && !twin.Empty() && !picture.Empty()) {
        FBitmap = &twin;
        FDensity = 2;
    }
}

int TScaledPicture::SurfacePixels(int picturePixels) const
{
    // Picture pixels are converted by the ratio of the window's dpi to the dpi the chosen bitmap
    // was drawn for. For example, with the 100% picture at one and a half times kDesignDpi, 10
    // picture pixels give MulDiv(10, 1.5 x kDesignDpi, kDesignDpi) = 15 surface pixels.
    return OneToOne() ? picturePixels : MulDiv(picturePixels, FScale.Dpi, kDesignDpi * FDensity);
}

namespace {

// A bitmap's own device context. Drawing from a picture does not change it; the context
// is made on first use and kept by the bitmap, which is why a const picture may lend it.
HDC PictureDC(const TBitmap& bitmap)
{
    return const_cast<TBitmap&>(bitmap).Canvas()->Handle();
}

struct TFrameRect {
    int X, Y, Width, Height;
};

// The picture is split into equal frames across it, or down it when Vertical, with Index counted
// from 1; integer division drops any leftover pixels at the end. For example, a 150-pixel-wide
// picture of 3 frames gives frame 2 at x 50, 50 wide.
TFrameRect FrameOf(const TBitmap& picture, const TFrameSpec& frame)
{
    const int count = std::max(frame.FrameCount, 1);
    if (frame.Vertical) {
        const int h = picture.Height() / count;
        return {0, h * (frame.Index - 1), picture.Width(), h};
    }
    const int w = picture.Width() / count;
    return {w * (frame.Index - 1), 0, w, picture.Height()};
}

void Stretch(HDC dest, int x, int y, int w, int h, HDC source, int sx, int sy, int sw, int sh)
{
    StretchBlt(dest, x, y, w, h, source, sx, sy, sw, sh, SRCCOPY);
}

// The nine-slice cut of a frame: the margins in picture pixels (Source) and on the surface
// (Dest). Margins that do not fit the target once scaled are dropped for that direction: a
// too small target is stretched as a whole.
struct TSliceMargins {
    TSkinMargins Source, Dest;
};

// Source margins are the units times the density; surface margins are the units scaled by the
// window's scale. For example, if the scaled left and right margins are 8 and 8 and the target is
// 12 wide, then 16 > 12, so both horizontal margins become 0 and the frame is stretched across the
// whole width.
TSliceMargins FittedMargins(const TScaledPicture& picture, const TSkinMargins& margins, int width, int height)
{
    const TDisplayScale scale = picture.Scale();
    TSliceMargins m{{picture.PicturePixels(margins.Left), picture.PicturePixels(margins.Top),
                     picture.PicturePixels(margins.Right), picture.PicturePixels(margins.Bottom)},
                    {scale.Scale(margins.Left), scale.Scale(margins.Top), scale.Scale(margins.Right),
                     scale.Scale(margins.Bottom)}};
    // Only the direction that does not fit is dropped; the other direction keeps its margins.
    if (width < m.Dest.Left + m.Dest.Right)
        m.Source.Left = m.Source.Right = m.Dest.Left = m.Dest.Right = 0;
    if (height < m.Dest.Top + m.Dest.Bottom)
        m.Source.Top = m.Source.Bottom = m.Dest.Top = m.Dest.Bottom = 0;
    return m;
}

bool Inverted(const RECT& r)
{
    return r.right < r.left || r.bottom < r.top;
}

// Repeats the source part of bitmap over dest in tiles of tileWidth x tileHeight surface
// pixels (the source part stretched to that size first).
void TileScaled(HDC dest, const RECT& area, const TBitmap& bitmap, const RECT& source, int tileWidth, int tileHeight)
{
    const int sw = source.right - source.left, sh = source.bottom - source.top;
    // An empty source piece or a zero tile is skipped; a zero tile size would also keep the loops
    // below from advancing.
    if (sw <= 0 || sh <= 0 || tileWidth <= 0 || tileHeight <= 0)
        return;
    // The piece is stretched once into a tile and the tile is then copied repeatedly. The last
    // column and row may reach past area.right and area.bottom.
    TBitmap tile(tileWidth, tileHeight);
    SetStretchBltMode(tile.Canvas()->Handle(), COLORONCOLOR);
    Stretch(tile.Canvas()->Handle(), 0, 0, tileWidth, tileHeight, PictureDC(bitmap), source.left, source.top, sw, sh);
    for (int x = area.left; x < area.right; x += tileWidth)
        for (int y = area.top; y < area.bottom; y += tileHeight)
            BitBlt(dest, x, y, tileWidth, tileHeight, PictureDC(tile), 0, 0, SRCCOPY);
}

enum TCentre { ceNone, ceStretch, ceTile };

// The nine pieces of a frame onto the surface at (x, y), W x H: corners, the four edges
// and, unless ceNone, the centre. The bottom-right corner and the right and bottom edges
// come after the centre: a tiled centre may run past its area, and they cover the overrun.
void DrawNineSlice(HDC dst, int x, int y, int W, int H, const TScaledPicture& picture, const TFrameSpec& frame,
                   const TSkinMargins& margins, TCentre centre)
{
    const TBitmap& bitmap = picture.Bitmap();
    const TFrameRect f = FrameOf(bitmap, frame);
    HDC src = PictureDC(bitmap);
    const auto [source, dest] = FittedMargins(picture, margins, W, H);
    const auto [sL, sT, sR, sB] = source;
    const auto [L, T, R, B] = dest;
    const int fx = f.X, fy = f.Y, FW = f.Width, FH = f.Height;

    // A corner is drawn only when its width times its height is positive. A margin that
    // FittedMargins dropped therefore leaves out both corners on that side.
    if (L * T > 0)
        Stretch(dst, x, y, L, T, src, fx, fy, sL, sT);
    if (L * B > 0)
        Stretch(dst, x, y + H - B, L, B, src, fx, fy + FH - sB, sL, sB);
    if (R * T > 0)
        Stretch(dst, x + W - R, y, R, T, src, fx + FW - sR, fy, sR, sT);
    // The left and top edges keep their thickness and stretch along their length between the
    // corners: for example, H - B - T surface pixels tall, from FH - sB - sT picture pixels.
    if (L > 0)
        Stretch(dst, x, y + T, L, H - B - T, src, fx, fy + sT, sL, FH - sB - sT);
    if (T > 0)
        Stretch(dst, x + L, y, W - R - L, T, src, fx + sL, fy, FW - sR - sL, sT);
    if (centre == ceTile) {
        const RECT area = {x + L, y + T, x + W - R, y + H - B};
        const RECT piece = {fx + sL, fy + sT, fx + FW - sR, fy + FH - sB};
        // Each tile is the centre piece at its own scaled size, so the pattern keeps its
        // proportions instead of filling the area once.
        TileScaled(dst, area, bitmap, piece, picture.SurfacePixels(piece.right - piece.left),
                   picture.SurfacePixels(piece.bottom - piece.top));
    } else if (centre == ceStretch) {
        Stretch(dst, x + L, y + T, W - R - L, H - B - T, src, fx + sL, fy + sT, FW - sR - sL, FH - sB - sT);
    }
    if (R * B > 0)
        Stretch(dst, x + W - R, y + H - B, R, B, src, fx + FW - sR, fy + FH - sB, sR, sB);
    if (R > 0)
        Stretch(dst, x + W - R, y + T, R, H - B - T, src, fx + FW - sR, fy + sT, sR, FH - sB - sT);
    if (B > 0)
        Stretch(dst, x + L, y + H - B, W - R - L, B, src, fx + sL, fy + FH - sB, FW - sR - sL, sB);
}

}  // namespace

std::unique_ptr<TBitmap> RenderElementFrame(int width, int height, const TScaledPicture& picture,
                                            const TSkinMargins& margins, bool tile, const TFrameSpec& frame)
{
    // Negative sizes are clamped to 0. An empty result or an empty picture gives the bitmap back
    // undrawn.
    auto result = std::make_unique<TBitmap>(std::max(width, 0), std::max(height, 0));
    if (result->Empty() || picture.Bitmap().Empty())
        return result;
    HDC dst = result->Canvas()->Handle();
    // COLORONCOLOR drops pixels rather than blending them, so magenta in the picture stays exactly
    // magenta for the transparent copy.
    SetStretchBltMode(dst, COLORONCOLOR);
    DrawNineSlice(dst, 0, 0, width, height, picture, frame, margins, tile ? ceTile : ceStretch);
    return result;
}

void DrawElementFrame(HDC dc, const RECT& rect, const TScaledPicture& picture, bool tile, bool transparent,
                      const TFrameSpec& frame, const TSkinMargins& margins)
{
    if (Inverted(rect))
        return;
    // The frame is rendered off-surface first so that, when transparent, its magenta pixels can be
    // left out over what dc already shows.
    const auto rendered =
        RenderElementFrame(rect.right - rect.left, rect.bottom - rect.top, picture, margins, tile, frame);
    if (rendered->Empty())
        return;
    if (transparent)
        DrawTransparent(dc, rect, *rendered, kSkinTransparentColor);
    else
        BitBlt(dc, rect.left, rect.top, rendered->Width(), rendered->Height(), PictureDC(*rendered), 0, 0, SRCCOPY);
}

void DrawElementEdges(HDC dc, const RECT& rect, const TScaledPicture& picture, const TFrameSpec& frame,
                      const TSkinMargins& margins)
{
    if (Inverted(rect) || picture.Bitmap().Empty())
        return;
    // Here the pieces go directly onto dc with no centre and no magenta removal.
    SetStretchBltMode(dc, COLORONCOLOR);
    DrawNineSlice(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, picture, frame, margins,
                  ceNone);
}

void DrawStripFrame(HDC dc, const RECT& rect, const TScaledPicture& picture, bool transparent, int frameCount,
                    int index)
{
    const TBitmap& bitmap = picture.Bitmap();
    if (Inverted(rect) || bitmap.Empty())
        return;
    // The frame is taken whole, with no margins, and stretched to the rect in both directions.
    const TFrameRect f = FrameOf(bitmap, {frameCount, index, false});
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (f.Width <= 0 || f.Height <= 0 || w <= 0 || h <= 0)
        return;
    TBitmap part(w, h);
    SetStretchBltMode(part.Canvas()->Handle(), COLORONCOLOR);
    Stretch(part.Canvas()->Handle(), 0, 0, w, h, PictureDC(bitmap), f.X, f.Y, f.Width, f.Height);
    if (transparent)
        DrawTransparent(dc, rect, part, kSkinTransparentColor);
    else
        BitBlt(dc, rect.left, rect.top, w, h, PictureDC(part), 0, 0, SRCCOPY);
}

void DrawHorizontalSlices(HDC dc, const RECT& rect, const TScaledPicture& picture, bool transparent,
                          const TFrameSpec& frame, const TSkinMargins& margins)
{
    const TBitmap& bitmap = picture.Bitmap();
    if (Inverted(rect) || bitmap.Empty())
        return;
    const TFrameRect f = FrameOf(bitmap, frame);
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (f.Width <= 0 || f.Height <= 0 || w <= 0 || h <= 0)
        return;
    // Caps wider than the frame would read outside it: keep them inside.
    const int left = std::clamp<int>(picture.PicturePixels(margins.Left), 0, f.Width);
    const int right = std::clamp<int>(picture.PicturePixels(margins.Right), 0, f.Width - left);
    const int middle = f.Width - left - right;
    const int toLeft = picture.SurfacePixels(left), toRight = picture.SurfacePixels(right);
    // A middle piece is at least 1 pixel wide, so the loop advances even when scaling rounds it
    // down to 0.
    const int toMiddle = middle > 0 ? std::max(picture.SurfacePixels(middle), 1) : 0;
    TBitmap part(w, h);
    HDC to = part.Canvas()->Handle();
    HDC from = PictureDC(bitmap);
    SetStretchBltMode(to, COLORONCOLOR);
    if (toLeft > 0)
        Stretch(to, 0, 0, toLeft, h, from, f.X, f.Y, left, f.Height);
    if (toMiddle > 0)
        for (int x = toLeft; x < w - toRight; x += toMiddle)
            Stretch(to, x, 0, toMiddle, h, from, f.X + left, f.Y, middle, f.Height);
    if (toRight > 0)
        Stretch(to, w - toRight, 0, toRight, h, from, f.X + f.Width - right, f.Y, right, f.Height);
    if (transparent)
        DrawTransparent(dc, rect, part, kSkinTransparentColor);
    else
        BitBlt(dc, rect.left, rect.top, w, h, PictureDC(part), 0, 0, SRCCOPY);
}

void DrawCenteredFrame(HDC dc, const RECT& rect, const TScaledPicture& picture, bool transparent, int frameCount,
                       int index)
{
    const TBitmap& bitmap = picture.Bitmap();
    if (Inverted(rect) || bitmap.Empty())
        return;
    const TFrameRect f = FrameOf(bitmap, {frameCount, index, false});
    if (f.Width <= 0 || f.Height <= 0)
        return;
    // Sizes are kept at 1 or more, so a frame that scales below one pixel still gets a bitmap.
    const int w = std::max(picture.SurfacePixels(f.Width), 1), h = std::max(picture.SurfacePixels(f.Height), 1);
    TBitmap part(w, h);
    SetStretchBltMode(part.Canvas()->Handle(), COLORONCOLOR);
    Stretch(part.Canvas()->Handle(), 0, 0, w, h, PictureDC(bitmap), f.X, f.Y, f.Width, f.Height);
    // The offset is negative when the scaled frame is larger than rect, so it overhangs equally on
    // both sides. For example, 20 pixels in a rect 10 wide from x 0 start at x -5.
    const int x = rect.left + (rect.right - rect.left - w) / 2;
    const int y = rect.top + (rect.bottom - rect.top - h) / 2;
    const RECT at = {x, y, x + w, y + h};
    if (transparent)
        DrawTransparent(dc, at, part, kSkinTransparentColor);
    else
        BitBlt(dc, x, y, w, h, PictureDC(part), 0, 0, SRCCOPY);
}

void DrawTransparent(HDC dc, const RECT& rect, const TBitmap& bitmap, TColor color)
{
    if (Inverted(rect) || bitmap.Empty())
        return;
    // Only the overlap of rect and bitmap is copied, from the bitmap's top-left corner and without
    // scaling.
    const int w = std::min<int>(rect.right - rect.left, bitmap.Width());
    const int h = std::min<int>(rect.bottom - rect.top, bitmap.Height());
    if (w <= 0 || h <= 0)
        return;
    // The colour is masked to its low 24 bits for the COLORREF key that TransparentBlt takes.
    TransparentBlt(dc, rect.left, rect.top, w, h, PictureDC(bitmap), 0, 0, w, h, static_cast<UINT>(color & 0xFFFFFF));
}
