/*
 * Sets a window's region from the skinned frame: a plain rectangle when no border is transparent,
 * otherwise the client rectangle joined with each border part, either keyed from the composed
 * frame bitmap or taken whole. Build skips work when the size is unchanged unless asked to
 * rebuild, and Remove clears the region and the remembered size.
 */
#include "skin/engine/frames/FrameRegion.h"

#include "skin/engine/BitmapRegion.h"
#include "skin/engine/GdiTally.h"
#include "framework/Bitmap.h"

void TFrameRegion::Build(HWND window, int width, int height, const TSkinElements& skin, const TFrameThickness& frame,
                         bool again, const std::function<const TBitmap*()>& compose)
{
    const bool sameSize = FHas && width == FWidth && height == FHeight;
    // The remembered size counts only while a region is set.
    if (sameSize && !again)
        return;
    if (skin.BorderLeft.Trans + skin.BorderRight.Trans + skin.BorderTop.Trans + skin.BorderBottom.Trans == 0) {
        // A plain rectangle: only set when the shape changes, each SetWindowRgn repaints.
        if (sameSize)
            return;
        // If SetWindowRgn fails the region stays with TCountedGdi and is deleted with it.
        TCountedGdi<HRGN> whole(CreateRectRgn(0, 0, width, height));
        if (SetWindowRgn(window, whole.get(), TRUE))
            whole.release();
        FHas = true;
        FWidth = width;
        FHeight = height;
        return;
    }
    const TBitmap* composed = compose();
    // Without a composed frame the previous region and remembered size stay as they were.
    if (!composed)
        return;
    FWidth = width;
    FHeight = height;
    // The client area is always inside the shape; border parts are OR-ed onto it.
    TCountedGdi<HRGN> shape(CreateRectRgn(frame.Left, frame.Top, width - frame.Right, height - frame.Bottom));
    const auto addPart = [&](const RECT& part, bool byPixels) {
        TCountedGdi<HRGN> region;
        if (byPixels && part.right > part.left && part.bottom > part.top) {
            // The pixels as composed for this window, cut out of the frame bitmap.
            TBitmap piece(part.right - part.left, part.bottom - part.top);
            BitBlt(piece.Canvas()->Handle(), 0, 0, piece.Width(), piece.Height(),
                   const_cast<TBitmap*>(composed)->Canvas()->Handle(), part.left, part.top, SRCCOPY);
            // Magenta pixels of the composed frame are cut out of the shape.
            region = RegionFromBitmap(piece, part.left, part.top, RGB(255, 0, 255));
        } else {
            region.reset(CreateRectRgn(part.left, part.top, part.right, part.bottom));
        }
        if (region)
            CombineRgn(shape.get(), shape.get(), region.get(), RGN_OR);
    };
    // Only a Trans of 1 is keyed by pixels; any other non-zero value adds the part as a whole
    // rectangle.
    addPart({0, 0, frame.Left, height}, skin.BorderLeft.Trans == 1 && height > 1);
    addPart({width - frame.Right, 0, width, height}, skin.BorderRight.Trans == 1 && height > 1);
    addPart({frame.Left, height - frame.Bottom, width - frame.Right, height},
            skin.BorderBottom.Trans == 1 && frame.Bottom > 1);
    addPart({frame.Left, 0, width - frame.Right, frame.Top}, skin.BorderTop.Trans == 1 && frame.Top > 1);
    if (SetWindowRgn(window, shape.get(), TRUE))
        shape.release();  // the window owns it now
    FHas = true;
}

void TFrameRegion::Remove(HWND window, bool redraw)
{
    // A null region lets the window take its full rectangle again.
    SetWindowRgn(window, nullptr, redraw);
    FHas = false;
    FWidth = FHeight = 0;
}
