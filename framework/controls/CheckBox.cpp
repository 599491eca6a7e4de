/*
 * A check box on the system BUTTON class, plus two helpers it shares with a radio button.
 * CreateParams picks the auto check-box or auto three-state style and the box side. CreateWnd and
 * SetState push FState to the window with BM_SETCHECK. MarkButtonMessage answers the reflected
 * colour messages with the parent's colour, copies the window's check state into FState on a click
 * before OnClick fires, and clicks the control from its accelerator. Every other message goes to
 * TWinControl::WndProc.
 */
#include "framework/controls/CheckBox.h"

#include "framework/Text.h"

const TClassInfo& TCheckBox::StaticClass()
{
    static const TClassInfo info(L"TCheckBox", &TWinControl::StaticClass(), {
        StrProp(L"Caption", &TCheckBox::Caption, &TCheckBox::SetCaption),
        EnumProp(L"State", &TCheckBox::State, &TCheckBox::SetState),
        BoolProp(L"Checked", &TCheckBox::Checked, &TCheckBox::SetChecked),
        BoolProp(L"AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed),
        EnumProp(L"Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment),
    });
    return info;
}

namespace {

LRESULT ParentColorBackground(const TControl& control, HDC dc, TBrush& brush)
{
    // A control without a parent uses its own colour. The brush is recoloured only when the colour
    // differs, and its handle is returned to paint with, so the caller passes a brush it owns and
    // keeps.
    const TColor color = control.Parent() ? control.Parent()->Color() : control.Color();
    if (brush.Color() != color)
        brush.SetColor(color);
    SetBkColor(dc, ColorToRGB(color));
    SetTextColor(dc, ColorToRGB(control.Font()->Color()));
    return reinterpret_cast<LRESULT>(brush.Handle());
}

LRESULT ClickByAccelerator(TWinControl& control, WPARAM key)
{
    if (!IsAccelerator(static_cast<wchar_t>(key), control.Caption()) || !control.Enabled() || !control.Visible())
        return 0;
    // Focus first, then BM_CLICK. The system button toggles its check and sends BN_CLICKED, which
    // is handled like a mouse click.
    control.SetFocus();
    SendMessageW(control.Handle(), BM_CLICK, 0, 0);
    return 1;
}

}  // namespace

bool MarkButtonMessage(TWinControl& control, TMessage& message, TBrush& background,
                       const std::function<void(LRESULT check)>& clicked)
{
    switch (message.Msg) {
    case CN_CTLCOLORBTN:
    case CN_CTLCOLORSTATIC:
        message.Result = ParentColorBackground(control, reinterpret_cast<HDC>(message.WParam), background);
        return true;
    case CN_COMMAND:
        if (HIWORD(message.WParam) == BN_CLICKED) {
            // The window has already moved its check, so that value is taken over before Click,
            // and OnClick sees the new state.
            clicked(SendMessageW(control.Handle(), BM_GETCHECK, 0, 0));
            control.Click();
        }
        message.Result = 0;
        return true;
    case CM_DIALOGCHAR:
        message.Result = ClickByAccelerator(control, message.WParam);
        return true;
    default:
        return false;
    }
}

void SetBoxSide(TWinControl& control, TAlignment alignment)
{
    // Without a window there is nothing to change; TCheckBox's CreateParams applies FAlignment
    // when the window is made.
    if (!control.HandleAllocated())
        return;
    const LONG_PTR style = GetWindowLongPtrW(control.Handle(), GWL_STYLE);
    SetWindowLongPtrW(control.Handle(), GWL_STYLE,
                      alignment == taLeftJustify ? style | BS_LEFTTEXT : style & ~static_cast<LONG_PTR>(BS_LEFTTEXT));
    control.Invalidate();
}

void TCheckBox::SetAlignment(TAlignment alignment)
{
    FAlignment = alignment;
    SetBoxSide(*this, alignment);
}

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner)
{
    SetBoundsFields(0, 0, 97, 17);
    SetTabStop(true);
}

void TCheckBox::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.BaseClass = L"BUTTON";
    params.Style |= (FAllowGrayed ? BS_AUTO3STATE : BS_AUTOCHECKBOX) | (FAlignment == taLeftJustify ? BS_LEFTTEXT : 0);
}

void TCheckBox::CreateWnd()
{
    TWinControl::CreateWnd();
    // After the base class has made the window, the state set before it existed reaches the window
    // here.
    SendMessageW(Handle(), BM_SETCHECK, static_cast<WPARAM>(FState), 0);
}

void TCheckBox::SetState(TCheckBoxState state)
{
    FState = state;
    if (HandleAllocated())
        SendMessageW(Handle(), BM_SETCHECK, static_cast<WPARAM>(state), 0);
}

void TCheckBox::SetAllowGrayed(bool allow)
{
    FAllowGrayed = allow;
    // Changes the style of the live window, with TRUE to redraw.
    if (HandleAllocated())
        SendMessageW(Handle(), BM_SETSTYLE, allow ? BS_AUTO3STATE : BS_AUTOCHECKBOX, TRUE);
}

void TCheckBox::WndProc(TMessage& message)
{
    // BM_GETCHECK answers 0, 1 or 2 (BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE), which line up
    // with cbUnchecked, cbChecked and cbGrayed, so the cast maps directly.
    if (!MarkButtonMessage(*this, message, FBackground,
                           [this](LRESULT check) { FState = static_cast<TCheckBoxState>(check); }))
        TWinControl::WndProc(message);
}
