/*
 * Holds a font's description and makes its GDI font from it on first request. Size lives as a
 * pixel height plus, when given in points, the point size, so a new resolution can recompute it.
 * Setters that alter what the GDI font holds go through Changed, which drops the handle and fires
 * OnChange.
 */
#include "framework/Font.h"
#include "framework/DisplayScale.h"

const TClassInfo& TFont::StaticClass()
{
    static const TClassInfo info(L"TFont", &TPersistent::StaticClass(), {
        StrProp(L"Name", &TFont::Name, &TFont::SetName),
        IntProp(L"Size", &TFont::Size, &TFont::SetSize),
        IntProp(L"Height", &TFont::Height, &TFont::SetHeight),
        IntProp(L"Charset", &TFont::Charset, &TFont::SetCharset),
        IntProp(L"Color", &TFont::Color, &TFont::SetColor),
        SetProp(L"Style", &TFont::Style, &TFont::SetStyle),
    });
    return info;
}

// Starts at the system resolution, so 8 points become the height at that DPI.
TFont::TFont() : FPixelsPerInch(SystemDpi())
{
    SetSize(8);
}

void TFont::Assign(const TPersistent& source)
{
    // Copies FPoints too, so a font given in points stays point-based after a later resolution
    // change.
    if (auto* font = As<TFont>(&source)) {
        FName = font->FName;
        FHeight = font->FHeight;
        FPoints = font->FPoints;
        FPixelsPerInch = font->FPixelsPerInch;
        FCharset = font->FCharset;
        FColor = font->FColor;
        FStyle = font->FStyle;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

void TFont::Changed()
{
    // The next Handle() call builds a font from the new values.
    FHandle.reset();
    OnChange(this);
}

void TFont::SetName(const std::wstring& name)
{
    if (name != FName) {
        FName = name;
        Changed();
    }
}

int TFont::Size() const
{
    // With no point size, the height converts back, for example a height of -11 at 96 DPI gives 8.
    return FPoints > 0 ? FPoints : -MulDiv(FHeight, 72, FPixelsPerInch);
}

void TFont::SetSize(int points)
{
    // For example, 8 points at 96 DPI gives -MulDiv(8, 96, 72) = -11.
    const int height = -MulDiv(points, FPixelsPerInch, 72);
    // Zero or negative points are kept as 0, marking the size as a pixel height.
    FPoints = points > 0 ? points : 0;
    if (height != FHeight) {
        FHeight = height;
        Changed();
    }
}

void TFont::SetHeight(int height)
{
    // An explicit height drops any point size, so a resolution change rescales this height
    // instead.
    FPoints = 0;
    if (height != FHeight) {
        FHeight = height;
        Changed();
    }
}

void TFont::SetPixelsPerInch(int dpi)
{
    if (dpi <= 0 || dpi == FPixelsPerInch)
        return;
    // A point size is recomputed exactly at the new DPI; a pixel height is rescaled from the old
    // DPI.
    const int height = FPoints > 0 ? -MulDiv(FPoints, dpi, 72) : Rescale(FHeight, dpi, FPixelsPerInch);
    FPixelsPerInch = dpi;
    if (height != FHeight) {
        FHeight = height;
        Changed();
    }
}

void TFont::SetCharset(int charset)
{
    if (charset != FCharset) {
        FCharset = charset;
        Changed();
    }
}

void TFont::SetColor(TColor color)
{
    if (color != FColor) {
        FColor = color;
        OnChange(this);  // the colour is not part of the GDI font: the handle stays
    }
}

void TFont::SetStyle(TFontStyles style)
{
    if (!(style == FStyle)) {
        FStyle = style;
        Changed();
    }
}

HFONT TFont::Handle() const
{
    // The handle is rebuilt only after Changed has reset it.
    if (!FHandle) {
        LOGFONTW lf{};
        lf.lfHeight = FHeight;
        lf.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = FStyle.Contains(fsItalic);
        lf.lfUnderline = FStyle.Contains(fsUnderline);
        lf.lfStrikeOut = FStyle.Contains(fsStrikeOut);
        lf.lfCharSet = static_cast<BYTE>(FCharset);
        lf.lfQuality = DEFAULT_QUALITY;
        lstrcpynW(lf.lfFaceName, FName.c_str(), LF_FACESIZE);
        FHandle.reset(CreateFontIndirectW(&lf));
    }
    return FHandle.get();
}
