/*
 * Draws a button that has no window and tracks its look from mouse messages. WndProc sets the
 * pressed and hot flags and decides what counts as a click. SetDown keeps at most one button down
 * per nonzero GroupIndex among the parent's controls. Paint turns the flags into an edge, a
 * one-pixel offset and a glyph index. The setters here invalidate so the next Paint shows the
 * change, and every message still reaches TGraphicControl::WndProc afterwards.
 */
#include "framework/controls/SpeedButton.h"

#include "framework/DeviceContext.h"
#include "framework/Messages.h"
#include "framework/Handles.h"

#include <windowsx.h>

#include <algorithm>

const TClassInfo& TSpeedButton::StaticClass()
{
    static const TClassInfo info(L"TSpeedButton", &TGraphicControl::StaticClass(), {
        StrProp(L"Caption", &TSpeedButton::Caption, &TSpeedButton::SetCaption),
        BoolProp(L"Down", &TSpeedButton::Down, &TSpeedButton::SetDown),
        BoolProp(L"Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat),
        IntProp(L"GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex),
        BoolProp(L"AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp),
        ObjProp(L"Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph),
        IntProp(L"NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs),
        EnumProp(L"Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout),
        IntProp(L"Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin),
        IntProp(L"Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing),
    });
    return info;
}

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner), FGlyph(std::make_unique<TBitmap>())
{
    SetBoundsFields(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::SetDown(bool down)
{
    // This early return ends the recursion, because a sibling that is already up returns at once
    // when told SetDown(false).
    if (down == FDown)
        return;
    FDown = down;
    // Only going down affects siblings. With GroupIndex 0 there is no group, so setting Down
    // touches no other button.
    if (down && FGroupIndex != 0 && Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* other = As<TSpeedButton>(Parent()->Controls(i)); other && other != this && other->FGroupIndex == FGroupIndex)
                other->SetDown(false);
    Invalidate();
}

void TSpeedButton::SetFlat(bool flat)
{
    FFlat = flat;
    Invalidate();
}

void TSpeedButton::SetGlyph(TBitmap* glyph)
{
    // FGlyph is never replaced, so Glyph() never returns null. A null argument empties it to 0 by
    // 0 instead.
    if (glyph)
        FGlyph->Assign(*glyph);
    else
        FGlyph->SetSize(0, 0);
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int count)
{
    // Keeps the count in 1 to 4: 0 becomes 1 and 7 becomes 4, matching the four indexes Paint
    // chooses from.
    FNumGlyphs = std::clamp(count, 1, 4);
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout layout)
{
    FLayout = layout;
    Invalidate();
}

void TSpeedButton::SetMargin(int margin)
{
    FMargin = margin;
    Invalidate();
}

void TSpeedButton::SetSpacing(int spacing)
{
    FSpacing = spacing;
    Invalidate();
}

void TSpeedButton::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        FPressed = true;
        Invalidate();
        break;
    case WM_LBUTTONUP: {
        // The release counts only inside the client area. GET_X_LPARAM and GET_Y_LPARAM are
        // signed, so a release left of or above the button reads negative and fails the test.
        const bool inside = GET_X_LPARAM(message.LParam) >= 0 && GET_Y_LPARAM(message.LParam) >= 0 &&
                            GET_X_LPARAM(message.LParam) < Width() && GET_Y_LPARAM(message.LParam) < Height();
        // With AllowAllUp a click toggles Down. Without it a click can only press the button down,
        // so the down button of a group stays down when clicked again. Buttons with GroupIndex 0
        // never change Down on a click.
        if (FPressed && inside && FGroupIndex != 0)
            SetDown(FAllowAllUp ? !FDown : true);
        FPressed = false;
        Invalidate();
        break;
    }
    case CM_MOUSEENTER:
        FHot = true;
        Invalidate();
        break;
    case CM_MOUSELEAVE:
        FHot = false;
        // Leaving also clears FPressed, so a drag out of the button shows it raised again, and a
        // later release there is not a click.
        FPressed = false;
        Invalidate();
        break;
    default:
        break;
    }
    TGraphicControl::WndProc(message);
}

void TSpeedButton::Paint()
{
    TCanvas& canvas = *Canvas();
    HDC dc = canvas.Handle();
    TSavedDC saved(dc);
    RECT r = ClientRect();
    canvas.Brush().SetColor(Color());
    canvas.FillRect(r);
    const bool sunk = FDown || FPressed;
    if (sunk)
        DrawEdge(dc, &r, FFlat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
    else if (!FFlat || (FHot && Enabled()))
        DrawEdge(dc, &r, FFlat ? BDR_RAISEDINNER : EDGE_RAISED, BF_RECT);
    const TSelectObject font(dc, Font()->Handle());
    RECT client = r;
    if (sunk)
        OffsetRect(&client, 1, 1);
    // Chooses the image: 2 when disabled (this wins over the others), 3 while pressed by the
    // mouse, 4 when down, otherwise 1.
    const int index = !Enabled() ? 2 : FPressed ? 3 : FDown ? 4 : 1;
    DrawGlyphAndCaption(dc, client, {FGlyph.get(), FNumGlyphs, index, FLayout, FMargin, FSpacing}, Caption(),
                        !Enabled());
}

void TSpeedButton::ChangeScale(int toDpi, int fromDpi)
{
    // The default margin of -1, or 0, is not scaled, so non-positive values keep their meaning.
    // Spacing is always scaled.
    if (FMargin > 0)
        FMargin = Rescale(FMargin, toDpi, fromDpi);
    FSpacing = Rescale(FSpacing, toDpi, fromDpi);
    TControl::ChangeScale(toDpi, fromDpi);
}
