/*
 * Covers a framework status bar with the skin's picture: DrawSkin composes the panel frames, panel
 * texts and size grip in a cached 24-bit bitmap the size of the bar, copies it to the target DC,
 * then lets the bar's OnDrawPanel paint each panel over it. Panel rectangles are asked of the
 * bar's window with SB_GETRECT. AttachControl turns off the bar's own size grip and remembers
 * whether it was on; Detach turns it back on unless the window is gone. Skinned panel frames use
 * one element cache per panel, grown on demand and emptied on each skin change.
 */
#include "skin/engine/controls/SkinStatusBar.h"

#include "skin/SkinData.h"
#include "skin/engine/controls/ControlDrawing.h"
#include "framework/controls/StatusBar.h"
#include "framework/Handles.h"

#include <commctrl.h>

const TClassInfo& TSkinStatusBar::StaticClass()
{
    static const TClassInfo info(L"TSkinStatusBar", &TSkinControl::StaticClass());
    return info;
}

TSkinStatusBar::TSkinStatusBar(TComponent* owner) : TSkinControl(owner), FBitmap(std::make_unique<TCountedBitmap>())
{
    // Set once here; DrawSkin only resizes the bitmap.
    FBitmap->SetPixelFormat(pf24bit);
}

TCustomStatusBar* TSkinStatusBar::Bar() const
{
    return As<TCustomStatusBar>(FControl);
}

void TSkinStatusBar::AttachControl(TControlAttachment& attachment, TSkinData& skin, bool replaceColor)
{
    // A repeated attach returns before FHadSizeGrip is read again, so it keeps the grip state from
    // before the grip was turned off.
    if (FAttached)
        return;
    // The bar's own size grip goes; it comes back when the skin lets go.
    if (auto* bar = As<TCustomStatusBar>(Owner())) {
        FHadSizeGrip = bar->SizeGrip();
        bar->SetSizeGrip(false);
    }
    TSkinControl::AttachControl(attachment, skin, replaceColor);
}

void TSkinStatusBar::Detach()
{
    TSkinControl::Detach();
    // The grip is only given back to a bar that had it and whose window still exists.
    if (TCustomStatusBar* bar = Bar(); bar && FHadSizeGrip && FState != scWindowDestroyed)
        bar->SetSizeGrip(true);
}

RECT TSkinStatusBar::PanelTextRect(const RECT& r, SIZE text, UINT flag, int lift)
{
    // Worked example: r from top 0 to bottom 20 with text 14 high and lift 1 gives top (20-14)/2-1
    // = 2, so the text spans 2 to 16. Centred, r from 0 to 100 with text 40 wide gives left 30,
    // right 70; other flags keep the full width and let DrawTextW align the text.
    const int top = r.top + ((r.bottom - r.top) - text.cy) / 2 - lift;
    if (flag == DT_CENTER) {
        const int left = r.left + ((r.right - r.left) - text.cx) / 2;
        return {left, top, left + text.cx, top + text.cy};
    }
    return {r.left, top, r.right, top + text.cy};
}

void TSkinStatusBar::SkinChanged()
{
    // The caches are emptied so every panel frame is rebuilt from the new skin.
    FPanelFrames.clear();
    TSkinControl::SkinChanged();
}

void TSkinStatusBar::DrawPanelFrame(HDC dc, const RECT& r, int frame, bool skinFrames, size_t panel)
{
    // Inverted rectangles are skipped; an empty one still goes on.
    if (r.right < r.left || r.bottom < r.top)
        return;
    if (skinFrames) {
        // The cache list only grows, so a panel index always has its own cache; it shrinks only in
        // SkinChanged.
        if (FPanelFrames.size() <= panel)
            FPanelFrames.resize(panel + 1);
        // The status-bar edges picture holds 3 frames and frame selects one of them.
        FPanelFrames[panel].Draw(dc, r, 3, frame, *FSkinData->Elements().StatusBarEdges, Geometry().Scale(), false);
        return;
    }
    // Without skin pictures, frame 3 (a panel without bevel) gets no edge at all.
    if (frame == 3)
        return;
    const COLORREF shadow = ColorToRGB(clBtnShadow), light = ColorToRGB(clBtnHighlight);
    // Frame 1 (lowered) has the dark colour at top and left; any other frame is drawn raised.
    const COLORREF topLeft = frame == 1 ? shadow : light, bottomRight = frame == 1 ? light : shadow;
    TGdiHandle<HBRUSH> a(CreateSolidBrush(topLeft)), b(CreateSolidBrush(bottomRight));
    // The top and left lines stop one pixel short, so the bottom and right lines own the far
    // corners.
    const RECT top = {r.left, r.top, r.right - 1, r.top + 1}, left = {r.left, r.top, r.left + 1, r.bottom - 1};
    const RECT bottom = {r.left, r.bottom - 1, r.right, r.bottom}, right = {r.right - 1, r.top, r.right, r.bottom};
    FillRect(dc, &top, a.get());
    FillRect(dc, &left, a.get());
    FillRect(dc, &bottom, b.get());
    FillRect(dc, &right, b.get());
}

