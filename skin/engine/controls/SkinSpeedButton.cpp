/*
 * Skins a windowless speed button by painting it into the device context its parent passes with
 * WM_PAINT, composing the face off screen and copying it in with one BitBlt. AttachGraphic must
 * run first: it records the skin data, the owning control and the attachment, hooks the control's
 * messages and marks the skin attached. The destructor, WM_NCDESTROY and CM_RELEASE unhook it.
 * BeforeMessage takes over painting and erasing and lets the control handle left-button presses
 * first; those presses, keys, button-up and mouse enter/leave are followed with kSpeedPolicy,
 * which repaints through PaintNow.
 */
#include "skin/engine/controls/SkinSpeedButton.h"

#include "skin/SkinData.h"
#include "skin/engine/controls/ButtonFrames.h"
#include "skin/engine/controls/ControlAttachment.h"
#include "skin/engine/controls/ControlDrawing.h"
#include "framework/Bitmap.h"
#include "framework/Control.h"
#include "framework/WinControl.h"
#include "framework/Handles.h"

#include <algorithm>

// Built once, on the first call, with TSkinBitButton's class info as the parent.
const TClassInfo& TSkinSpeedButton::StaticClass()
{
    static const TClassInfo info(L"TSkinSpeedButton", &TSkinBitButton::StaticClass());
    return info;
}

// A windowless button is painted with its parent: every change is painted at once, the
// press after the control's own handling (which may press it down for good).
const TPressPolicy TSkinSpeedButton::kSpeedPolicy{
    {prIgnore, prPaintNow, prPaintNow, prPaintNow, prPaintNow, prPaintNow, prPaintNow}, false, false};

TSkinSpeedButton::~TSkinSpeedButton()
{
    UnhookGraphic();
}

void TSkinSpeedButton::AttachGraphic(TControlAttachment& attachment, TSkinData& skin)
{
    FSkinData = &skin;
    // As yields null when the owner is not a TControl; the skin data and attachment are still
    // recorded, but nothing is hooked or registered and the state is left unchanged.
    FGraphicControl = As<TControl>(Owner());
    FAttachment = &attachment;
    if (!FGraphicControl)
        return;
    HookGraphic(*FGraphicControl);
    attachment.Register(this);
    FState = scAttached;
    FGraphicControl->Invalidate();
}

int TSkinSpeedButton::SpeedFrame(bool down, bool enabled, int mouseState)
{
    // The frame number comes from ButtonFrame for the speed kind, from the enabled flag, the press
    // tracker's mouse state and the Down property.
    return ButtonFrame(fkSpeed, {.Enabled = enabled, .MouseState = mouseState, .Down = down});
}

void TSkinSpeedButton::PaintNow(HDC)
{
    // The parent paints its windowless children: the button is painted with it, at once.
    if (!FGraphicControl || !FGraphicControl->Visible())
        return;
    FGraphicControl->Invalidate();
    // UpdateWindow makes the parent paint its invalidated area, the button included, now rather
    // than when the message queue empties; it is skipped while the parent has no window handle.
    if (TWinControl* parent = FGraphicControl->Parent(); parent && parent->HandleAllocated())
        UpdateWindow(parent->Handle());
}

bool TSkinSpeedButton::BeforeMessage(TSkinMessage& m)
{
    switch (m.Msg) {
    case WM_PAINT:
        // Without a button picture, or without a DC in WParam, the message goes on to the base
        // handling and the control paints itself.
        if (!HasButtonPicture() || !m.WParam)
            break;
        PaintSpeedButton(reinterpret_cast<HDC>(m.WParam), FGraphicControl->ClientRect());
        m.Result = 1;
        return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        CallDefault(m);
        FollowPress(m, kSpeedPolicy);
        return false;
    case WM_ERASEBKGND:
        m.Result = 1;
        return false;
    default:
        break;
    }
    return TSkinControl::BeforeMessage(m);
}

