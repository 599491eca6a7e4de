/*
 * Paints the skin's owner-drawn menu items. Each item is drawn off-screen into one shared bitmap
 * (Compose) and then copied onto the target canvas in one BitBlt. When the skin has a menu-item
 * picture, the item gets a frame cut from that picture's five-frame strip, and rendered frames are
 * cached by size; without a picture, the item is a flat fill in the skin's colours. The glyph or
 * check mark, the caption and the shortcut are drawn on top, mirrored for right-to-left menus.
 * MakeRawItem turns a native menu item into a framework item so the same painter can draw it.
 */
#include "skin/engine/menus/MenuItemPaint.h"

#include "skin/ElementFrame.h"
#include "skin/SkinData.h"
#include "framework/Bitmap.h"
#include "framework/DeviceContext.h"
#include "framework/Handles.h"
#include "framework/ImageList.h"
#include "framework/Menus.h"

#include <algorithm>

namespace {

// The menu-item picture is a horizontal strip of this many equal frames, numbered from 1; frame n
// starts at x = (n - 1) * width / 5.
constexpr int kMenuItemFrames = 5;
enum TMenuItemFrame { mfNormal = 1, mfSeparator = 2, mfSelected = 4 };
// DT_CALCRECT makes DrawText only measure: the rectangle is resized to the text and nothing is
// drawn.
constexpr UINT kMeasureFlags = DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT | DT_NOCLIP;
constexpr UINT kDrawFlags = DT_SINGLELINE | DT_EXPANDTABS;
constexpr int kCheckMarkBitmap = 32760;  // OBM_CHECK
// Spacing of an item in 100% units: the glyph's size without images, the width added to
// the framework's measure (with and without images), the gaps around the glyph, caption
// and shortcut, and where a separator's line runs.
constexpr int kGlyphSize = 16;
// These values are added to MenuItemMargins().Left after Px scales them.
constexpr int kPopupExtraWithImages = 12, kMenuExtraWithImages = 10, kExtraWithoutImages = 35;
constexpr int kEdgeGap = 1, kTextGap = 3, kShortcutGap = 11, kSeparatorLineTop = 4;

// Canvas() is reached through a const_cast; the callers use the returned DC only as a source for
// GetPixel, BitBlt and StretchBlt.
HDC DCOf(const TBitmap& bitmap)
{
    return const_cast<TBitmap&>(bitmap).Canvas()->Handle();
}

TColor Color(TSkinColor color)
{
    return static_cast<TColor>(color);
}

// This test chooses between the framed path and the plain path: it needs a MenuItem element with a
// non-empty image.
bool HasPicture(const TSkinData& skin)
{
    const auto& element = skin.Elements().MenuItem;
    return element && !element->Image.Empty();
}

// Returns null when the item has no parent menu or the menu has no image list; the glyph column
// then falls back to kGlyphSize.
TImageList* ImagesOf(const TMenuItem& item)
{
    const TMenu* menu = item.GetParentMenu();
    return menu ? menu->Images() : nullptr;
}

// A monochrome check mark (black on white) of the platform, or drawn by it when its bitmap
// is not there; a radio item's bullet is always drawn by it.
HBITMAP CheckMarkBitmap(int size, bool radio)
{
    if (!radio)
        if (HBITMAP mark = LoadBitmapW(nullptr, MAKEINTRESOURCEW(kCheckMarkBitmap)))
            return mark;
    // A 1-bit bitmap owned by the caller. DrawFrameControl draws the mark black on white, which is
    // the form DrawCheckMark's two passes need.
    HBITMAP mark = CreateBitmap(size, size, 1, 1, nullptr);
    TMemoryDC dc(CreateCompatibleDC(nullptr));
    const TSelectObject select(dc.get(), mark);
    RECT r{0, 0, size, size};
    DrawFrameControl(dc.get(), &r, DFC_MENU, radio ? DFCS_MENUBULLET : DFCS_MENUCHECK);
    return mark;
}

// The framework's checked-glyph look: button face and button highlight pixels alternating.
TGdiHandle<HBRUSH> CheckedGlyphBrush()
{
    // An 8x8 checkerboard: (0,0) is face, (1,0) is highlight, (1,1) is face again.
    TBitmap pattern(8, 8);
    const COLORREF face = ColorToRGB(clBtnFace), light = ColorToRGB(clBtnHighlight);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            SetPixel(pattern.Canvas()->Handle(), x, y, (x + y) % 2 ? light : face);
    return TGdiHandle<HBRUSH>(CreatePatternBrush(pattern.Handle()));
}

}  // namespace