void TSkinStatusBar::DrawPanelText(HDC dc, const RECT& r, const std::wstring& text, UINT flag)
{
    const UINT flags = flag | DT_EXPANDTABS;
    SetBkMode(dc, TRANSPARENT);
    RECT m = r;
    // DT_CALCRECT only measures into m; the measured size places the text through PanelTextRect.
    DrawTextW(dc, text.c_str(), -1, &m, flags | DT_CALCRECT | DT_NOCLIP);
    RECT place = PanelTextRect(r, {m.right - m.left, m.bottom - m.top}, flag, Geometry().Px(1));
    DrawTextW(dc, text.c_str(), -1, &place, flags);
}

void TSkinStatusBar::DrawSkin(HDC dc, const RECT& rect)
{
    TCustomStatusBar* bar = Bar();
    if (!FSkinData || !bar)
        return;
    const auto& e = FSkinData->Elements();
    const RECT r = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
    // The bitmap is resized only when the bar's size has changed.
    if (FBitmap->Width() != r.right || FBitmap->Height() != r.bottom)
        FBitmap->SetSize(r.right, r.bottom);
    HDC face = FBitmap->Canvas()->Handle();
    FillFace(face, r);
    TFont font;
    font.Assign(*bar->Font());
    font.SetStyle({});
    if (e.StatusBarEdges)
        font.SetColor(static_cast<TColor>(e.StatusBarEdges->NormalColour2));
    // Declared after the font: selected out of the cached DC before the font is deleted,
    // also when drawing fails.
    TSelectObject selectedFont(face, font.Handle());
    SetTextColor(face, ColorToRGB(font.Color()));
    const bool skinFrames = HasPicture(e.StatusBarEdges.get());
    // Text insets, the panels' overlap and the grip's offset are 100% units.
    const TSkinGeometry geometry = Geometry();
    const int inset = geometry.Px(2), one = geometry.Px(1);
    TStatusPanels& panels = bar->Panels();
    // A simple bar, or one without panels, is drawn as one lowered frame over the whole bar
    // holding SimpleText; empty text is drawn as a single space.
    if (bar->SimplePanel() || panels.Count() == 0) {
        std::wstring text = ReadTextProp(bar, L"SimpleText");
        DrawPanelFrame(face, r, 1, skinFrames, 0);
        if (text.empty())
            text = L" ";
        DrawPanelText(face, {r.left + inset, r.top, r.right - inset, r.bottom}, text, DT_LEFT);
    } else {
        for (int i = 0; i < panels.Count(); ++i) {
            const TStatusPanel& panel = *panels[i];
            TAlignment alignment = panel.Alignment();
            // Right-to-left panels swap left and right alignment; centred ones stay centred.
            if (panel.BiDiMode() == bdRightToLeft && alignment != taCenter)
                alignment = alignment == taLeftJustify ? taRightJustify : taLeftJustify;
            static const int frames[] = {3, 1, 2};  // by bevel: none, lowered, raised
            RECT pr{};
            // A panel whose rectangle the window cannot give is skipped entirely.
            if (!SendMessageW(FHandle, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&pr)))
                continue;
            // Each panel reaches inset pixels further right, and the last panel is stretched to
            // the bar's right edge.
            pr.right += inset;
            if (i == panels.Count() - 1)
                pr.right = r.right;
            DrawPanelFrame(face, pr, frames[panel.Bevel()], skinFrames, static_cast<size_t>(i));
            // Owner-drawn panels keep their frame but get no text; OnDrawPanel paints them after
            // the copy.
            if (panel.Style() == psOwnerDraw)
                continue;
            const std::wstring text = panel.Text().empty() ? L" " : panel.Text();
            static const UINT flags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};  // by alignment
            DrawPanelText(face, {pr.left + inset, pr.top, pr.right - inset, pr.bottom}, text, flags[alignment]);
        }
    }
    // The skin's grip is drawn only while the window style still asks for a grip and the extra
    // images picture has frames; it sits in the bottom-right corner, one scaled pixel in from each
    // edge.
    if ((WindowStyle() & SBARS_SIZEGRIP) && HasPicture(e.ExtraImages.get()) && e.ExtraImages->FrameCount > 0) {
        const SIZE grip = geometry.StripFrame(e.ExtraImages->Image, e.ExtraImages->FrameCount);
        DrawStrip(face, {r.right - one - grip.cx, r.bottom - one - grip.cy, r.right - one, r.bottom - one},
                  e.ExtraImages->FrameCount, 5, geometry.PictureOf(*e.ExtraImages));
    }
    selectedFont.Restore();
    BitBlt(dc, rect.left, rect.top, r.right, r.bottom, face, 0, 0, SRCCOPY);
    if (bar->OnDrawPanel && panels.Count() > 0) {
        // The bar's canvas is lent the target DC for this scope, so OnDrawPanel paints over the
        // copied picture; each panel rectangle is shrunk by one pixel on every side.
        TCanvasDCScope lend(*bar->Canvas(), dc);
        for (int i = 0; i < panels.Count(); ++i) {
            RECT pr{};
            if (!SendMessageW(FHandle, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&pr)))
                continue;
            InflateRect(&pr, -1, -1);
            bar->OnDrawPanel(bar, panels[i], pr);
        }
    }
}
