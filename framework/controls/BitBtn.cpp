/*
 * Turns the system push button into an owner-drawn one and paints it itself. CreateParams and the
 * BM_SETSTYLE case both force BS_OWNERDRAW, so drawing arrives as CN_DRAWITEM, and WndProc hands
 * that to DrawItem. DrawItem draws the push frame, with a one-pixel black border when the button
 * is default or focused, then the glyph and caption through DrawGlyphAndCaption, then the focus
 * rectangle. Each property setter stores its value and invalidates, so the next paint uses it.
 */
#include "framework/controls/BitBtn.h"

#include "framework/DeviceContext.h"
#include "framework/Handles.h"

#include <algorithm>

const TClassInfo& TBitBtn::StaticClass()
{
    static const TClassInfo info(L"TBitBtn", &TButton::StaticClass(), {
        ObjProp(L"Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph),
        IntProp(L"NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs),
        EnumProp(L"Layout", &TBitBtn::Layout, &TBitBtn::SetLayout),
        IntProp(L"Margin", &TBitBtn::Margin, &TBitBtn::SetMargin),
        IntProp(L"Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing),
    });
    return info;
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), FGlyph(std::make_unique<TBitmap>()) {}

TBitBtn::~TBitBtn() = default;

void TBitBtn::SetGlyph(TBitmap* glyph)
{
    // A null glyph empties the bitmap to 0×0 instead of dropping it, so FGlyph stays the button's
    // own non-null object for DrawItem.
    if (glyph)
        FGlyph->Assign(*glyph);
    else
        FGlyph->SetSize(0, 0);
    Invalidate();
}

void TBitBtn::SetNumGlyphs(int count)
{
    // Clamped to 1..4: 0 becomes 1, 7 becomes 4.
    FNumGlyphs = std::clamp(count, 1, 4);
    Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout layout)
{
    FLayout = layout;
    Invalidate();
}

void TBitBtn::SetMargin(int margin)
{
    FMargin = margin;
    Invalidate();
}

void TBitBtn::SetSpacing(int spacing)
{
    FSpacing = spacing;
    Invalidate();
}

void TBitBtn::CreateParams(TCreateParams& params)
{
    TButton::CreateParams(params);
    // The button type is one value in the BS_TYPEMASK bits, not a set of flags, so TButton's type
    // is cleared before BS_OWNERDRAW goes in.
    params.Style = (params.Style & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW;
}

void TBitBtn::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case BM_SETSTYLE:
        // Default on and off (TButton::SetDefault, the dialog manager) keeps the button
        // owner-drawn; the default look is drawn from the Default property.
        message.WParam = (message.WParam & ~static_cast<WPARAM>(BS_TYPEMASK)) | BS_OWNERDRAW;
        break;
    case CN_DRAWITEM:
        // Result TRUE and an early return, so TButton::WndProc never sees the draw message.
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam));
        message.Result = TRUE;
        return;
    default:
        break;
    }
    TButton::WndProc(message);
}

void TBitBtn::DrawItem(const DRAWITEMSTRUCT& draw)
{
    HDC dc = draw.hDC;
    TSavedDC saved(dc);
    RECT r = draw.rcItem;
    const bool pressed = (draw.itemState & ODS_SELECTED) != 0;
    const bool disabled = (draw.itemState & ODS_DISABLED) != 0;
    // The frame and everything after it are drawn one pixel inside this border.
    if (Default() || (draw.itemState & ODS_FOCUS)) {
        FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        InflateRect(&r, -1, -1);
    }
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    const TSelectObject font(dc, Font()->Handle());
    RECT client = r;
    if (pressed)
        OffsetRect(&client, 1, 1);
    // Picture 2 when disabled, 3 when pressed, otherwise 1; disabled wins over pressed. A pressed
    // button's content is also shifted one pixel right and down.
    DrawGlyphAndCaption(dc, client, {FGlyph.get(), FNumGlyphs, disabled ? 2 : pressed ? 3 : 1, FLayout, FMargin, FSpacing},
                        Caption(), disabled);
    if (draw.itemState & ODS_FOCUS) {
        RECT focus = r;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

void TBitBtn::ChangeScale(int toDpi, int fromDpi)
{
    // A negative Margin means centred, and 0 stays 0, so only a positive margin is rescaled;
    // Spacing always is.
    if (FMargin > 0)
        FMargin = Rescale(FMargin, toDpi, fromDpi);
    FSpacing = Rescale(FSpacing, toDpi, fromDpi);
    TButton::ChangeScale(toDpi, fromDpi);
}