// At 100% with a left margin of 4, this gives 4 + 12 = 16 with images and 4 + 35 = 39 without.
int TMenuItemPainter::PopupItemExtraWidth(bool hasImages) const
{
    return FGeometry.MenuItemMargins().Left + FGeometry.Px(hasImages ? kPopupExtraWithImages : kExtraWithoutImages);
}

int TMenuItemPainter::MenuItemExtraWidth(bool hasImages) const
{
    return FGeometry.MenuItemMargins().Left + FGeometry.Px(hasImages ? kMenuExtraWithImages : kExtraWithoutImages);
}

TMenuItemPainter::TMenuItemPainter(const TSkinData& skin, TDisplayScale scale)
    : FSkin(skin), FGeometry(skin.Elements(), scale), FComposed(std::make_unique<TCountedBitmap>())
{
    FCanvas.Font().Assign(MenuFont());
}

TMenuItemPainter::~TMenuItemPainter() = default;

// The shared bitmap only grows: a 200x20 item followed by a 150x30 one leaves it at 200x30, and
// draw always paints from the origin. Brush and font style are reset before each draw because
// DrawItemText leaves the brush clear. An empty rect draws nothing.
void TMenuItemPainter::Compose(TCanvas& canvas, const RECT& rect,
                               const std::function<void(TCanvas&, const RECT&)>& draw) const
{
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return;
    if (FComposed->Width() < width || FComposed->Height() < height)
        FComposed->SetSize(std::max(width, FComposed->Width()), std::max(height, FComposed->Height()));
    const HDC dc = FComposed->Canvas()->Handle();
    const TCanvasDCScope lent(FCanvas, dc);
    FCanvas.Brush().SetStyle(bsSolid);
    FCanvas.Font().SetStyle({});
    draw(FCanvas, RECT{0, 0, width, height});
    BitBlt(canvas.Handle(), rect.left, rect.top, width, height, dc, 0, 0, SRCCOPY);
}

// FTransparentFrames memoises each frame: 0 means unknown, 1 means fully transparent, 2 means not.
// A frame is transparent only when the element's Trans is set and every pixel of its column in the
// unscaled image equals the transparent colour. Because .at is used, a frame number past the array
// throws.
bool TMenuItemPainter::FrameIsTransparent(int frame) const
{
    const auto& element = *FSkin.Elements().MenuItem;
    int& known = FTransparentFrames.at(static_cast<std::size_t>(frame));
    if (known == 0) {
        const TBitmap& picture = element.Image;
        const int frameWidth = picture.Width() / kMenuItemFrames;
        bool clear = element.Trans != 0 && frameWidth > 0;
        for (int y = 0; clear && y < picture.Height(); ++y)
            for (int x = (frame - 1) * frameWidth; clear && x < frame * frameWidth; ++x)
                clear = GetPixel(DCOf(picture), x, y) == (kSkinTransparentColor & 0xFFFFFF);
        known = clear ? 1 : 2;
    }
    return known == 1;
}

// A fully transparent frame draws nothing. Otherwise the frame is rendered once for each (frame,
// width, height) and kept. With Trans set, it is laid over the background with its transparent
// colour skipped; otherwise it is copied straight.
void TMenuItemPainter::DrawFrame(HDC dc, const RECT& rect, int frame) const
{
    if (FrameIsTransparent(frame))
        return;
    const auto& element = *FSkin.Elements().MenuItem;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    auto found = std::find_if(FFrames.begin(), FFrames.end(), [&](const TRenderedFrame& f) {
        return f.Frame == frame && f.Width == width && f.Height == height;
    });
    if (found == FFrames.end()) {
        // A menu has a few item sizes; a cache that outgrows them starts again.
        if (FFrames.size() >= 8)
            FFrames.clear();
        auto picture = std::make_unique<TCountedBitmap>();
        picture->SetSize(width, height);
        DrawElementFrame(picture->Canvas()->Handle(), {0, 0, width, height}, FGeometry.PictureOf(element),
                         element.Tile != 0, false,
                         {kMenuItemFrames, frame, false}, element.Margins);
        FFrames.push_back({frame, width, height, std::move(picture)});
        // The iterator is taken after push_back, since push_back may have reallocated the vector.
        found = FFrames.end() - 1;
    }
    if (element.Trans != 0)
        DrawTransparent(dc, rect, *found->Picture, kSkinTransparentColor);
    else
        BitBlt(dc, rect.left, rect.top, width, height, DCOf(*found->Picture), 0, 0, SRCCOPY);
}

