/*
 * Draws a caption as windowless text. With AutoSize on, any change of caption or font measures the
 * text and sets the bounds to fit it, and Paint draws it aligned within the client.
 */
#include "framework/controls/Label.h"

const TClassInfo& TLabel::StaticClass()
{
    static const TClassInfo info(L"TLabel", &TGraphicControl::StaticClass(), {
        StrProp(L"Caption", &TLabel::Caption, &TLabel::SetCaption),
        BoolProp(L"AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize),
        EnumProp(L"Alignment", &TLabel::Alignment, &TLabel::SetAlignment),
        BoolProp(L"Transparent", &TLabel::Transparent, &TLabel::SetTransparent),
    });
    return info;
}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner)
{
    SetBoundsFields(0, 0, 65, 13);
}

void TLabel::SetCaption(const std::wstring& caption)
{
    TGraphicControl::SetCaption(caption);
    // The base class stores the caption first, so AdjustSize measures the new text.
    AdjustSize();
}

void TLabel::FontChanged()
{
    // The size is adjusted before the base reacts to the font, so that reaction already sees the
    // new bounds.
    AdjustSize();
    TGraphicControl::FontChanged();
}

void TLabel::AdjustSize()
{
    if (!FAutoSize)
        return;
    // A canvas of its own, given the label's font, does the measuring; the label's canvas is not
    // used.
    TCanvas measure;
    measure.Font().Assign(*Font());
    // An empty caption is measured as one space, so the label keeps the height of a line instead
    // of collapsing to zero.
    SIZE size = measure.TextExtent(Caption().empty() ? std::wstring(L" ") : Caption());
    SetBounds(Left(), Top(), size.cx, size.cy);
}

void TLabel::Paint()
{
    RECT r = ClientRect();
    // An opaque label fills its client with the canvas brush before the text goes on top.
    if (!FTransparent)
        Canvas()->FillRect(r);
    Canvas()->Brush().SetStyle(bsClear);
    if (!Enabled())
        Canvas()->Font().SetColor(clGrayText);
    UINT align = FAlignment == taCenter ? DT_CENTER : FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT;
    // DT_NOPREFIX shows an ampersand as itself rather than underlining the next character.
    Canvas()->DrawText(Caption(), r, align | DT_SINGLELINE | DT_NOPREFIX);
}
