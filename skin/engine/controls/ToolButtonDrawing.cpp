#include "skin/engine/controls/ControlAttachment.h"

#include "skin/SkinData.h"
#include "skin/ElementFrame.h"
#include "skin/engine/SkinGeometry.h"

void TControlAttachment::DrawToolButton(TToolBar* toolBar, TToolButton* button, TCustomDrawState state, bool& defaultDraw)
{
    defaultDraw = true;
    if (!FSkin || !Ready() || !toolBar || !button)
        return;
    const TDataSkinButton& buttons = FSkin->Elements().Buttons;
    if (buttons.Image.Empty())
        return;
    int frame = 0;
    if (state.Contains(cdsSelected))
        frame = 2;
    else if (state.Contains(cdsFocused) || state.Contains(cdsHot))
        frame = 4;
    else if (state.Contains(cdsGrayed) || state.Contains(cdsDisabled))
        frame = 0;
    else if (state.Contains(cdsDefault))
        frame = 1;
    TCanvas& canvas = *toolBar->Canvas();
    if (frame == 1 && buttons.HasNormalColour2)
        canvas.Font().SetColor(static_cast<TColor>(buttons.NormalColour2));
    else if (frame == 4 && buttons.HasMouseOverColour2)
        canvas.Font().SetColor(static_cast<TColor>(buttons.MouseOverColour2));
    else if (frame == 2 && buttons.HasPressedColour2)
        canvas.Font().SetColor(static_cast<TColor>(buttons.PressedColour2));
    if (frame == 0)
        return;
    // The bar's scale (the buttons are laid out at it); one unit of the bar's own edge stays clear.
    const TSkinGeometry geometry(FSkin->Elements(), ScaleOf(toolBar->HandleAllocated() ? toolBar->Handle() : nullptr));
    RECT r = button->BoundsRect();
    InflateRect(&r, -geometry.Px(1), -geometry.Px(1));
    if (r.right < r.left || r.bottom < r.top)
        return;
    try {
        // Stretched whatever the element's Tile says: a tiled button face would repeat
        // its edges across a wide button.
        DrawElementFrame(canvas.Handle(), r, geometry.PictureOf(buttons), false, buttons.Trans == 1, {5, frame, false},
                         buttons.Margins);
    } catch (...) {
        // Drawing runs inside the tool bar's paint: the button keeps the tool bar's own look.
    }
}
