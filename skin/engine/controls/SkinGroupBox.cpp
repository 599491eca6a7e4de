/*
 * Paints a group box from the skin. The caption comes from the window text, or from the framework
 * control's Caption property when that text is empty, and is measured in the control's font. Half
 * the height of a "0" in that font sets where the frame's top line runs, so the line passes
 * through the caption's middle. The native frame is first covered with face-coloured rings, then
 * the skin's rounded shadow line is drawn, then the caption.
 */
#include "skin/engine/controls/SkinGroupBox.h"

#include "skin/SkinData.h"
#include "skin/engine/WindowText.h"
#include "framework/Handles.h"
#include "framework/Properties.h"
#include "framework/WinControl.h"

const TClassInfo& TSkinGroupBox::StaticClass()
{
    static const TClassInfo info(L"TSkinGroupBox", &TSkinControl::StaticClass());
    return info;
}

// Height of text in whatever font is selected into dc; DrawSkin selects the control's font first.
int TSkinGroupBox::CharHeight(HDC dc, const std::wstring& text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cy;
}

void TSkinGroupBox::DrawSkin(HDC dc, const RECT& r)
{
    if (!FSkinData)
        return;
    const auto& e = FSkinData->Elements();
    FText = ReadWindowText(FHandle);
    if (FText.empty() && FControl)
        FText = ReadTextProp(FControl, L"Caption");
    // A framework control gives its Font; a raw window is asked with WM_GETFONT.
    const HFONT font = FControl ? FControl->Font()->Handle()
                                : reinterpret_cast<HFONT>(SendMessageW(FHandle, WM_GETFONT, 0, 0));
    const TSelectObject selectedFont(dc, font);
    const int th = CharHeight(dc, L"0");
    // Lines, the corners' roundness and the caption's inset are 100% units.
    const TSkinGeometry geometry = Geometry();
    const int one = geometry.Px(1);
    // The control's own frame goes under the face colour.
    RECT a{0, th / 2 - one, r.right, r.bottom};
    // The skin's face brush when it has one; otherwise one made from FaceColor, freed with ownFace
    // when DrawSkin returns.
    HBRUSH face = FSkinData->ButtonFaceBrush();
    TGdiHandle<HBRUSH> ownFace;
    if (!face) {
        ownFace.reset(CreateSolidBrush(ColorToRGB(FaceColor())));
        face = ownFace.get();
    }
    // Rings shrink one pixel a side per pass; if Px(1) is 2, four rings of face colour cover the
    // native frame.
    for (int ring = 0; ring < 2 * one; ++ring) {
        FrameRect(dc, &a, face);
        InflateRect(&a, -1, -1);
    }
    TGdiHandle<HPEN> pen(CreatePen(PS_SOLID, 1, ColorToRGB(static_cast<TColor>(e.ColorButtonShadow))));
    {
        const TSelectObject brush(dc, GetStockObject(NULL_BRUSH));
        const TSelectObject selectedPen(dc, pen.get());
        // A line one unit thick as rings of one pixel (a wide pen is slow to draw).
        const int round = geometry.Px(5);
        // Each pass insets the rounded rectangle by one pixel, so the shadow line is Px(1) pixels
        // thick.
        for (int i = 0; i < one; ++i)
            RoundRect(dc, one + i, th / 2 - one + i, r.right - one - i, r.bottom - one - i, round, round);
    }
    // The caption's background is the face colour, so where text is drawn opaque it hides the
    // frame line; the old colour is restored after.
    const COLORREF oldBack = SetBkColor(dc, ColorToRGB(FaceColor()));
    RECT text{r.left + geometry.Px(9), r.top, r.right, r.bottom};
    if (!FText.empty())
        DrawTextW(dc, FText.c_str(), static_cast<int>(FText.size()), &text, DT_EXPANDTABS);
    SetBkColor(dc, oldBack);
}
