/*
 * Paints an up-down (spin) control wholly from the skin while the control keeps its own pressing
 * and auto-repeat. BeforeMessage takes painting and erasing, and wraps each left-button press and
 * release around the control's default handling so the skin repaints the pressed half at the right
 * moment. DrawSkin composes both halves off-screen: HalfStates picks each half's state, and each
 * half comes either from the skin's up-down picture or from plain buttons with line-drawn arrows.
 * SkinSpinInsideEdit gives an edit's spin child its own skinning object.
 */
#include "skin/engine/controls/SkinUpDown.h"

#include "skin/ElementFrame.h"
#include "skin/SkinData.h"
#include "skin/engine/GdiTally.h"
#include "skin/engine/WindowText.h"
#include "skin/engine/controls/ControlAttachment.h"
#include "framework/Bitmap.h"
#include "framework/DeviceContext.h"
#include "framework/Handles.h"
#include "framework/Text.h"

#include <commctrl.h>


const TClassInfo& TSkinUpDown::StaticClass()
{
    // Built once on first call and linked to TSkinControl's class info as its parent.
    static const TClassInfo info(L"TSkinUpDown", &TSkinControl::StaticClass());
    return info;
}

// The control keeps its own pressing and auto-repeat; the skin paints the pressed half at
// once, after the control took the press and before it handles the release (which may
// paint the control again).
const TPressPolicy TSkinUpDown::kSpinPolicy{
    {prIgnore, prPaintNow, prPaintNow, prIgnore, prIgnore, prIgnore, prIgnore}, false, false};

bool TSkinUpDown::BeforeMessage(TSkinMessage& message)
{
    switch (message.Msg) {
    case WM_PAINT:
        PaintMessage(message);
        return false;
    case WM_ERASEBKGND:
        EraseBackground(message);
        message.Result = 1;
        return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The control's default handling sees the press first, so it takes the press and starts
        // its own repeat before the skin follows it.
        CallDefault(message);
        FollowPress(message, kSpinPolicy);
        return false;
    case WM_LBUTTONUP: {
        const TPressRepaint how = TrackPress(message, kSpinPolicy);
        CallDefault(message);
        ShowPress(how);
        return false;
    }
    default:
        return TSkinControl::BeforeMessage(message);
    }
}

