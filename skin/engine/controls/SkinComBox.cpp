#include "skin/engine/controls/SkinComBox.h"
#include "skin/engine/controls/SkinScrollbar.h"

#include "skin/SkinData.h"
#include "skin/ElementFrame.h"
#include "skin/engine/SkinMessages.h"
#include "skin/engine/controls/ControlAttachment.h"
#include "skin/engine/controls/ControlDrawing.h"
#include "framework/DeviceContext.h"

#include <oleacc.h>

#include <algorithm>

const TClassInfo& TSkinComBox::StaticClass()
{
    static const TClassInfo info(L"TSkinComBox", &TSkinControl::StaticClass());
    return info;
}

// The edit window of a drop-down box: after its own handling of a paint or a click the
// combo box's face is drawn again. It lives as long as the edit window or the combo
// object, whichever goes first.
class TSkinComBox::TEditHook : public TWindowHook {
public:
    TEditHook(TSkinComBox& owner, HWND edit) : FOwner(owner), FEdit(edit) { FHook = AddWindowHook(edit, this); }
    HWND Window() const { return FHook.Active() ? FEdit : nullptr; }
    bool WndProc(TWindowMessage& m) override
    {
        m.CallNext();
        if (FOwner.SkinActive())
            FOwner.EditMessage(m.Msg);
        return true;
    }

private:
    TSkinComBox& FOwner;
    HWND FEdit;
    TWindowHookRegistration FHook;  // declared last: the hook goes first
};

// The control paints its own pressed look on a click: the face is drawn over it again
// every time. Hovering changes the state without a repaint (the next paint shows it), and
// leaving keeps a press: the dropped-down list holds it while the pointer is elsewhere.
const TPressPolicy TSkinComBox::kComboPolicy{
    {prIgnore, prInvalidate, prInvalidate, prIgnore, prIgnore, prQuiet, prQuiet}, true, true};

TSkinComBox::TSkinComBox(TComponent* owner) : TSkinControl(owner) {}

TSkinComBox::~TSkinComBox() = default;

HWND TSkinComBox::EditWindow() const
{
    return FEditHook ? FEditHook->Window() : nullptr;
}

void TSkinComBox::AttachControl(TControlAttachment& attachment, TSkinData& skin, bool replaceColor)
{
    if (FAttached)
        return;
    TSkinControl::AttachControl(attachment, skin, replaceColor);
    // A simple combo box's list is always shown; its scroll bars are the scroll-bar
    // skin's business. The others may have an edit to listen to.
    if ((WindowStyle() & 3) != CBS_SIMPLE)
        SubclassEdit();
    else
        CoverSimpleComboList(FHandle, skin, attachment);
}

void TSkinComBox::SkinSwitched()
{
    // A simple box shows its list for good; the list's covered scroll bars are its skinned
    // look, served by an object of their own that follows the box.
    if ((WindowStyle() & 3) != CBS_SIMPLE || !FAttachment)
        return;
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (GetComboBoxInfo(FHandle, &info) && info.hwndList && FAttachment->Find(info.hwndList))
        SendMessageW(info.hwndList, WM_SKINENABLE, SkinActive() ? 1 : 0, 0);
}

void TSkinComBox::SubclassEdit()
{
    const HWND edit = GetTopWindow(FHandle);  // a drop-down list has none
    if (edit)
        FEditHook = std::make_unique<TEditHook>(*this, edit);
}

void TSkinComBox::Detach()
{
    TSkinControl::Detach();
    FEditHook.reset();
}

void TSkinComBox::SkinChanged()
{
    FFace.Clear();
    TSkinControl::SkinChanged();
}

void TSkinComBox::EditMessage(UINT msg)
{
    // A click in the edit presses the whole box.
    if (msg == WM_PAINT)
        PaintNow(nullptr);
    else if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK || msg == WM_LBUTTONUP)
        FollowPress({msg, 0, 0, 0}, kComboPolicy);
}

void TSkinComBox::AfterMessage(TSkinMessage& m)
{
    if (FollowPress(m, kComboPolicy))
        return;
    switch (m.Msg) {
    case WM_DRAWITEM:
    case WM_NCPAINT:
        InvalidateControl();
        return;
    default:
        TSkinControl::AfterMessage(m);
        return;
    }
}

int TSkinComBox::FaceState(bool enabled, bool focused, int mouseState)
{
    int s = enabled ? 1 : 3;
    if (focused)
        s = 4;
    if (mouseState & msDown)
        s = 2;
    else if (mouseState & msOver)
        s = 4;
    return s;
}