void TMenuItemPainter::DrawMenuItem(const TMenuItem& item, TCanvas& canvas, const RECT& rect, bool selected,
                                    const TItemBackground& background) const
{
    if (!HasPicture(FSkin)) {
        DrawPlainItem(item, canvas, rect, selected);
        return;
    }
    Compose(canvas, rect, [&](TCanvas& c, const RECT& all) {
        // The background picture is read at the item's own position plus Offset, so each item
        // shows its slice of one menu-wide background.
        if (background.Picture && !background.Picture->Empty()) {
            BitBlt(c.Handle(), 0, 0, all.right, all.bottom, DCOf(*background.Picture),
                   rect.left + background.Offset.x, rect.top + background.Offset.y, SRCCOPY);
        } else {
            c.Brush().SetColor(Color(FSkin.Elements().ColorMenu));
            c.FillRect(all);
        }
        // A separator gets the separator line only: no selection frame and no glyph or caption.
        if (item.IsLine()) {
            DrawSeparator(c, all);
            return;
        }
        DrawFrame(c.Handle(), all, selected ? mfSelected : mfNormal);
        DrawItemContent(item, c, selected, all);
    });
}

// Without a skin picture, a selected item is filled with ColorHilight and an unselected one with
// ColorMenu.
void TMenuItemPainter::DrawPlainItem(const TMenuItem& item, TCanvas& canvas, const RECT& rect, bool selected) const
{
    Compose(canvas, rect, [&](TCanvas& c, const RECT& all) {
        c.Brush().SetColor(Color(selected ? FSkin.Elements().ColorHilight : FSkin.Elements().ColorMenu));
        c.FillRect(all);
        DrawItemContent(item, c, selected, all);
    });
}

// Draws frame 2 of the strip in three slices across the item: the left margin, the right margin,
// and the middle stretched to the remaining width. The result is then laid over the item with the
// transparent colour skipped.
void TMenuItemPainter::DrawSeparator(TCanvas& canvas, const RECT& rect) const
{
    if (!HasPicture(FSkin))
        return;
    const auto& element = *FSkin.Elements().MenuItem;
    const TScaledPicture scaled = FGeometry.PictureOf(element);
    const TBitmap& picture = scaled.Bitmap();
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const int frameWidth = picture.Width() / kMenuItemFrames, pictureHeight = picture.Height();
    if (width <= 0 || height <= 0 || frameWidth <= 0 || pictureHeight <= 0)
        return;
    // A short item shows the frame's bottom rows: as many picture rows as fit its height
    // at the scale.
    const int shownHeight = scaled.SurfacePixels(pictureHeight);
    // Example: a picture 20 rows high shown at 150% is 30 pixels tall. In a 12-pixel item,
    // sourceHeight = MulDiv(20, 12, 30) = 8 and dy = 12, so the bottom 8 rows are stretched to 12
    // pixels. When the picture fits, all its rows are used.
    const int sourceHeight =
        shownHeight > height ? std::max(MulDiv(pictureHeight, height, std::max(shownHeight, 1)), 1) : pictureHeight;
    const int dy = pictureHeight - sourceHeight;
    // Margins that do not fit the frame or the item are narrowed, never read past the frame.
    const int left = std::clamp(scaled.PicturePixels(element.Margins.Left), 0, frameWidth);
    const int right = std::clamp(scaled.PicturePixels(element.Margins.Right), 0, frameWidth - left);
    const int toLeft = std::min(scaled.SurfacePixels(left), width);
    const int toRight = std::min(scaled.SurfacePixels(right), width - toLeft);
    const int x0 = frameWidth * (mfSeparator - 1);
    TBitmap line(width, height);
    HDC dc = line.Canvas()->Handle();
    HDC source = DCOf(picture);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, 0, 0, toLeft, height, source, x0, dy, left, sourceHeight, SRCCOPY);
    StretchBlt(dc, width - toRight, 0, toRight, height, source, x0 + frameWidth - right, dy, right, sourceHeight,
               SRCCOPY);
    StretchBlt(dc, toLeft, 0, width - toLeft - toRight, height, source, x0 + left, dy, frameWidth - left - right,
               sourceHeight, SRCCOPY);
    DrawTransparent(canvas.Handle(), rect, line, kSkinTransparentColor);
}

