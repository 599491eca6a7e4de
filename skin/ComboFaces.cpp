#include "skin/ComboFaces.h"

#include "skin/BitmapTransforms.h"
#include "skin/ElementFrame.h"
#include "framework/DisplayScale.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kCellWidth = 50, kCellHeight = 21;

void FillMagenta(TBitmap& bitmap, const RECT& rect)
{
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush().SetColor(kSkinTransparentColor);
    canvas.Brush().SetStyle(bsSolid);
    canvas.FillRect(rect);
}

// The faces at density 1 (the 100% pictures) or 2 (the twins, drawn at twice the size),
// the button buttonWidth units wide.
std::unique_ptr<TBitmap> ComposeFaces(const TSkinElements& e, int buttonWidth, int density)
{
    const TDataSkinObject& edge = *e.SunkEdge;
    const TDataSkinBorder& button = *e.ComboButton;
    const int frames = std::max(edge.FrameCount, 1);
    const TDisplayScale scale{kDesignDpi * density};
    const int w = kCellWidth * density, h = kCellHeight * density;
    auto faces = std::make_unique<TBitmap>(w * frames, h, pf24bit);
    FillMagenta(*faces, {0, 0, faces->Width(), faces->Height()});
    const RECT whole = {0, 0, w, h};
    const RECT buttonRect = {(kCellWidth - buttonWidth) * density, 0, w, h};
    for (int k = 1; k <= frames; ++k) {
        TBitmap cell(w, h, pf24bit);
        HDC dc = cell.Canvas()->Handle();
        DrawElementFrame(dc, whole, ElementPicture(edge, scale), false, edge.Trans == 1, {edge.FrameCount, k, false},
                         edge.Margins);
        DrawElementFrame(dc, buttonRect, ElementPicture(button, scale), false, true, {button.FrameCount, k, false},
                         button.Margins);
        if (e.ExtraImages)
            DrawCenteredFrame(dc, buttonRect, ElementPicture(*e.ExtraImages, scale), true, e.ExtraImages->FrameCount,
                              k);
        // The text area stays see-through.
        FillMagenta(cell, {2 * density, 2 * density, (49 - buttonWidth) * density, 18 * density});
        BitBlt(faces->Canvas()->Handle(), w * (k - 1), 0, w, h, dc, 0, 0, SRCCOPY);
    }
    return faces;
}

}  // namespace

void ComposeComboFaces(TSkinElements& e)
{
    // Faces are composed only from both pictures: without one (missing, or no valid BMP)
    // the combo boxes keep the platform's drawing instead of a blank face.
    if (!e.SunkEdge || !e.ComboButton || e.SunkEdge->Image.Empty() || e.ComboButton->Image.Empty())
        return;
    TDataSkinObject& edge = *e.SunkEdge;
    TDataSkinBorder& button = *e.ComboButton;
    // The faces and their margins are 100% units like every picture of the skin: the
    // button is as wide as the system's arrow at 100% (the system answers at its own
    // resolution) and is scaled with the face where a combo box is drawn.
    const int buttonWidth = MulDiv(GetSystemMetrics(SM_CXHSCROLL), kDesignDpi, SystemDpi()) + 2;
    // Twice the size from the pictures drawn at twice the size, when the skin has both.
    const bool twins = !edge.Image2x.Empty() && !button.Image2x.Empty();
    const auto faces = ComposeFaces(e, buttonWidth, 1);
    const auto faces2x = twins ? ComposeFaces(e, buttonWidth, 2) : std::make_unique<TBitmap>();

    button.Style = 2;
    button.Margins = edge.Margins;
    button.Margins.Left = 2;
    button.Margins.Right = buttonWidth + 2;
    button.Image.Assign(*faces);
    button.Image2x.Assign(*faces2x);

    MirrorBitmap(*faces);
    edge.Image.Assign(*faces);
    edge.Margins.Left = buttonWidth + 2;
    edge.Margins.Right = 2;
    if (twins)
        MirrorBitmap(*faces2x);
    edge.Image2x.Assign(*faces2x);
}
