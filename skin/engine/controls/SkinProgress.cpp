/*
 * Skins a progress bar from the skin's Progress element when it has a picture; without one the
 * control paints itself. WM_PAINT goes through PaintMessage to DrawSkin, and background erasing is
 * answered here. DrawSkin builds the picture in an off-screen bitmap: a style-1 element draws
 * chunks of its second picture, any other style draws the track and a filled bar rendered from the
 * same picture. A vertical bar is built lying down with width and height swapped and rotated
 * before it is copied out. Range and position are read from the control by message on each paint.
 */
#include "skin/engine/controls/SkinProgress.h"

#include "skin/BitmapTransforms.h"
#include "skin/ElementFrame.h"
#include "skin/SkinData.h"
#include "skin/engine/GdiTally.h"
#include "skin/engine/controls/ControlDrawing.h"

#include <commctrl.h>

const TClassInfo& TSkinProgress::StaticClass()
{
    static const TClassInfo info(L"TSkinProgress", &TSkinControl::StaticClass());
    return info;
}

// 200 pixels, range 50..150, position 100: MulDiv(200, 50, 100) = 100. Position 200 is cut to 150
// and fills all 200; an empty or inverted range gives 0.
int TSkinProgress::FilledLength(int length, int position, int low, int high)
{
    // Measured from the lower limit: a range of 50..150 at 100 is half full.
    if (high <= low || position <= low)
        return 0;
    if (position > high)
        position = high;
    return MulDiv(length, position - low, high - low);
}

bool TSkinProgress::BeforeMessage(TSkinMessage& message)
{
    switch (message.Msg) {
    case WM_PAINT:
        if (!FSkinData || !HasPicture(FSkinData->Elements().Progress.get()))
            return true;  // the control paints itself
        PaintMessage(message);
        return false;
    // Answered as done, so the default handling does not erase the background before painting.
    case WM_ERASEBKGND:
        message.Result = 1;
        return false;
    default:
        return TSkinControl::BeforeMessage(message);
    }
}

namespace {

// PBM_GETRANGE fills both limits; the position comes back from PBM_GETPOS.
int Position(HWND bar, int& low, int& high)
{
    PBRANGE range{};
    SendMessageW(bar, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    low = range.iLow;
    high = range.iHigh;
    return static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0));
}

void FillWith(HDC dc, const RECT& r, TColor color)
{
    TGdiHandle<HBRUSH> brush(CreateSolidBrush(ColorToRGB(color)));
    FillRect(dc, &r, brush.get());
}

}  // namespace

void TSkinProgress::DrawSkin(HDC dc, const RECT& rect)
{
    if (!FSkinData || !HasPicture(FSkinData->Elements().Progress.get()))
        return;
    const TDataSkinBorder& progress = *FSkinData->Elements().Progress;
    if (progress.Style == 1) {
        DrawChunks(dc, rect);
        return;
    }
    const bool vertical = (WindowStyle() & PBS_VERTICAL) != 0;
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0)
        return;
    // A vertical 20x100 bar is built as 100x20, filled along its width, then rotated to the
    // window's shape.
    const int bw = vertical ? h : w, bh = vertical ? w : h;
    TCountedBitmap work;
    work.SetPixelFormat(pf24bit);
    work.SetSize(bw, bh);
    HDC m = work.Canvas()->Handle();
    // Face colour shows wherever the rendered pictures carry the transparent colour.
    FillWith(m, {0, 0, bw, bh}, FaceColor());
    const TScaledPicture picture = Geometry().PictureOf(progress);
    const auto background = RenderElementFrame(bw, bh, picture, progress.Margins, progress.Tile == 1, {2, 1, false});
    DrawTransparent(m, {0, 0, bw, bh}, *background, kSkinTransparentColor);
    int low = 0, high = 0;
    const int pos = Position(FHandle, low, high);
    const int filled = FilledLength(bw, pos, low, high);
    if (filled > 0) {
        // The bar is rendered at the filled width over the track's left part; its transparent
        // pixels let the track show through.
        const auto bar = RenderElementFrame(filled, bh, picture, progress.Margins, progress.Tile == 1, {2, 2, false});
        DrawTransparent(m, {0, 0, filled, bh}, *bar, kSkinTransparentColor);
    }
    if (vertical)
        RotateBitmapLeft(work);
    BitBlt(dc, rect.left, rect.top, w, h, work.Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TSkinProgress::DrawChunks(HDC dc, const RECT& rect)
{
    // Chunk style: the track comes from the element's picture, the chunks from Image2; without
    // Image2 nothing is drawn.
    const TDataSkinBorder& progress = *FSkinData->Elements().Progress;
    if (progress.Image2.Empty())
        return;
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0)
        return;
    TCountedBitmap work;
    work.SetPixelFormat(pf24bit);
    work.SetSize(w, h);
    HDC m = work.Canvas()->Handle();
    FillWith(m, {0, 0, w, h}, FaceColor());
    const TSkinGeometry geometry = Geometry();
    const auto background =
        RenderElementFrame(w, h, geometry.PictureOf(progress), progress.Margins, progress.Tile == 1, {1, 1, false});
    DrawTransparent(m, {0, 0, w, h}, *background, kSkinTransparentColor);
    int low = 0, high = 0;
    const int pos = Position(FHandle, low, high);
    const int filled = FilledLength(w, pos, low, high);
    // The chunk and the left margin it starts after take their sizes at the bar's scale.
    const SIZE chunk = geometry.StripFrame(progress.Image2, 1);
    if (filled > 0 && chunk.cx > 0) {
        const TScaledPicture chunkPicture = geometry.Picture(progress.Image2, progress.Image2At2x);
        TCountedBitmap row;
        row.SetPixelFormat(pf24bit);
        row.SetSize(filled, chunk.cy);
        // Chunks are laid side by side and the row's width cuts the last: filled 50 with 12-pixel
        // chunks draws at 0, 12, 24, 36, 48, the last showing 2 pixels.
        for (int x = 0; x < filled; x += chunk.cx)
            DrawStripFrame(row.Canvas()->Handle(), {x, 0, x + chunk.cx, chunk.cy}, chunkPicture, false, 1, 1);
        // The row is centred vertically and starts after the element's left margin at the bar's
        // scale.
        const int top = (h - chunk.cy) / 2, left = geometry.Px(progress.Margins.Left);
        DrawTransparent(m, {left, top, left + filled, top + chunk.cy}, row, kSkinTransparentColor);
    }
    BitBlt(dc, rect.left, rect.top, w, h, m, 0, 0, SRCCOPY);
}
