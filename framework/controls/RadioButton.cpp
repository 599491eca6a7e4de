/*
 * Wraps the system auto radio button, with FChecked as the state that counts. SetChecked pushes
 * FChecked into the window, and CreateWnd pushes it again for each new window. Checking a button,
 * whether in code or by a click seen in WndProc, unchecks every other checked TRadioButton with
 * the same parent.
 */
#include "framework/controls/RadioButton.h"

const TClassInfo& TRadioButton::StaticClass()
{
    static const TClassInfo info(L"TRadioButton", &TWinControl::StaticClass(), {
        StrProp(L"Caption", &TRadioButton::Caption, &TRadioButton::SetCaption),
        BoolProp(L"Checked", &TRadioButton::Checked, &TRadioButton::SetChecked),
        EnumProp(L"Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment),
    });
    return info;
}

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner)
{
    SetBoundsFields(0, 0, 113, 17);
}

void TRadioButton::SetAlignment(TAlignment alignment)
{
    FAlignment = alignment;
    SetBoxSide(*this, alignment);
}

void TRadioButton::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.BaseClass = L"BUTTON";
    // With taLeftJustify the window gets BS_LEFTTEXT, which puts the caption to the left of the
    // circle. Any other alignment leaves the circle on the left.
    params.Style |= BS_AUTORADIOBUTTON | (FAlignment == taLeftJustify ? BS_LEFTTEXT : 0);
}

void TRadioButton::CreateWnd()
{
    TWinControl::CreateWnd();
    SendMessageW(Handle(), BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TRadioButton::UncheckSiblings()
{
    if (!Parent())
        return;
    // Each sibling is cleared through SetChecked(false), which does not call back here because
    // only checking calls UncheckSiblings. Siblings that are already unchecked are skipped.
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* other = As<TRadioButton>(Parent()->Controls(i)); other && other != this && other->FChecked)
            other->SetChecked(false);
}

void TRadioButton::SetChecked(bool checked)
{
    FChecked = checked;
    // Only the checked button of a group is a tab stop (the arrow keys move within it).
    SetTabStop(checked);
    if (HandleAllocated())
        SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    if (checked)
        UncheckSiblings();
}

void TRadioButton::WndProc(TMessage& message)
{
    // A click that checks the button clears the others of its group.
    if (!MarkButtonMessage(*this, message, FBackground, [this](LRESULT check) {
            // Only a change to checked is acted on. A report of unchecked, or of checked while
            // FChecked is already set, changes nothing.
            if (check == BST_CHECKED && !FChecked)
                SetChecked(true);
        }))
        TWinControl::WndProc(message);
}
