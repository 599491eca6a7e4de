/*
 * Paints a skinned bitmap button. The skin's button frame is chosen from the enabled, mouse, focus
 * and default states, then a glyph is drawn from the Glyph bitmap strip or the image list, then
 * the caption is drawn. LayoutGlyph places the glyph and caption from their measured sizes. Every
 * property of the served object is read by name at each paint. The picture is composed on the face
 * DC and copied to the target in one block.
 */
#include "skin/engine/controls/SkinBitButton.h"

#include "skin/SkinData.h"
#include "skin/engine/WindowText.h"
#include "skin/engine/controls/ButtonFrames.h"
#include "skin/engine/controls/ControlDrawing.h"
#include "framework/Bitmap.h"
#include "framework/ImageList.h"
#include "framework/WinControl.h"
#include "framework/Handles.h"
#include "framework/Text.h"

#include <algorithm>

const TClassInfo& TSkinBitButton::StaticClass()
{
    static const TClassInfo info(L"TSkinBitButton", &TSkinButton::StaticClass());
    return info;
}

int TSkinBitButton::GlyphFrame(bool enabled, int mouseState, bool focused, bool defaultButton)
{
    return ButtonFrame(fkGlyph,
                       {.Enabled = enabled, .MouseState = mouseState, .Default = defaultButton, .Focused = focused});
}

TGlyphSide TSkinBitButton::SideOf(const std::wstring& layout)
{
    const std::wstring lower = LowerCase(layout);
    if (lower == L"blglyphright")
        return gsRight;
    if (lower == L"blglyphtop")
        return gsTop;
    if (lower == L"blglyphbottom")
        return gsBottom;
    return gsLeft;  // also for a missing or unknown layout, as the framework's default
}

void TSkinBitButton::DrawGlyph(HDC dc, POINT pos, int numGlyphs, int glyphIndex, const TBitmap& glyph)
{
    // The glyph strip holds numGlyphs equal cells side by side. For example, a 64-pixel strip with
    // 4 glyphs gives 16-pixel cells.
    numGlyphs = std::max(numGlyphs, 1);
    const int fw = glyph.Width() / numGlyphs, h = glyph.Height();
    if (fw <= 0 || h <= 0)
        return;
    // glyphIndex counts from 1 and picks a cell only in a four-cell strip; any other count always
    // shows the first cell. Index 3 of the 64-pixel strip starts at x = 16 × 2 = 32.
    const int k = numGlyphs == 4 ? glyphIndex : 1;
    TBitmap cell(fw, h, pf24bit);
    BitBlt(cell.Canvas()->Handle(), 0, 0, fw, h, const_cast<TBitmap&>(glyph).Canvas()->Handle(), fw * (k - 1), 0, SRCCOPY);
    // Index 2 is drawn grey: each 24-bit pixel's blue, green and red bytes are replaced by their
    // average.
    if (glyphIndex == 2) {
        for (int y = 0; y < h; ++y) {
            std::uint8_t* p = cell.ScanLine(y);
            for (int x = 0; x < fw; ++x, p += 3)
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>((p[0] + p[1] + p[2]) / 3);
        }
    }
    // The cell's bottom-left pixel gives the transparent colour; its bytes are in blue, green, red
    // order, hence the reversal into RGB.
    const std::uint8_t* corner = cell.ScanLine(h - 1);
    TransparentBlt(dc, pos.x, pos.y, fw, h, cell.Canvas()->Handle(), 0, 0, fw, h, RGB(corner[2], corner[1], corner[0]));
}

SIZE TSkinBitButton::MeasureText(HDC dc, const RECT& r, UINT flags) const
{
    // An empty caption measures as zero, so the layout leaves it no room.
    if (FText.empty())
        return {0, 0};
    RECT m = r;
    // With DT_CALCRECT the text is measured and not drawn, wrapped at the width of r when flags
    // holds DT_WORDBREAK.
    DrawTextW(dc, FText.c_str(), -1, &m, flags | DT_CALCRECT);
    return {m.right - m.left, m.bottom - m.top};
}