void TSkinSpeedButton::AfterMessage(TSkinMessage& m)
{
    switch (m.Msg) {
    case WM_NCDESTROY:
    case CM_RELEASE:
        UnhookGraphic();
        return;
    case WM_KEYDOWN:
    case WM_KEYUP:  // the space key only
    case WM_LBUTTONUP:
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        FollowPress(m, kSpeedPolicy);
        return;
    case WM_PAINT:
        return;  // painted in place of the control, or left to it
    default:
        TSkinButton::AfterMessage(m);
        return;
    }
}

void TSkinSpeedButton::PaintSpeedButton(HDC dc, const RECT& rect)
{
    const TObject* source = FGraphicControl;
    // Down and Enabled are read as enumeration property text and count as set only when it equals
    // "True".
    const bool down = ReadEnumProp(source, L"Down") == L"True";
    const bool enabled = ReadEnumProp(source, L"Enabled") == L"True";
    const int frame = SpeedFrame(down, enabled, FPress.State());
    const int glyphIndex = GlyphIndexOf(frame);
    FText = ReadTextProp(source, L"Caption");
    auto* font = ReadObjectProp<TFont>(source, L"Font");
    auto* glyph = ReadObjectProp<TBitmap>(source, L"Glyph");
    // NumGlyphs is kept at least 1, so the glyph cell width below never divides by zero: a
    // 64-pixel glyph with NumGlyphs 4 gives 16-pixel cells, with NumGlyphs 0 one 64-pixel cell.
    const int numGlyphs = std::max<int>(1, static_cast<int>(ReadIntProp(source, L"NumGlyphs")));
    const bool flat = ReadEnumProp(source, L"Flat") == L"True";

    // The face is drawn at the origin: rect (10,5,60,30) gives r (0,0,50,25), and the final BitBlt
    // puts it back at (10,5).
    const RECT r = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
    HDC face = PrepareFace(r);
    TSelectObject selectedFont(face, font ? font->Handle() : nullptr);
    const auto& buttons = FSkinData->Elements().Buttons;
    // A flat button in frame 1 gets no frame, so only the prepared face shows.
    if (!(frame == 1 && flat))
        FFrame.Draw(face, r, buttons.FrameCount, frame, buttons, Geometry().Scale());
    const COLORREF fontColor = font ? ColorToRGB(font->Color()) : ColorToRGB(clBtnText);
    if (!glyph || glyph->Empty()) {
        SetTextColor(face, fontColor);
        DrawButtonCaption(face, r, DT_CENTER);
    } else {
        FText = CaptionLines(FText);
        TGlyphLayoutIn in;
        in.Client = {r.right, r.bottom};
        in.Glyph = {glyph->Width() / numGlyphs, glyph->Height()};
        in.Text = MeasureText(face, r, 0);
        in.Margin = static_cast<int>(ReadIntProp(source, L"Margin"));
        in.Spacing = static_cast<int>(ReadIntProp(source, L"Spacing"));
        in.Side = SideOf(ReadEnumProp(source, L"Layout"));
        // A Margin of -1 asks the layout for an automatic margin.
        in.AutoMargin = in.Margin == -1;
        in.SpeedButton = true;
        const TGlyphLayoutOut out = LayoutGlyph(in);
        DrawGlyph(face, out.Glyph, numGlyphs, glyphIndex, *glyph);
        SetTextColor(face, CaptionColor(frame, enabled, fontColor));
        SetBkMode(face, TRANSPARENT);
        RECT textRect = {out.Text.x, out.Text.y, out.Text.x + in.Text.cx, out.Text.y + in.Text.cy};
        DrawTextW(face, FText.c_str(), -1, &textRect, out.Flags);
    }
    // The font is selected back out of the face DC before it is copied to the target.
    selectedFont.Restore();
    BitBlt(dc, rect.left, rect.top, r.right, r.bottom, face, 0, 0, SRCCOPY);
}
