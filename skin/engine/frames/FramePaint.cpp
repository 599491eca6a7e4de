// TFormSkin: painting the skinned frame and cutting the window's shape from it.
//
// The frame is composed off screen, once per change (size, activation, caption, window
// state, skin), into a bitmap of the window's size: the side and bottom borders, then the
// title strip (top border, caption back, caption text, title-bar buttons) composed in its
// own bitmap and copied in. A paint copies the four frame strips from it to the window in
// four block copies, so repeated paints cost no drawing at all.
#include "skin/engine/frames/FormSkin.h"
#include "skin/engine/menus/MenuBarSkin.h"

#include "skin/ElementFrame.h"
#include "skin/SkinData.h"
#include "skin/engine/WindowText.h"
#include "framework/DeviceContext.h"
#include "framework/Form.h"
#include "framework/Handles.h"

#include <algorithm>

namespace {

enum TBorderIndex { biLeft = 1, biRight = 2, biTop = 3, biBottom = 4 };

const TDataSkinBorder& BorderOf(const TSkinElements& skin, int index)
{
    switch (index) {
    case biLeft: return skin.BorderLeft;
    case biRight: return skin.BorderRight;
    case biTop: return skin.BorderTop;
    default: return skin.BorderBottom;
    }
}

HDC DCOf(TBitmap& bitmap)
{
    return bitmap.Canvas()->Handle();
}

}  // namespace

std::wstring TFormSkin::CaptionText() const
{
    return L" " + ReadWindowText(FHandle) + L"  ";
}

void TFormSkin::PaintBorder(int index, HDC dc, const RECT& rect)
{
    if (!FSkin || rect.right < rect.left || rect.bottom < rect.top)
        return;
    const TDataSkinBorder& border = BorderOf(FSkin->Elements(), index);
    if (border.Image.Empty())
        return;
    const int frames = std::max(border.FrameCount, 1);
    const TFrameSpec frame{frames, FActive || frames == 1 ? 1 : 2, index == biTop || index == biBottom};
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const auto rendered =
        RenderElementFrame(width, height, FGeometry.PictureOf(border), border.Margins, border.Tile != 1, frame);
    if (!rendered->Empty())
        BitBlt(dc, rect.left, rect.top, width, height, DCOf(*rendered), 0, 0, SRCCOPY);
}

void TFormSkin::DrawCaptionText(HDC dc, const RECT& area)
{
    const TDataSkinTitle& title = FSkin->Elements().Title;
    const std::wstring text = CaptionText();
    const TSelectObject font(dc, FCaptionFont.get());
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    // The skin's own title colours when it gives them, else its colour table's.
    TSkinColor color = FActive ? title.ActiveTextColor : title.InactiveTextColor;
    if (color == kSkinNoColor)
        color = FActive ? FSkin->Elements().ColorTitleTextActive : FSkin->Elements().ColorTitleTextNoActive;
    const COLORREF oldColor = SetTextColor(dc, ColorToRGB(static_cast<TColor>(color)));
    UINT format = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
    if (FRightToLeftCaption)
        format |= DT_RIGHT;

    // Placement measures at the window's scale; the text back's caps in 100% units for the
    // picture, which scales them itself.
    const TSkinMargins shifts = FGeometry.TitleText();
    const int backLeft = FGeometry.TextBackLeft(), backRight = FGeometry.TextBackRight();
    const int gap = FGeometry.Px(5);
    RECT t = area;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &t, format | DT_CALCRECT | DT_NOCLIP);
    t.right += backLeft + backRight;
    const int textWidth = t.right - t.left, areaWidth = area.right - area.left;
    int shift = 0;
    switch (FRightToLeftCaption ? 2 : title.TextAlignment) {
    case 0: shift = shifts.Left; break;
    case 1: shift = (areaWidth - textWidth) / 2; break;
    case 2: shift = areaWidth - shifts.Right - textWidth; break;
    default: break;
    }
    const int down = ((area.bottom - area.top) - (t.bottom - t.top)) / 2 + shifts.Top / 2;
    OffsetRect(&t, shift, down);
    if (FOriginalStyle & WS_POPUP) {
        if (FRightButtonsLeft > gap && FRightButtonsLeft - gap < t.right)
            t.right = FRightButtonsLeft - gap;
    } else if (area.right - shifts.Right < t.right) {
        t.right = area.right - shifts.Right;
    }
    if (FBorderKind == bkDialog && title.TextAlignment == 0)
        t.left -= FGeometry.Px(16);
    FTitleTextRect = t;
    if (!title.Image.Empty())
        DrawHorizontalSlices(dc, {t.left, area.top, t.right, area.bottom}, FGeometry.PictureOf(title), true,
                             {2, FActive ? 1 : 2, true}, {title.TextBackLeft, 0, title.TextBackRight, 0});
    t.left += backLeft;
    t.right -= backRight;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &t, format);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

