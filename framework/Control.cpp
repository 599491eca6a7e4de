/*
 * Gives TControl its behaviour: the property table the class info exposes, the turning of mouse
 * messages into OnMouseDown, OnMouseUp, OnMouseMove, Click and DblClick, and setters that repaint
 * through the parent and ask it to realign. Every message, including those Perform makes up, runs
 * through WindowProc, which starts as WndProc; WndProc handles mouse messages first, then passes
 * every message to DefaultHandler. FAlive stops that path once a handler has freed the control.
 * The font records whether it follows the parent's, and ChangeScale rescales edges rather than
 * sizes.
 */
#include "framework/Control.h"
#include "framework/Form.h"
#include "framework/Menus.h"
#include "framework/WinControl.h"

#include <windowsx.h>

const TClassInfo& TControl::StaticClass()
{
    // Built once, on the first call, and shared by every TControl: each entry pairs a property
    // name with its getter and setter, or with its event.
    static const TClassInfo info(L"TControl", &TComponent::StaticClass(), {
        IntProp(L"Left", &TControl::Left, &TControl::SetLeft),
        IntProp(L"Top", &TControl::Top, &TControl::SetTop),
        IntProp(L"Width", &TControl::Width, &TControl::SetWidth),
        IntProp(L"Height", &TControl::Height, &TControl::SetHeight),
        EnumProp(L"Align", &TControl::Align, &TControl::SetAlign),
        BoolProp(L"Visible", &TControl::Visible, &TControl::SetVisible),
        BoolProp(L"Enabled", &TControl::Enabled, &TControl::SetEnabled),
        StrProp(L"Hint", &TControl::Hint, &TControl::SetHint),
        BoolProp(L"ShowHint", &TControl::ShowHint, &TControl::SetShowHint),
        BoolProp(L"ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint),
        IntProp(L"Color", &TControl::Color, &TControl::SetColor),
        ObjProp(L"Font", &TControl::Font, &TControl::SetFont),
        BoolProp(L"ParentFont", &TControl::ParentFont, &TControl::SetParentFont),
        ObjProp(L"PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu),
        EventProp(L"OnClick", &TControl::OnClick),
        EventProp(L"OnDblClick", &TControl::OnDblClick),
        EventProp(L"OnMouseDown", &TControl::OnMouseDown),
        EventProp(L"OnMouseUp", &TControl::OnMouseUp),
        EventProp(L"OnMouseMove", &TControl::OnMouseMove),
    });
    return info;
}

TShiftState MouseShiftState(WPARAM keys)
{
    TShiftState s;
    if (keys & MK_SHIFT) s.Include(ssShift);
    if (keys & MK_CONTROL) s.Include(ssCtrl);
    if (keys & MK_LBUTTON) s.Include(ssLeft);
    if (keys & MK_RBUTTON) s.Include(ssRight);
    if (keys & MK_MBUTTON) s.Include(ssMiddle);
    // Alt is not among a mouse message's key flags, so it is read from the keyboard state, where a
    // negative value means the key is down.
    if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
    return s;
}

TControl::TControl(TComponent* owner) : TComponent(owner), FFont(std::make_unique<TFont>())
{
    FFont->SetPixelsPerInch(kDesignDpi);  // designed at 100%, until its form is scaled
    WindowProc = TWndMethod(this, &TControl::WndProc);
    FFont->OnChange = [this](TObject*) {
        // A change made while copying the parent's font in SetParentFont keeps ParentFont set; any
        // other change, such as assigning a font of its own, ends following the parent.
        if (!FFollowingParentFont)
            FParentFont = false;
        FontChanged();
    };
}

TControl::~TControl()
{
    if (FParent)
        FParent->RemoveControl(this);
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam)
{
    TMessage message{msg, wParam, lParam, 0};
    if (WindowProc)
        WindowProc(message);
    else
        WndProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message)
{
    if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST) {
        // Taken before the handlers run: destroying the control frees FAlive's bool, so the weak
        // pointer expires and the freed control is not touched again.
        const std::weak_ptr<bool> alive = FAlive;
        MouseMessage(message);
        if (alive.expired())
            return;  // freed by its own handler
    }
    DefaultHandler(message);
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::MouseMessage(TMessage& message)
{
    int x = GET_X_LPARAM(message.LParam), y = GET_Y_LPARAM(message.LParam);
    TShiftState shift = MouseShiftState(message.WParam);
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
        FClicked = true;
        OnMouseDown(this, mbLeft, shift, x, y);
        break;
    case WM_RBUTTONDOWN:
        OnMouseDown(this, mbRight, shift, x, y);
        break;
    case WM_LBUTTONUP: {
        OnMouseUp(this, mbLeft, shift, x, y);
        // For a 75 by 25 control, a release at (80, 10) gives inside false: OnMouseUp fires but
        // Click does not.
        bool inside = x >= 0 && y >= 0 && x < ClientWidth() && y < ClientHeight();
        const bool click = FClicked && inside && ClicksOnMouseUp();
        FClicked = false;
        if (click)
            Click();  // last: its handler may free the control
        break;
    }
    case WM_RBUTTONUP:
        OnMouseUp(this, mbRight, shift, x, y);
        break;
    case WM_LBUTTONDBLCLK:
        // The second press of a double click arrives as WM_LBUTTONDBLCLK. It is reported as a left
        // down with ssDouble added and does not set FClicked, so the release that follows fires no
        // second Click.
        OnMouseDown(this, mbLeft, shift + TShiftState{ssDouble}, x, y);
        DblClick();
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(this, shift, x, y);
        break;
    default:
        break;
    }
}

void TControl::SetParent(TWinControl* parent)
{
    // A control set to the parent it already has is not removed and inserted again.
    if (parent == FParent)
        return;
    if (FParent)
        FParent->RemoveControl(this);
    if (parent)
        parent->InsertControl(this);
}

void TControl::SetBoundsFields(int left, int top, int width, int height)
{
    FLeft = left;
    FTop = top;
    // Negative sizes are clamped, so a width of -5 is stored as 0.
    FWidth = width < 0 ? 0 : width;
    FHeight = height < 0 ? 0 : height;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    // Invalidating before and after the change repaints both the old and the new rectangle on the
    // parent.
    Invalidate();
    SetBoundsFields(left, top, width, height);
    Invalidate();
    BoundsChanged();
    RequestAlign();
}

void TControl::RequestAlign()
{
    // Only aligned controls make the parent lay out again; a control with alNone keeps the bounds
    // it was given.
    if (FParent && FAlign != alNone)
        FParent->AlignControls();
}

void TControl::SetAlign(TAlign align)
{
    if (align != FAlign) {
        FAlign = align;
        RequestAlign();
    }
}

void TControl::SetVisible(bool visible)
{
    if (visible == FVisible)
        return;
    FVisible = visible;
    Perform(CM_VISIBLECHANGED, visible ? 1 : 0, 0);
    // The whole parent is repainted and realigned, because showing or hiding an aligned control
    // changes the room left for the others.
    if (FParent) {
        FParent->Invalidate();
        FParent->AlignControls();
    }
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    Perform(CM_ENABLEDCHANGED, 0, 0);
    Invalidate();
}

void TControl::SetCaption(const std::wstring& caption)
{
    if (caption == FCaption)
        return;
    FCaption = caption;
    Perform(CM_TEXTCHANGED, 0, 0);
    Invalidate();
}

bool TControl::EffectiveShowHint() const
{
    if (FShowHint)
        return true;
    // A control with ShowHint off and ParentShowHint on takes the answer up the chain; a parent
    // with ShowHint on makes it true.
    return FParentShowHint && FParent && FParent->EffectiveShowHint();
}

void TControl::SetColor(TColor color)
{
    if (color != FColor) {
        FColor = color;
        Invalidate();
    }
}

void TControl::SetParentFont(bool v)
{
    FParentFont = v;
    // Turning it off keeps the current font as the control's own copy. Assign raises OnChange, and
    // the flag stops that handler from clearing FParentFont again.
    if (v && FParent) {
        FFollowingParentFont = true;
        FFont->Assign(*FParent->Font());
        FFollowingParentFont = false;
    }
}

void TControl::FontChanged()
{
    Invalidate();
}

void TControl::SetPopupMenu(TPopupMenu* menu)
{
    // The old menu no longer notifies this control; the new one will, so Notification can clear
    // FPopupMenu when the menu is freed.
    if (FPopupMenu)
        FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = menu;
    if (menu)
        menu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation)
{
    if (operation == opRemove && component == FPopupMenu)
        FPopupMenu = nullptr;
    TComponent::Notification(component, operation);
}

void TControl::ChangeScale(int toDpi, int fromDpi)
{
    // A font of its own is set to the new resolution; one that follows the parent's came
    // with the parent's (scaled first). A form has no parent to follow.
    if (!FParentFont || !FParent)
        FFont->SetPixelsPerInch(toDpi);
    // From 96 to 144 dpi, a placed control at left 10 with width 20 gets left at(10) = 15 and
    // right at(30) = 45, so width 30. A neighbour starting at 30 also moves to 45, so the two
    // still touch after rounding.
    const auto at = [&](int v) { return Rescale(v, toDpi, fromDpi); };
    const bool placed = FParent != nullptr;
    const int left = placed ? at(FLeft) : FLeft, top = placed ? at(FTop) : FTop;
    const int right = placed ? at(FLeft + FWidth) : left + at(FWidth);
    const int bottom = placed ? at(FTop + FHeight) : top + at(FHeight);
    SetBounds(left, top, right - left, bottom - top);
}

TDisplayScale TControl::DisplayScale() const
{
    const TCustomForm* form = GetParentForm(this);
    // A control on no form is measured at 96 dpi.
    return TDisplayScale{form ? form->PixelsPerInch() : kDesignDpi};
}

void TControl::Invalidate()
{
    // The control is drawn on its parent's window, so its rectangle there is invalidated, but only
    // when the parent's window exists and the control is visible.
    if (FParent && FParent->HandleAllocated() && FVisible) {
        RECT r = BoundsRect();
        InvalidateRect(FParent->Handle(), &r, TRUE);
    }
}

void TControl::Click()
{
    OnClick(this);
}

void TControl::DblClick()
{
    OnDblClick(this);
}