void TSkinBitButton::DrawSkin(HDC dc, const RECT& rect)
{
    // Without the skin's button picture nothing is painted.
    if (!HasButtonPicture())
        return;
    ReadWindowState();
    FText = ReadWindowText(FHandle);
    const TObject* source = Served();
    const bool isDefault = ReadEnumProp(source, L"Default") == L"True";
    const int frame = GlyphFrame(FEnabled, FPress.State(), FFocused, isDefault);
    const int glyphIndex = GlyphIndexOf(frame);
    const RECT r = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
    HDC face = PrepareFace(r);
    const auto& buttons = FSkinData->Elements().Buttons;
    FFrame.Draw(face, r, buttons.FrameCount, frame, buttons, Geometry().Scale());

    auto* font = ReadObjectProp<TFont>(source, L"Font");
    auto* glyph = ReadObjectProp<TBitmap>(source, L"Glyph");
    auto* images = ReadObjectProp<TImageList>(source, L"Images");
    // NumGlyphs is held at 1 or more, so the glyph width below never divides by zero.
    const int numGlyphs = std::max<int>(1, static_cast<int>(ReadIntProp(source, L"NumGlyphs")));
    // A missing ImageIndex or DisabledIndex property counts as -1: no image.
    const int imageIndex = FindProp(source, L"ImageIndex") ? static_cast<int>(ReadIntProp(source, L"ImageIndex")) : -1;
    const int disabledIndex = FindProp(source, L"DisabledIndex") ? static_cast<int>(ReadIntProp(source, L"DisabledIndex")) : -1;
    const bool hasGlyph = glyph && !glyph->Empty();
    SIZE glyphSize{0, 0};
    if (hasGlyph)
        glyphSize = {glyph->Width() / numGlyphs, glyph->Height()};
    else if (images && imageIndex != -1)
        glyphSize = {images->Width(), images->Height()};

    TSelectObject selectedFont(face, font ? font->Handle() : nullptr);
    UINT flags = DT_WORDBREAK;
    // The caption is measured only after CaptionLines has reworked it, so measuring and drawing
    // use the same text.
    FText = CaptionLines(FText);
    const SIZE textSize = MeasureText(face, r, flags);
    TGlyphLayoutIn in;
    in.Client = {r.right, r.bottom};
    in.Glyph = glyphSize;
    in.Text = textSize;
    in.Margin = static_cast<int>(ReadIntProp(source, L"Margin"));
    in.Spacing = static_cast<int>(ReadIntProp(source, L"Spacing"));
    in.Side = SideOf(ReadEnumProp(source, L"Layout"));
    // The margin is automatic when Margin is -1 or the caption is centred.
    in.AutoMargin = in.Margin == -1 || SameText(ReadEnumProp(source, L"Alignment"), L"tacenter");
    const TGlyphLayoutOut out = LayoutGlyph(in);
    flags |= out.Flags;

    if (hasGlyph) {
        DrawGlyph(face, out.Glyph, numGlyphs, glyphIndex, *glyph);
    } else if (images) {
        TCanvas canvas(face);
        // A disabled button uses DisabledIndex when set, else the normal image, which the image
        // list then draws in its disabled form.
        const int index = FEnabled ? imageIndex : (disabledIndex != -1 ? disabledIndex : imageIndex);
        if (index != -1)
            images->Draw(canvas, out.Glyph.x, out.Glyph.y, index, FEnabled);
    }
    RECT textRect = {out.Text.x, out.Text.y, out.Text.x + textSize.cx, out.Text.y + textSize.cy};
    SetBkMode(face, TRANSPARENT);
    SetTextColor(face, CaptionColor(frame, FEnabled, font ? ColorToRGB(font->Color()) : ColorToRGB(clBtnText)));
    DrawTextW(face, FText.c_str(), -1, &textRect, flags);
    // The font is deselected before the face is copied out.
    selectedFont.Restore();
    BitBlt(dc, rect.left, rect.top, r.right, r.bottom, face, 0, 0, SRCCOPY);
}
