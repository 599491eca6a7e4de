/*
 * Draws a tab control's tab row and page border from the skin's tab element. PrepareBitmaps copies
 * the tab and border pictures, and their double-size twins, into 24-bit bitmaps turned for the tab
 * side; it runs on attach and on each skin change, before DrawSkin uses them. DrawSkin composes
 * the row in FWorkBitmap as if the tabs were on top, mapping each tab rectangle into that space
 * and drawing its frame, icon and caption, then turns the row back and copies it into the strip
 * beside the page, leaving out a visible scroll-arrow window. FindSpin skins that up-down child
 * once.
 */
#include "skin/engine/controls/SkinTab.h"

#include "skin/BitmapTransforms.h"
#include "skin/ElementFrame.h"
#include "skin/SkinData.h"
#include "skin/SkinText.h"
#include "skin/engine/GdiTally.h"
#include "skin/engine/controls/ControlAttachment.h"
#include "skin/engine/controls/SkinUpDown.h"
#include "framework/Handles.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// Captions are read into 80 characters: at most 79 are shown.
constexpr int kCaptionBuffer = 80;
const TSkinMargins kBorderMargins{4, 5, 4, 4};

// The copy takes the source's size; const_cast is needed because Canvas is called on a non-const
// bitmap.
void CopyAs24Bits(TBitmap& target, const TBitmap& source)
{
    target.SetPixelFormat(pf24bit);
    target.SetSize(source.Width(), source.Height());
    BitBlt(target.Canvas()->Handle(), 0, 0, source.Width(), source.Height(),
           const_cast<TBitmap&>(source).Canvas()->Handle(), 0, 0, SRCCOPY);
}

}  // namespace

const TClassInfo& TSkinTab::StaticClass()
{
    static const TClassInfo info(L"TSkinTab", &TSkinControl::StaticClass());
    return info;
}

TSkinTab::TSkinTab(TComponent* owner)
    : TSkinControl(owner), FTabBitmap(std::make_unique<TCountedBitmap>()),
      FBorderBitmap(std::make_unique<TCountedBitmap>()), FWorkBitmap(std::make_unique<TCountedBitmap>()),
      FTabTwin(std::make_unique<TCountedBitmap>()), FBorderTwin(std::make_unique<TCountedBitmap>())
{
    FWorkBitmap->SetPixelFormat(pf24bit);
}

TSkinTab::~TSkinTab() = default;

// TCS_BOTTOM with TCS_VERTICAL means right, TCS_VERTICAL alone left, TCS_BOTTOM alone bottom,
// neither top.
TTabSide TSkinTab::SideOf(LONG_PTR style)
{
    const bool bottom = (style & TCS_BOTTOM) != 0, vertical = (style & TCS_VERTICAL) != 0;
    if (bottom && vertical)
        return tsRight;
    if (bottom)
        return tsBottom;
    return vertical ? tsLeft : tsTop;
}

void TSkinTab::AttachWindow(HWND handle, TSkinData& skin, TControlAttachment& attachment)
{
    TSkinControl::AttachWindow(handle, skin, attachment);
    ReadWindowState();
    // PrepareBitmaps reads the tab side from the window style, so it follows the base attach that
    // sets the handle.
    PrepareBitmaps();
    FindSpin();
}

void TSkinTab::SkinChanged()
{
    PrepareBitmaps();
    TSkinControl::SkinChanged();
}

void TSkinTab::PrepareBitmaps()
{
    // The side is updated even when there is no skin, so DrawSkin's mapping matches the current
    // style.
    FOrientation = SideOf(WindowStyle());
    if (!FSkinData)
        return;
    const TDataSkinBorder* tabs = FSkinData->Elements().Tabs.get();
    // Both main pictures are needed; a missing twin only leaves the twin bitmaps empty.
    if (!tabs || tabs->Image.Empty() || tabs->Image2.Empty())
        return;
    // The pictures and their twins, turned for the side the tabs are on.
    const auto turn = [this](TBitmap& tab, const TBitmap& tabSource, TBitmap& border, const TBitmap& borderSource) {
        if (tabSource.Empty() || borderSource.Empty()) {
            tab.SetSize(0, 0);
            border.SetSize(0, 0);
            return;
        }
        CopyAs24Bits(tab, tabSource);
        CopyAs24Bits(border, borderSource);
        // Bottom tabs flip both pictures; left and right tabs turn only the border, because the
        // tab row is composed as for top tabs and turned as a whole in DrawSkin.
        switch (FOrientation) {
        case tsBottom:
            FlipBitmap(tab);
            FlipBitmap(border);
            break;
        case tsLeft: RotateBitmapLeft(border); break;
        case tsRight: RotateBitmapRight(border); break;
        case tsTop: break;
        }
    };
    turn(*FTabBitmap, tabs->Image, *FBorderBitmap, tabs->Image2);
    turn(*FTabTwin, tabs->Image2x, *FBorderTwin, tabs->Image2At2x);
}

