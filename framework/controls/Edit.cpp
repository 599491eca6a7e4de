/*
 * Wraps the system EDIT control as a one-line text box. ReadOnly and MaxLength are kept in fields,
 * so they can be set before the window exists. CreateParams and CreateWnd apply them to each new
 * window, and the setters also send them to a live one. The parent reflects the edit's WM_COMMAND
 * back as CN_COMMAND, and WndProc turns EN_CHANGE into OnChange.
 */
#include "framework/controls/Edit.h"

const TClassInfo& TCustomEdit::StaticClass()
{
    static const TClassInfo info(L"TCustomEdit", &TWinControl::StaticClass(), {
        StrProp(L"Text", &TCustomEdit::Caption, &TCustomEdit::SetCaption),
        BoolProp(L"ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly),
        IntProp(L"MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength),
        EventProp(L"OnChange", &TCustomEdit::OnChange),
    });
    return info;
}

const TClassInfo& TEdit::StaticClass()
{
    static const TClassInfo info(L"TEdit", &TCustomEdit::StaticClass());
    return info;
}

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner)
{
    SetBoundsFields(0, 0, 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

void TCustomEdit::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.BaseClass = L"EDIT";
    // ES_AUTOHSCROLL lets typing run past the right edge; without it, input stops when the box is
    // full.
    params.Style |= ES_AUTOHSCROLL | (FReadOnly ? ES_READONLY : 0);
    params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::CreateWnd()
{
    TWinControl::CreateWnd();
    // The limit is sent after the window exists, since no style carries it. A MaxLength of 0, the
    // default, asks the edit for its largest limit.
    SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
}

void TCustomEdit::SetReadOnly(bool v)
{
    FReadOnly = v;
    // Without a handle only the field changes; CreateParams turns it into ES_READONLY when the
    // window is created.
    if (HandleAllocated())
        SendMessageW(Handle(), EM_SETREADONLY, v, 0);
}

void TCustomEdit::SetMaxLength(int v)
{
    FMaxLength = v;
    if (HandleAllocated())
        SendMessageW(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(v), 0);
}

void TCustomEdit::WndProc(TMessage& message)
{
    // Every reflected command is answered here with 0, and only EN_CHANGE raises OnChange; other
    // notification codes go no further.
    if (message.Msg == CN_COMMAND) {
        if (HIWORD(message.WParam) == EN_CHANGE)
            OnChange(this);
        message.Result = 0;
        return;
    }
    TWinControl::WndProc(message);
}
