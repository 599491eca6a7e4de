/*
 * Paints a titled etched frame and marks the box as a control parent, so Tab moves through the
 * controls inside it. The caption is drawn over the frame's top line on a patch of the box's own
 * colour.
 */
#include "framework/controls/GroupBox.h"

#include <algorithm>

const TClassInfo& TCustomGroupBox::StaticClass()
{
    static const TClassInfo info(L"TCustomGroupBox", &TCustomControl::StaticClass(), {
        StrProp(L"Caption", &TCustomGroupBox::Caption, &TCustomGroupBox::SetCaption),
    });
    return info;
}

const TClassInfo& TGroupBox::StaticClass()
{
    static const TClassInfo info(L"TGroupBox", &TCustomGroupBox::StaticClass());
    return info;
}

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner)
{
    SetBoundsFields(0, 0, 185, 105);
}

void TCustomGroupBox::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    // WS_EX_CONTROLPARENT makes the dialog manager step into the box's children on Tab.
    params.ExStyle |= WS_EX_CONTROLPARENT;
}

void TCustomGroupBox::Paint()
{
    TCanvas& canvas = *Canvas();
    const std::wstring text = Caption();
    // The height of "0" stands for the height of one line of the canvas font.
    const SIZE extent = canvas.TextExtent(L"0");
    // The frame's top line runs through the middle of the caption's line.
    RECT frame = ClientRect();
    frame.top += extent.cy / 2;
    DrawEdge(canvas.Handle(), &frame, EDGE_ETCHED, BF_RECT);
    if (text.empty())
        return;
    const int inset = DisplayScale().Scale(8);
    RECT caption{inset, 0, ClientRect().right - inset, extent.cy};
    canvas.Brush().SetColor(Color());
    canvas.Brush().SetStyle(bsSolid);
    RECT measured = caption;
    canvas.DrawText(text, measured, DT_SINGLELINE | DT_CALCRECT);
    // The measured text gets 2 pixels of padding on each side, but the right side never goes past
    // the caption's area.
    measured.right = std::min(measured.right + 2, caption.right);
    measured.left -= 2;
    // The patch in the box's Color hides the frame line behind the caption.
    canvas.FillRect(measured);
    canvas.Brush().SetStyle(bsClear);
    // Drawn into the unmeasured area, so a caption longer than the box ends in an ellipsis instead
    // of crossing the frame.
    canvas.DrawText(text, caption, DT_SINGLELINE | DT_END_ELLIPSIS);
}