// The glyph column is the image list's width, or 16 scaled when there are no images, and a checked
// item gets at least the latter. The glyph is centred vertically but never closer than gap to the
// top. A separator's glyph has zero width, at x = 0, or at rect.right when mirrored, so its "-"
// caption line runs across the item.
void TMenuItemPainter::DrawItemContent(const TMenuItem& item, TCanvas& canvas, bool selected, const RECT& rect) const
{
    TImageList* images = ImagesOf(item);
    const int plainGlyph = FGeometry.Px(kGlyphSize), gap = FGeometry.Px(kEdgeGap), textGap = FGeometry.Px(kTextGap);
    const int leftMargin = FGeometry.MenuItemMargins().Left;
    int glyphSize = images ? images->Width() : plainGlyph;
    if (item.Checked())
        glyphSize = std::max(glyphSize, plainGlyph);
    // A right-to-left menu mirrors the item: the glyph at the right edge, the caption
    // right-aligned to its left, the shortcut at the left edge.
    const TMenu* menu = item.GetParentMenu();
    const bool mirrored = menu && menu->IsRightToLeft();
    RECT glyph{0, 0, 0, 0};  // a separator has none
    if (item.IsLine() && mirrored)
        glyph.left = glyph.right = rect.right;
    if (!item.IsLine()) {
        const int height = rect.bottom - rect.top;
        if (mirrored) {
            glyph.right = rect.right - gap - leftMargin;
            glyph.left = glyph.right - glyphSize;
        } else {
            glyph.left = rect.left + gap + leftMargin;
            glyph.right = glyph.left + glyphSize;
        }
        glyph.top = rect.top + std::max(gap, (height - glyphSize) / 2);
        glyph.bottom = glyph.top + glyphSize;
        const int index = item.ImageIndex();
        // When the image index is valid, the image is drawn, over a sunken checkerboard if the
        // item is checked. With no usable image, a checked item gets a drawn check mark or bullet
        // instead.
        if (images && index >= 0 && index < images->Count()) {
            if (item.Checked()) {
                const TGdiHandle<HBRUSH> brush = CheckedGlyphBrush();
                FillRect(canvas.Handle(), &glyph, brush.get());
                DrawEdge(canvas.Handle(), &glyph, BDR_SUNKENOUTER, BF_RECT);
            }
            images->Draw(canvas, glyph.left, glyph.top, index, item.Enabled());
        } else if (item.Checked()) {
            DrawCheckMark(canvas, glyph, item.RadioItem());
        }
    }
    const bool shortcut = !item.ShortCutText().empty() && !item.IsLine();
    if (mirrored) {
        // The caption is measured first, because DT_CALCRECT sets its height. It is then centred:
        // a 22-pixel item with a 16-pixel caption is moved down 3.
        RECT text{rect.left + gap, rect.top, glyph.left - textGap, rect.bottom};
        const RECT across = text;
        DrawItemText(item, canvas, kMeasureFlags | DT_RIGHT, selected, text, item.Caption());
        OffsetRect(&text, 0, ((rect.bottom - rect.top) - (text.bottom - text.top)) / 2);
        // Measuring moved the right edge to the caption's end: right-aligned across the
        // whole width again.
        text.left = across.left;
        text.right = across.right;
        DrawItemText(item, canvas, kDrawFlags | DT_RIGHT, selected, text, item.Caption());
        if (shortcut) {
            // The shortcut sits left-aligned from the scaled kShortcutGap to the caption
            // rectangle's right edge, on the caption's row.
            RECT key{rect.left + FGeometry.Px(kShortcutGap), text.top, text.right, text.bottom};
            DrawItemText(item, canvas, DT_SINGLELINE | DT_LEFT, selected, key, item.ShortCutText());
        }
        return;
    }
    RECT text = rect;
    text.left = glyph.right + textGap;
    text.right = rect.right - gap;
    // As in the mirrored branch, the caption is measured, then centred, then drawn.
    DrawItemText(item, canvas, kMeasureFlags, selected, text, item.Caption());
    OffsetRect(&text, 0, ((rect.bottom - rect.top) - (text.bottom - text.top)) / 2);
    DrawItemText(item, canvas, kDrawFlags, selected, text, item.Caption());
    if (shortcut) {
        // After measuring, text.right is the caption's end. The shortcut fills the space from
        // there to kShortcutGap short of the right edge, right-aligned.
        text.left = text.right;
        text.right = rect.right - FGeometry.Px(kShortcutGap);
        DrawItemText(item, canvas, DT_SINGLELINE | DT_RIGHT, selected, text, item.ShortCutText());
    }
}