HWND TSkinTab::FindSpin()
{
    const HWND spin = FindWindowExW(FHandle, nullptr, UPDOWN_CLASSW, nullptr);
    if (!spin)
        return nullptr;
    // An up-down already known to the attachment is not skinned again, so calling this on every
    // paint creates at most one TSkinUpDown per window.
    if (FAttachment && FSkinData && !FAttachment->Find(spin)) {
        auto* object = new TSkinUpDown(Owner());
        object->AttachWindow(spin, *FSkinData, *FAttachment);
    }
    // A hidden up-down counts as none, so DrawSkin copies the whole strip.
    return (GetWindowLongPtrW(spin, GWL_STYLE) & WS_VISIBLE) ? spin : nullptr;
}

void TSkinTab::BlitAroundSpin(HDC dc, HWND spin, const RECT& s)
{
    RECT window{}, sr{};
    GetWindowRect(FHandle, &window);
    GetWindowRect(spin, &sr);
    // The up-down's screen rectangle becomes an offset from the tab window's top-left corner.
    OffsetRect(&sr, -window.left, -window.top);
    // The caller's clipping is put back afterwards.
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, sr.left, sr.top, sr.right, sr.bottom);
    BitBlt(dc, s.left, s.top, FWorkBitmap->Width(), FWorkBitmap->Height(), FWorkBitmap->Canvas()->Handle(), 0, 0,
           SRCCOPY);
    RestoreDC(dc, saved);
}