void TSkinUpDown::EraseBackground(TSkinMessage& message)
{
    // Nothing is filled when a framework control exists or no DC came with the message, yet
    // BeforeMessage still reports the background as erased.
    if (FControl || !message.WParam)
        return;
    RECT client{};
    GetClientRect(FHandle, &client);
    FillRect(reinterpret_cast<HDC>(message.WParam), &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

void TSkinUpDown::HalfStates(const RECT& c, bool horizontal, bool enabled, bool pressed, POINT cursor, int states[2])
{
    // Compared with half the size, not with the middle's coordinate.
    const int half = horizontal ? (c.right - c.left) / 2 : (c.bottom - c.top) / 2;
    const int along = horizontal ? cursor.x : cursor.y;
    // Vertical client of height 20 gives half 10: pressed with the cursor at y 4 gives {2,1}, and
    // at y 15 gives {1,2}. Unpressed halves stay 1, so this method never yields the hot state 4.
    states[0] = pressed && along < half ? 2 : 1;
    states[1] = pressed && along >= half ? 2 : 1;
    // Disabled overrides a press: both halves are 3.
    if (!enabled)
        states[0] = states[1] = 3;
}

void TSkinUpDown::DrawSkin(HDC dc, const RECT& rect)
{
    if (!FSkinData)
        return;
    RECT c{};
    GetClientRect(FHandle, &c);
    // An empty client area draws nothing.
    if (c.right <= 0 || c.bottom <= 0)
        return;
    // The bitmap spans the whole client area and FillFace covers it before the inset, so an edit's
    // frame pixel still gets the face colour.
    TCountedBitmap work;
    work.SetPixelFormat(pf24bit);
    work.SetSize(c.right, c.bottom);
    HDC m = work.Canvas()->Handle();
    FillFace(m, c);
    if (InsideEdit)
        InflateRect(&c, -1, -1);
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(FHandle, &cursor);
    const LONG_PTR style = WindowStyle();
    const bool horizontal = (style & UDS_HORZ) != 0;
    int states[2];
    HalfStates(c, horizontal, !(style & WS_DISABLED), FPress.Down(), cursor, states);
    // An odd length gives the second half the extra pixel: height 21 splits into 0..10 and 10..21.
    RECT parts[2] = {c, c};
    if (horizontal) {
        const int half = (c.right - c.left) / 2;
        parts[0].right = c.left + half;
        parts[1].left = c.left + half;
    } else {
        const int half = (c.bottom - c.top) / 2;
        parts[0].bottom = c.top + half;
        parts[1].top = c.top + half;
    }
    const auto& e = FSkinData->Elements();
    // Without its picture (missing, or no valid BMP) the arrows are drawn plain.
    const TDataSkinBorder* record = horizontal ? e.UpDownHorz.get() : e.UpDownVert.get();
    const bool skinned = record && !record->Image.Empty();
    for (int i = 0; i < 2; ++i) {
        // Vertical arrows are 0 and 1, horizontal ones 2 and 3; i picks the first or second half.
        const int arrow = (horizontal ? 2 : 0) + i;
        if (skinned)
            DrawArrowSkin(m, parts[i], arrow, states[i]);
        else
            DrawArrowPlain(m, parts[i], arrow, states[i]);
    }
    BitBlt(dc, rect.left, rect.top, c.right, c.bottom, m, 0, 0, SRCCOPY);
}

void TSkinUpDown::DrawArrowSkin(HDC dc, const RECT& q, int arrow, int state)
{
    const auto& e = FSkinData->Elements();
    // Only reached when DrawSkin found this record present, so the dereference has an element
    // behind it.
    const TDataSkinBorder& element = arrow >= 2 ? *e.UpDownHorz : *e.UpDownVert;
    const int count = element.FrameCount > 0 ? element.FrameCount : 8;
    // The second arrow's frames follow the first's four: a down arrow pressed gives 1*4+2 = 6; the
    // frame count falls back to 8 when the element has none.
    const int frame = (arrow % 2) * 4 + state;
    const TSkinGeometry geometry = Geometry();
    if (!element.Image.Empty())
        DrawStripFrame(dc, q, geometry.PictureOf(element), true, count, frame);
    if (element.Image2.Empty())
        return;
    // The arrow glyph keeps its own size at the scale, centred in its half.
    const SIZE glyph = geometry.StripFrame(element.Image2, count);
    // A 17-wide half with a 9-wide glyph puts the glyph 4 units in from q.left.
    const int left = q.left + ((q.right - q.left) - glyph.cx) / 2, top = q.top + ((q.bottom - q.top) - glyph.cy) / 2;
    DrawStripFrame(dc, {left, top, left + glyph.cx, top + glyph.cy},
                   geometry.Picture(element.Image2, element.Image2At2x), true, count, frame);
}

namespace {

struct TStroke {
    int X1, Y1, X2, Y2;
};

// The line-drawn arrows, relative to (X, Y); each line leaves out its end point.
const TStroke kUpStrokes[] = {{0, 0, 0, -1}, {1, 1, 4, 4}, {0, 1, 3, 4}, {0, 2, 2, 4},
                              {-1, 1, -4, 4}, {0, 2, -3, 4}, {0, 1, -2, 4}};
const TStroke kDownStrokes[] = {{0, 3, 0, 4}, {1, 2, 4, -1}, {0, 2, 3, -1}, {0, 1, 2, 0},
                                {-1, 2, -4, -1}, {0, 2, -3, -1}, {0, 1, -2, 0}};
const POINT kLeftPath[] = {{0, 0}, {1, 2}, {1, -2}, {-1, 0}, {1, 2}};
const POINT kRightPath[] = {{0, 0}, {-1, 2}, {-1, -2}, {1, 0}, {-1, 2}};

// Vertical arrows are separate strokes from the tables; horizontal ones are one five-point
// polyline starting at (x, y).
void DrawArrow(HDC dc, int x, int y, int arrow)
{
    if (arrow < 2) {
        for (const TStroke& s : arrow == 0 ? kUpStrokes : kDownStrokes) {
            MoveToEx(dc, x + s.X1, y + s.Y1, nullptr);
            LineTo(dc, x + s.X2, y + s.Y2);
        }
        return;
    }
    const POINT* path = arrow == 2 ? kLeftPath : kRightPath;
    MoveToEx(dc, x + path[0].x, y + path[0].y, nullptr);
    for (int i = 1; i < 5; ++i)
        LineTo(dc, x + path[i].x, y + path[i].y);
}

}  // namespace

void TSkinUpDown::DrawArrowPlain(HDC dc, const RECT& q, int arrow, int state)
{
    const auto& e = FSkinData->Elements();
    // Pressed and hot halves fill with the shadow colour, the rest with the face colour.
    const TSkinColor fill = (state == 2 || state == 4) ? e.ColorButtonShadow : e.ColorButtonFace;
    TGdiHandle<HBRUSH> brush(CreateSolidBrush(ColorToRGB(static_cast<TColor>(fill))));
    TGdiHandle<HPEN> pen(CreatePen(PS_SOLID, 1, ColorToRGB(static_cast<TColor>(e.ColorButtonDkShadow))));
    const TSelectObject selectedBrush(dc, brush.get());
    const TSelectObject selectedPen(dc, pen.get());
    const int x = q.left + (q.right - q.left) / 2;
    const int y = q.top + (q.bottom - q.top) / 2;
    // Vertical arrows sit two units above the half's centre; horizontal ones are centred.
    const int lift = arrow < 2 ? 2 : 0;
    const TSkinGeometry geometry = Geometry();
    if (geometry.Scale().IsDesign()) {
        // At design scale the selected pen outlines and the brush fills the half, at native size.
        Rectangle(dc, q.left, q.top, q.right, q.bottom);
        DrawArrow(dc, x, y - lift, arrow);
        return;
    }
    // At another scale the edge is one unit thick and the arrow's strokes are drawn at
    // 100% into a small cell, which is scaled into the middle of the half.
    TGdiHandle<HBRUSH> edge(CreateSolidBrush(ColorToRGB(static_cast<TColor>(e.ColorButtonDkShadow))));
    RECT inner = q;
    // Each pass frames one pixel and steps inward, so the edge is Px(1) pixels thick.
    for (int i = 0; i < geometry.Px(1); ++i) {
        FrameRect(dc, &inner, edge.get());
        InflateRect(&inner, -1, -1);
    }
    FillRect(dc, &inner, brush.get());
    constexpr int kCell = 12;
    TBitmap cell(kCell, kCell, pf24bit);
    HDC c = cell.Canvas()->Handle();
    const RECT all{0, 0, kCell, kCell};
    FillRect(c, &all, brush.get());
    {
        // Scoped so the pen leaves the cell's DC before the cell is copied out.
        const TSelectObject cellPen(c, pen.get());
        DrawArrow(c, kCell / 2, kCell / 2 - lift, arrow);
    }
    const int size = geometry.Px(kCell);
    // The saved state drops the clip afterwards; the clip keeps the scaled arrow off the edge.
    TSavedDC saved(dc);
    IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    // COLORONCOLOR drops rows and columns rather than blending them, keeping the strokes' colours.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, x - size / 2, y - size / 2, size, size, c, 0, 0, kCell, kCell, SRCCOPY);
}

namespace {

bool IsSpinClass(HWND window)
{
    // Case-insensitive: the standard up-down class, or any class name containing spin or updown.
    const std::wstring name = LowerCase(ReadClassName(window));
    return name == L"msctls_updown32" || name.find(L"spin") != std::wstring::npos ||
           name.find(L"updown") != std::wstring::npos;
}

}  // namespace

void SkinSpinInsideEdit(HWND edit, TComponent* owner, TSkinData& skin, TControlAttachment& attachment)
{
    // Children are walked in Z order; the first spin-like child ends the search, whether or not it
    // already had a skinning object, so at most one is skinned.
    for (HWND child = GetTopWindow(edit); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsSpinClass(child))
            continue;
        if (!attachment.Find(child)) {
            auto* spin = new TSkinUpDown(owner);
            spin->AttachWindow(child, skin, attachment);
            spin->InsideEdit = true;
        }
        return;
    }
}
