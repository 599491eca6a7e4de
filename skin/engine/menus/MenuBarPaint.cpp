// TMenuBarSkin: painting the bar. The bar is composed once per frame composition (its
// background kept for the entries), and an entry whose look changes is drawn alone
// straight onto the window.
#include "skin/engine/menus/MenuBarSkin.h"

#include "skin/ElementFrame.h"
#include "skin/SkinData.h"
#include "skin/engine/SkinManager.h"
#include "skin/engine/frames/FormSkin.h"
#include "framework/DeviceContext.h"
#include "framework/Handles.h"
#include "framework/Menus.h"

#include <algorithm>

namespace {

// In 100% units: around an entry's caption; where the first entry starts without a bar
// picture, after the picture's left or right margin, and when the margin leaves no room.
constexpr int kCaptionPadding = 10;
constexpr int kPlainStart = 6, kAfterLeftMargin = 4, kAfterRightMargin = 8, kCrampedStart = 12;

HDC DCOf(const TBitmap& bitmap)
{
    return const_cast<TBitmap&>(bitmap).Canvas()->Handle();
}

// The caption centred in r both ways; a disabled one in the platform's button shadow.
void DrawCenteredCaption(HDC dc, const RECT& r, const std::wstring& text, bool enabled, COLORREF color)
{
    constexpr UINT format = DT_CENTER | DT_SINGLELINE | DT_EXPANDTABS;
    RECT t = r;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &t, format | DT_CALCRECT | DT_NOCLIP);
    OffsetRect(&t, ((r.right - r.left) - (t.right - t.left)) / 2 + (r.left - t.left),
               ((r.bottom - r.top) - (t.bottom - t.top)) / 2 + (r.top - t.top));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, enabled ? color : ColorToRGB(clBtnShadow));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &t, format);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

}  // namespace

void TMenuBtn::Paint()
{
    Bar.PaintEntry(*this);
}

void TMenuBarSkin::PaintBar(HDC dc, const RECT& r)
{
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0)
        return;
    FBarRect = r;
    FBackground->SetSize(width, height);
    HDC back = DCOf(*FBackground);
    const RECT all{0, 0, width, height};
    const auto& e = FSkin.Elements();
    // A right-to-left menu lays its entries out from the right edge inward.
    const bool rightToLeft = FFrameworkMenu && FFrameworkMenu->IsRightToLeft();
    const TSkinGeometry& geometry = FForm.Geometry();
    int start = geometry.Px(kPlainStart);
    if (!e.MenuBar || e.MenuBar->Image.Empty()) {
        const TGdiHandle<HBRUSH> brush(CreateSolidBrush(ColorToRGB(static_cast<TColor>(e.ColorMenubar))));
        FillRect(back, &all, brush.get());
    } else {
        // Two frames stacked: the active window's over the inactive one's.
        const TFrameSpec frame{2, FForm.Active() ? 1 : 2, true};
        const TScaledPicture picture = geometry.PictureOf(*e.MenuBar);
        if (e.MenuBar->Tile == 1)
            DrawElementFrame(back, all, picture, false, false, frame, e.MenuBar->Margins);
        else
            DrawHorizontalSlices(back, all, picture, false, frame, e.MenuBar->Margins);
        const TSkinMargins margins = geometry.MenuBarMargins();
        start = rightToLeft ? margins.Right + geometry.Px(kAfterRightMargin) : margins.Left + geometry.Px(kAfterLeftMargin);
        if (start > width)
            start = geometry.Px(kCrampedStart);
    }
    TBitmap composed(width, height);
    HDC c = DCOf(composed);
    BitBlt(c, 0, 0, width, height, back, 0, 0, SRCCOPY);
    const TSelectObject font(c, MenuFont().Handle());
    const COLORREF color = ColorToRGB(static_cast<TColor>(e.ColorMenuBarText));
    int x = rightToLeft ? width - start : start;
    for (const auto& entry : FItems) {
        if (!entry->Visible) {
            entry->Rect = {0, 0, 0, 0};
            continue;
        }
        SIZE size{};
        GetTextExtentPoint32W(c, entry->Caption.c_str(), static_cast<int>(entry->Caption.size()), &size);
        const int w = size.cx > 0 ? size.cx + geometry.Px(kCaptionPadding) : 0;
        const RECT cell = rightToLeft ? RECT{x - w, 0, x, height - 1} : RECT{x, 0, x + w, height - 1};
        DrawCenteredCaption(c, cell, entry->Caption, entry->Enabled, color);
        entry->Rect = cell;
        OffsetRect(&entry->Rect, r.left, r.top);
        x += rightToLeft ? -w : w;
    }
    // An MDI frame whose active child is maximized: the child's buttons at their places
    // (laid out with the title buttons, in window coordinates).
    if (FForm.ActiveChildMaximized())
        for (const auto& button : FForm.TitleButtons()) {
            const TDataSkinSysButton& e = button->Element;
            if (!button->Visible || e.Visibility != 100 || e.Image.Empty())
                continue;
            RECT at = button->Rect;
            OffsetRect(&at, -r.left, -r.top);
            DrawStripFrame(c, at, geometry.PictureOf(e), true, std::max(e.FrameCount, 1), 1);
        }
    BitBlt(dc, r.left, r.top, width, height, c, 0, 0, SRCCOPY);
    // The child's buttons are shown: its frame is the platform's now (the manager tells
    // every MDI child).
    if (FForm.ActiveChildMaximized() && !FForm.Manager().MdiChildMaximized())
        FForm.Manager().SetMdiChildMaximized(true);
}

void TMenuBarSkin::PaintEntry(const TMenuBtn& entry)
{
    if (!entry.Visible || IsRectEmpty(&entry.Rect) || FBackground->Empty())
        return;
    const TWindowDC dc(FHandle);
    if (!dc.Handle())
        return;
    const RECT& r = entry.Rect;
    BitBlt(dc.Handle(), r.left, FBarRect.top, r.right - r.left, FBarRect.bottom - FBarRect.top, DCOf(*FBackground),
           r.left - FBarRect.left, 0, SRCCOPY);
    if (entry.ButtonState() != nbsNormal) {
        const TGdiHandle<HBRUSH> brush(
            CreateSolidBrush(ColorToRGB(static_cast<TColor>(FSkin.Elements().ColorButtonHilight))));
        FrameRect(dc.Handle(), &r, brush.get());
    }
    const TSelectObject font(dc.Handle(), MenuFont().Handle());
    DrawCenteredCaption(dc.Handle(), r, entry.Caption, entry.Enabled,
                        ColorToRGB(static_cast<TColor>(FSkin.Elements().ColorMenuBarText)));
}