void TFormSkin::PaintTitle(HDC dc)
{
    const int width = FFrameCache.Width();
    TBitmap& titleStrip = FFrameCache.TitleStrip();
    titleStrip.SetSize(width, FFrame.Top);
    if (titleStrip.Empty())
        return;
    HDC title = DCOf(titleStrip);
    // The side borders' top parts, already composed, stay in the strip.
    BitBlt(title, 0, 0, width, FFrame.Top, dc, 0, 0, SRCCOPY);
    const RECT strip = {FFrame.Left, 0, width - FFrame.Right, FFrame.Top};
    PaintBorder(biTop, title, strip);
    DrawCaptionText(title, strip);
    LayoutTitleButtons();
    PaintTitleButtons(title);
    BitBlt(dc, 0, 0, width, FFrame.Top, title, 0, 0, SRCCOPY);
}

bool TFormSkin::ComposeFrame(int width, int height)
{
    const TFrameLook look{width, height, FActive, FWindowState, ReadWindowText(FHandle)};
    if (FFrameCache.Holds(look))
        return true;
    if (!FFrameCache.Prepare(width, height))
        return false;
    HDC dc = FFrameCache.FrameDC();
    PaintBorder(biLeft, dc, {0, 0, FFrame.Left, height});
    PaintBorder(biRight, dc, {width - FFrame.Right, 0, width, height});
    PaintBorder(biBottom, dc, {FFrame.Left, height - FFrame.Bottom, width - FFrame.Right, height});
    PaintTitle(dc);
    if (FMenuBar && FMenuHeight > 0)
        FMenuBar->PaintBar(dc, {FFrame.Left, FFrame.Top, width - FFrame.Right, FFrame.Top + FMenuHeight});
    FFrameCache.Composed(look);
    return true;
}

void TFormSkin::PaintFrame(HDC dc)
{
    if ((FState != lsReady && FState != lsRefreshing) || !FSkin || FSkin->Empty() || !FramePainted())
        return;
    try {
        RECT window{};
        GetWindowRect(FHandle, &window);
        const int width = window.right - window.left, height = window.bottom - window.top;
        if (width <= 0 || height <= 0 || !ComposeFrame(width, height))
            return;
        std::unique_ptr<TWindowDC> own;
        if (!dc) {
            own = std::make_unique<TWindowDC>(FHandle);
            dc = own->Handle();
        }
        if (!dc)
            return;
        HDC cache = FFrameCache.FrameDC();
        const int top = std::min(FFrame.Top + FMenuHeight, height);
        BitBlt(dc, 0, 0, width, top, cache, 0, 0, SRCCOPY);
        BitBlt(dc, 0, top, FFrame.Left, height - top, cache, 0, top, SRCCOPY);
        BitBlt(dc, width - FFrame.Right, top, FFrame.Right, height - top, cache, width - FFrame.Right, top, SRCCOPY);
        BitBlt(dc, FFrame.Left, height - FFrame.Bottom, width - FFrame.Left - FFrame.Right, FFrame.Bottom, cache,
               FFrame.Left, height - FFrame.Bottom, SRCCOPY);
        if (const int band = BorderBand()) {
            // The band between the frame and the client area, in the form's colour.
            RECT client{};
            GetClientRect(FHandle, &client);
            MapWindowPoints(FHandle, nullptr, reinterpret_cast<POINT*>(&client), 2);
            OffsetRect(&client, -window.left, -window.top);
            RECT outer = client;
            InflateRect(&outer, band, band);
            const TSavedDC saved(dc);
            ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
            const TGdiHandle<HBRUSH> brush(CreateSolidBrush(ColorToRGB(FForm->Color())));
            FillRect(dc, &outer, brush.get());
        }
        // Everything was just painted in its normal look; a button held down keeps its own.
        for (const auto& button : FTitleButtons)
            if (button.get() != FPress.Held())
                button->ShownNormal();
        if (FMenuBar)
            for (const auto& entry : FMenuBar->Items())
                entry->ShownNormal();
        FPress.FramePainted();
    } catch (...) {
        // A failed paint leaves the frame as it is until the next one; never an error box.
    }
}

void TFormSkin::BuildRegion()
{
    if (FState == lsDead || !FSkin || FSkin->Empty() || !FramePainted())
        return;
    RECT window{};
    GetWindowRect(FHandle, &window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    if (width <= 0 || height <= 0)
        return;
    // An MDI child's region is built again also at the same size: its siblings' maximizing
    // took it away meanwhile.
    FRegion.Build(FHandle, width, height, FSkin->Elements(), FFrame, FState == lsRefreshing || FMdiKind == mdChild,
                  [&]() -> const TBitmap* { return ComposeFrame(width, height) ? &FFrameCache.Frame() : nullptr; });
}

void TFormSkin::DropRegion()
{
    if (!FRegion.Has())
        return;
    FFrameCache.FreeTitleStrip();
    FRegion.Remove(FHandle, FMdiKind == mdChild);
}