// The text is taken by value, so the space added for measuring stays local. A lone "&" is only a
// prefix and would measure as nothing. A "-" caption draws an etched line kSeparatorLineTop below
// the top and no text.
void TMenuItemPainter::DrawItemText(const TMenuItem& item, TCanvas& canvas, UINT flags, bool selected, RECT& rect,
                                    std::wstring text) const
{
    const bool measuring = (flags & DT_CALCRECT) != 0;
    // An empty caption still measures one line high.
    if (measuring && (text.empty() || text == L"&"))
        text += L' ';
    if (text == L"-") {
        if (!measuring) {
            RECT line{rect.left, rect.top + FGeometry.Px(kSeparatorLineTop), rect.right, rect.bottom};
            DrawEdge(canvas.Handle(), &line, EDGE_ETCHED, BF_TOP);
        }
        return;
    }
    TFont& font = canvas.Font();
    const TFontStyles style = font.Style();
    // A default item is drawn bold, and the caller's font style is restored after drawing. The
    // brush is cleared so the frame shows behind the text.
    if (item.Default())
        font.SetStyle(TFontStyles(style).Include(fsBold));
    canvas.Brush().SetStyle(bsClear);
    font.SetColor(TextColor(item, selected));
    canvas.DrawText(text, rect, flags);
    font.SetStyle(style);
}

// When the skin's shadow colour equals its menu text colour, the system clBtnShadow is used for
// disabled captions instead.
TColor TMenuItemPainter::TextColor(const TMenuItem& item, bool selected) const
{
    const auto& e = FSkin.Elements();
    if (item.Enabled())
        return Color(selected ? e.ColorHilightText : e.ColorMenuText);
    // A disabled caption must differ from an enabled one.
    return e.ColorButtonShadow == e.ColorMenuText ? clBtnShadow : Color(e.ColorButtonShadow);
}

// The mark is made at the first glyph's size and reused centred in later glyphs. For a monochrome
// source, 0 bits take the text colour and 1 bits the background colour. Pass 1 (black/white, AND)
// blackens only the mark's pixels. Pass 2 (clBtnText/black, OR) then turns those black pixels into
// clBtnText and leaves the others unchanged.
void TMenuItemPainter::DrawCheckMark(TCanvas& canvas, const RECT& glyph, bool radio) const
{
    // Loaded once for the painter and kept, never once per drawn item.
    TCountedGdi<HBITMAP>& mark = radio ? FBullet : FCheckMark;
    if (!mark)
        mark.reset(CheckMarkBitmap(glyph.right - glyph.left, radio));
    BITMAP info{};
    if (!mark || !GetObjectW(mark.get(), sizeof(info), &info))
        return;
    TMemoryDC source(CreateCompatibleDC(canvas.Handle()));
    const TSelectObject select(source.get(), mark.get());
    const int x = glyph.left + (glyph.right - glyph.left - info.bmWidth) / 2 + 1;
    const int y = glyph.top + (glyph.bottom - glyph.top - info.bmHeight) / 2 + 1;
    HDC dc = canvas.Handle();
    // Only the mark's (black) pixels change: first made black, then given the colour.
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source.get(), 0, 0, SRCAND);
    SetTextColor(dc, ColorToRGB(clBtnText));
    SetBkColor(dc, RGB(0, 0, 0));
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source.get(), 0, 0, SRCPAINT);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
}

// The item is looked up by command identifier (FALSE). If the lookup fails, the result is a
// separator item. The caller owns the returned item.
std::unique_ptr<TMenuItem> MakeRawItem(HMENU menu, UINT command)
{
    auto item = std::make_unique<TMenuItem>(nullptr);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE | MIIM_FTYPE | MIIM_STRING;
    info.dwTypeData = nullptr;  // asks for the text's length first
    if (!GetMenuItemInfoW(menu, command, FALSE, &info)) {
        item->SetCaption(L"-");
        return item;
    }
    std::wstring text;
    // This is the second call, now with a buffer one larger than the length from the first call. A
    // separator, or an item without text, gets the "-" caption below.
    if (info.cch > 0 && !(info.fType & MFT_SEPARATOR)) {
        text.resize(info.cch + 1);
        info.fMask = MIIM_STRING;
        info.dwTypeData = text.data();
        info.cch = static_cast<UINT>(text.size());
        if (GetMenuItemInfoW(menu, command, FALSE, &info))
            text.resize(std::min<std::size_t>(info.cch, text.size() - 1));
        else
            text.clear();
    }
    // "Caption\tShortcut": the key is drawn at the right.
    const std::size_t tab = text.find(L'\t');
    if (tab != std::wstring::npos) {
        item->SetShortCutText(text.substr(tab + 1));
        text.resize(tab);
    }
    item->SetCaption(text.empty() ? L"-" : text);
    // An item is made disabled by either the grayed or the disabled state flag.
    item->SetEnabled((info.fState & (MFS_GRAYED | MFS_DISABLED)) == 0);
    item->SetRadioItem((info.fType & MFT_RADIOCHECK) != 0);
    item->SetChecked((info.fState & MFS_CHECKED) != 0);
    item->SetDefault((info.fState & MFS_DEFAULT) != 0);
    return item;
}