void DrawIconText(HDC dc, const RECT& r, HIMAGELIST images, int index, const std::wstring& text, int alignment,
                  bool enabled, int gap)
{
    int cx = 0, cy = 0;
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (index != -1 && images) {
        ImageList_GetIconSize(images, &cx, &cy);
        // An icon at least as wide as the rectangle is dropped and the caption uses the whole
        // width.
        if (width <= cx)
            cx = cy = 0;
    }
    const bool icon = cx > 0;
    const UINT flags = DT_SINGLELINE | DT_EXPANDTABS | DT_END_ELLIPSIS;
    int tw = 0, th = 0;
    if (!text.empty()) {
        RECT m = r;
        DrawSkinText(dc, text, m, flags | DT_CALCRECT | DT_NOCLIP);
        tw = m.right - m.left;
        th = m.bottom - m.top;
    }
    // Worked example with width 100, icon 16, caption 40 and gap 2: centred gives dx (100-16-40)/2
    // = 22, right gives 100-16-40-2 = 42; any dx below the gap, as for an overlong caption,
    // becomes the gap.
    int dx = gap;
    if (alignment == 1)
        dx = (width - cx - tw) / 2;
    else if (alignment == 2)
        dx = width - cx - tw - gap;
    dx = std::max(dx, gap);
    if (icon)
        ImageList_Draw(images, index, dc, r.left + dx, r.top + (height - cy) / 2, ILD_TRANSPARENT);
    if (text.empty())
        return;
    // The caption starts after the icon plus half the gap rounded up, 1 pixel for gap 2, and is
    // clipped horizontally to r, where DT_END_ELLIPSIS shortens it.
    RECT t{r.left + dx + cx + (gap + 1) / 2, r.top + (height - th) / 2, 0, 0};
    t.right = t.left + tw;
    t.bottom = t.top + th;
    t.left = std::max(t.left, r.left);
    t.right = std::min(t.right, r.right);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    // Disabled captions use the button-shadow colour, and the previous text colour is put back
    // afterwards.
    const COLORREF oldColor = enabled ? GetTextColor(dc) : SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
    DrawSkinText(dc, text, t, flags);
    if (!enabled)
        SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

void TSkinTab::DrawSkin(HDC dc, const RECT& r)
{
    if (!FSkinData)
        return;
    const TDataSkinBorder* tabs = FSkinData->Elements().Tabs.get();
    if (!tabs || tabs->Image.Empty() || FTabBitmap->Empty())
        return;
    // The border lies 4 units around the page, the strip's pictures one unit into it.
    const TSkinGeometry geometry = Geometry();
    const int one = geometry.Px(1);
    RECT d = r;
    // TCM_ADJUSTRECT with FALSE gives the page area; inflated by 4 scaled units it becomes the
    // border rectangle d.
    SendMessageW(FHandle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&d));
    InflateRect(&d, geometry.Px(4), geometry.Px(4));
    const int count = static_cast<int>(SendMessageW(FHandle, TCM_GETITEMCOUNT, 0, 0));
    const int focus = static_cast<int>(SendMessageW(FHandle, TCM_GETCURFOCUS, 0, 0));
    const auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(FHandle, TCM_GETIMAGELIST, 0, 0));
    RECT s = r;
    switch (FOrientation) {
    // The strip s is the part of r beyond the border on the tab side, and d moves one unit toward
    // the page.
    case tsTop: d.top += one; s.bottom = d.top; break;
    case tsBottom: d.bottom -= one; s.top = d.bottom; break;
    case tsLeft: d.left += one; s.right = d.left; break;
    case tsRight: d.right -= one; s.left = d.right; break;
    }
    const int sw = s.right - s.left, sh = s.bottom - s.top;
    if (sw <= 0 || sh <= 0)
        return;
    const bool sideways = FOrientation == tsLeft || FOrientation == tsRight;
    // Side tabs swap width and height so the row is composed lying flat: a strip 30 wide and 200
    // high on the left becomes a 200 by 30 bitmap.
    const int w = sideways ? sh : sw, h = sideways ? sw : sh;
    FWorkBitmap->SetPixelFormat(pf24bit);
    FWorkBitmap->SetSize(w, h);
    HDC work = FWorkBitmap->Canvas()->Handle();
    FillParentColor(work, {0, 0, w, h});
    const auto font = reinterpret_cast<HFONT>(SendMessageW(FHandle, WM_GETFONT, 0, 0));
    TSelectObject selectedFont(work, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    const int frames = tabs->FrameCount > 0 ? tabs->FrameCount : 5;
    for (int i = 0; i < count; ++i) {
        wchar_t caption[kCaptionBuffer] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_STATE;
        item.pszText = caption;
        item.cchTextMax = kCaptionBuffer;
        item.iImage = -1;
        SendMessageW(FHandle, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        // The last character is forced to a terminator, so the caption is never read past the
        // buffer.
        caption[kCaptionBuffer - 1] = L'\0';
        RECT tr{};
        if (!SendMessageW(FHandle, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tr)))
            continue;
        // Tab rectangles are mapped into the flat row: with w 200, a left tab (2,10,30,60) becomes
        // (140,2,190,30); bottom tabs move up by d.bottom plus one so the row starts at zero.
        switch (FOrientation) {
        case tsTop: OffsetRect(&tr, 0, one); break;
        case tsBottom: OffsetRect(&tr, 0, -(d.bottom + one)); break;
        case tsLeft: tr = {w - tr.bottom, tr.left, w - tr.top, tr.right}; break;
        case tsRight: tr = {tr.top - one, r.right - tr.right, tr.bottom - one, r.right - tr.left}; break;
        }
        // The tab at the focus index gets frame 2 and the mouse-over caption colour; every other
        // tab gets frame 1 and the normal colour.
        const int state = i == focus ? 2 : 1;
        DrawElementFrame(work, tr, geometry.Picture(*FTabBitmap, *FTabTwin), tabs->Tile == 1, tabs->Trans == 1, {frames, state, false},
                         tabs->Margins);
        const TSkinColor color = state == 1 ? tabs->NormalColour2 : tabs->MouseOverColour2;
        SetTextColor(work, ColorToRGB(static_cast<TColor>(color)));
        DrawIconText(work, tr, images, item.iImage, caption, 1, FEnabled, geometry.Px(2));
    }
    selectedFont.Restore();
    // Side rows are turned back to their real orientation before the copy.
    if (FOrientation == tsRight)
        RotateBitmapRight(*FWorkBitmap);
    else if (FOrientation == tsLeft)
        RotateBitmapLeft(*FWorkBitmap);
    if (const HWND spin = FindSpin())
        BlitAroundSpin(dc, spin, s);
    else
        BitBlt(dc, s.left, s.top, FWorkBitmap->Width(), FWorkBitmap->Height(), FWorkBitmap->Canvas()->Handle(), 0, 0,
               SRCCOPY);
    // The border is drawn straight onto dc around the page, only when the border picture and its
    // turned copy exist.
    if (!tabs->Image2.Empty() && !FBorderBitmap->Empty())
        DrawElementEdges(dc, d, geometry.Picture(*FBorderBitmap, *FBorderTwin), {1, 1, false}, kBorderMargins);
}