void TSkinComBox::DrawSkin(HDC dc, const RECT& rect)
{
    if (!FSkinData)
        return;
    const auto& e = FSkinData->Elements();
    if (!HasPicture(e.ComboButton.get()))
        return;
    const LONG_PTR exStyle = GetWindowLongPtrW(FHandle, GWL_EXSTYLE);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    GetComboBoxInfo(FHandle, &info);
    if (info.stateButton & STATE_SYSTEM_INVISIBLE)
        return;
    // A drop-down box's focus is in its edit.
    const HWND focus = GetFocus();
    const bool focused = focus && (focus == FHandle || IsChild(FHandle, focus));
    const int s = FaceState(!(WindowStyle() & WS_DISABLED), focused, FPress.State());
    const TDataSkinBorder& button = *e.ComboButton;
    if (button.Style == 1) {
        DrawPlainCombo(dc, rect, s);
        return;
    }
    const RECT a = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
    const bool leftButton = (exStyle & WS_EX_LEFTSCROLLBAR) != 0;
    if (button.Style == 2) {
        const TDataSkinObject* face = leftButton ? e.SunkEdge.get() : &button;
        if (!HasPicture(face))
            return;
        // The whole face, scaled once for the box's size (no tiling, magenta see-through).
        TDataSkinObject const& element = *face;
        FFace.Draw(dc, a, element.FrameCount, s, element, Geometry().Scale(), true);
        return;
    }
    if (!HasPicture(e.SunkEdge.get()))
        return;
    // The button is as wide as the system's at the box's scale (where the box takes its
    // clicks); the edges around the edit are 100% units.
    const TSkinGeometry geometry = Geometry();
    const int aw = geometry.SystemMetric(SM_CXHSCROLL), edge = geometry.Px(2), gap = geometry.Px(4);
    TSavedDC saved(dc);  // the clipping below is the caller's DC's
    RECT f, b;
    if (!leftButton) {
        ExcludeClipRect(dc, a.left + edge, a.top + edge, a.right - aw - gap, a.bottom - edge);
        f = {a.right - aw - edge, a.top, a.right, a.bottom};
        b = {a.right - aw - edge, a.top, a.right - edge, a.bottom};
    } else {
        ExcludeClipRect(dc, a.left + aw + gap, a.top + edge, a.right - edge, a.bottom - edge);
        f = {a.left, a.top, a.left + aw + edge, a.bottom};
        b = {edge, a.top, aw + edge, a.bottom};
    }
    DrawElement(dc, a, e.SunkEdge->FrameCount, s, *e.SunkEdge, geometry.Scale());
    DrawStrip(dc, f, button.FrameCount, s,
              leftButton ? geometry.Picture(button.Image2, button.Image2At2x) : geometry.PictureOf(button));
    if (HasPicture(e.ExtraImages.get()) && e.ExtraImages->FrameCount > 0) {
        const SIZE glyph = geometry.StripFrame(e.ExtraImages->Image, e.ExtraImages->FrameCount);
        const int x = b.left + ((b.right - b.left) - glyph.cx) / 2, y = b.top + ((b.bottom - b.top) - glyph.cy) / 2;
        DrawStrip(dc, {x, y, x + glyph.cx, y + glyph.cy}, e.ExtraImages->FrameCount, s,
                  geometry.PictureOf(*e.ExtraImages));
    }
}

void TSkinComBox::DrawPlainCombo(HDC dc, const RECT& rect, int s)
{
    const auto& button = *FSkinData->Elements().ComboButton;
    const RECT a = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
    // The DC's own brush is borrowed, never adopted.
    const auto brush = static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH));
    RECT b = a;
    InflateRect(&b, -1, -1);
    FrameRect(dc, &b, brush);
    InflateRect(&b, -1, -1);
    const TSkinGeometry geometry = Geometry();
    b.left = b.right - geometry.SystemMetric(SM_CYVTHUMB);
    FillRect(dc, &b, brush);
    const int frames = std::max(button.FrameCount, 1);
    const TBitmap& picture = geometry.PictureOf(button).Bitmap();
    const int fw = picture.Width() / frames;
    TSavedDC saved(dc);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, b.left, b.top, b.right - b.left, b.bottom - b.top, const_cast<TBitmap&>(picture).Canvas()->Handle(),
               fw * (s - 1), 0, fw, picture.Height(), SRCCOPY);
    TGdiHandle<HBRUSH> shadow(CreateSolidBrush(ColorToRGB(FSkinData->Elements().ColorButtonShadow)));
    FrameRect(dc, &a, shadow.get());
}
