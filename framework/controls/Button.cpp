/*
 * Wraps the system BUTTON class as a push button. CreateParams picks BS_DEFPUSHBUTTON or
 * BS_PUSHBUTTON from Default, and SetDefault changes the style of a live window. WndProc turns
 * BN_CLICKED and a matching dialog accelerator into Click, which first passes ModalResult to the
 * parent form and then runs the base click.
 */
#include "framework/controls/Button.h"
#include "framework/Form.h"
#include "framework/Text.h"

const TClassInfo& TButton::StaticClass()
{
    static const TClassInfo info(L"TButton", &TWinControl::StaticClass(), {
        StrProp(L"Caption", &TButton::Caption, &TButton::SetCaption),
        BoolProp(L"Default", &TButton::Default, &TButton::SetDefault),
        BoolProp(L"Cancel", &TButton::Cancel, &TButton::SetCancel),
        IntProp(L"ModalResult", &TButton::ModalResult, &TButton::SetModalResult),
    });
    return info;
}

TButton::TButton(TComponent* owner) : TWinControl(owner)
{
    SetBoundsFields(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.BaseClass = L"BUTTON";
    params.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool v)
{
    FDefault = v;
    // With TRUE the window redraws at once; before the handle exists, CreateParams applies
    // FDefault instead.
    if (HandleAllocated())
        SendMessageW(Handle(), BM_SETSTYLE, v ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::Click()
{
    // Zero means no modal result. With no parent form the result is dropped, but the base click
    // still runs.
    if (FModalResult != 0)
        if (TCustomForm* form = GetParentForm(this))
            form->SetModalResult(FModalResult);
    TWinControl::Click();
}

void TButton::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        if (HIWORD(message.WParam) == BN_CLICKED)
            Click();
        message.Result = 0;
        return;
    case CM_DIALOGCHAR:
        // A disabled or hidden button answers 0 even when the character matches its accelerator.
        if (IsAccelerator(static_cast<wchar_t>(message.WParam), Caption()) && Enabled() && Visible()) {
            Click();
            message.Result = 1;
            return;
        }
        message.Result = 0;
        return;
    default:
        break;
    }
    TWinControl::WndProc(message);
}
