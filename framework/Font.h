// TFont: a text font — Name, Size in points (or Height in pixels, negative for the
// character height), Charset, Color and Style — and its GDI handle, made when first asked
// for. OnChange fires after every change (controls repaint and pass it to their children).
// Points become pixels at the font's PixelsPerInch: a control's font is at its form's
// resolution (100% while the form is designed, then the window's), any other font at the
// screen's. A font given in points keeps its point size when its resolution changes; one
// given in pixels is rescaled.
#pragma once
#include "framework/Color.h"
#include "framework/Event.h"
#include "framework/Handles.h"
#include "framework/Persistent.h"
#include "framework/Properties.h"

#include <string>

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
KIVORA_ENUM_NAMES(TFontStyle, L"fsBold", L"fsItalic", L"fsUnderline", L"fsStrikeOut")
using TFontStyles = TSet<TFontStyle>;

class TFont : public TPersistent {
    KIVORA_CLASS(TFont, TPersistent)
public:
    TFont();
    void Assign(const TPersistent& source) override;

    const std::wstring& Name() const { return FName; }
    void SetName(const std::wstring& name);
    int Size() const;          // points
    void SetSize(int points);
    int Height() const { return FHeight; } // pixels; negative: character height
    void SetHeight(int height);
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int dpi);
    int Charset() const { return FCharset; }
    void SetCharset(int charset);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);

    HFONT Handle() const;
    TNotifyEvent OnChange;

private:
    void Changed();
    std::wstring FName = L"MS Sans Serif";
    int FHeight = -11; // 8 points at 96 dots per inch
    int FPoints = 0;   // the size asked for in points; 0 when given as a pixel height
    int FPixelsPerInch;
    int FCharset = DEFAULT_CHARSET;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
    mutable TGdiHandle<HFONT> FHandle;
};
