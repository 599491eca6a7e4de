/*
 * The edit's text holds the value: Value parses the caption and SetValue writes it back, both
 * through Limited. CreateWnd adds an up-down window as a child of the edit, and PlaceButton keeps
 * it against the right edge after every resize. WndProc turns the up-down's UDN_DELTAPOS notices
 * and the Up and Down keys into steps of FIncrement.
 */
#include "framework/controls/SpinEdit.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <string>

const TClassInfo& TSpinEdit::StaticClass()
{
    static const TClassInfo info(L"TSpinEdit", &TCustomEdit::StaticClass(), {
        IntProp(L"Value", &TSpinEdit::Value, &TSpinEdit::SetValue),
        IntProp(L"MinValue", &TSpinEdit::MinValue, &TSpinEdit::SetMinValue),
        IntProp(L"MaxValue", &TSpinEdit::MaxValue, &TSpinEdit::SetMaxValue),
        IntProp(L"Increment", &TSpinEdit::Increment, &TSpinEdit::SetIncrement),
    });
    return info;
}

TSpinEdit::TSpinEdit(TComponent* owner) : TCustomEdit(owner)
{
    SetCaption(L"0");
}

int TSpinEdit::Limited(int v) const
{
    // When both limits are 0 any value passes. Otherwise the upper bound is raised to MinValue if
    // MaxValue is lower, so Min 10 with Max 5 always gives 10.
    return FMaxValue == 0 && FMinValue == 0 ? v : std::clamp(v, FMinValue, std::max(FMinValue, FMaxValue));
}

int TSpinEdit::Value() const
{
    // wcstol stops at the first character that is not a digit and gives 0 when there is no number,
    // so "12abc" reads 12 and empty text reads 0 before the limits apply.
    return Limited(static_cast<int>(std::wcstol(Caption().c_str(), nullptr, 10)));
}

void TSpinEdit::SetValue(int v)
{
    SetCaption(std::to_wstring(Limited(v)));
}

void TSpinEdit::CreateWnd()
{
    TCustomEdit::CreateWnd();
    // The arrows live inside the edit, so they move and hide with it; the text keeps
    // clear of them.
    FButton = CreateWindowExW(0, UPDOWN_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, Handle(), nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    SendMessageW(FButton, UDM_SETRANGE32, static_cast<WPARAM>(-1), 1);
    PlaceButton();
}

void TSpinEdit::PlaceButton()
{
    if (!FButton)
        return;
    RECT client{};
    GetClientRect(Handle(), &client);
    // The arrows are never wider than the client area, so a very narrow edit gets arrows as wide
    // as itself rather than arrows that stick out on the left.
    const int width = std::min(GetSystemMetrics(SM_CXVSCROLL), static_cast<int>(client.right));
    SetWindowPos(FButton, nullptr, client.right - width, 0, width, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    // A right margin one pixel wider than the arrows keeps typed text from running under them.
    SendMessageW(Handle(), EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, width + 1));
}

void TSpinEdit::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_NOTIFY: {
        const auto* change = reinterpret_cast<const NMUPDOWN*>(message.LParam);
        if (change->hdr.hwndFrom == FButton && change->hdr.code == UDN_DELTAPOS) {
            // The arrows' range runs upwards (-1 to 1), so the up arrow asks for +1.
            SetValue(Value() + change->iDelta * FIncrement);
            message.Result = 1; // the arrows keep no position of their own
            return;
        }
        break;
    }
    case WM_KEYDOWN:
        if (message.WParam == VK_UP || message.WParam == VK_DOWN) {
            // Up and Down are handled here and never reach the edit. Each key steps by one
            // Increment and passes through SetValue's limits.
            SetValue(Value() + (message.WParam == VK_UP ? FIncrement : -FIncrement));
            message.Result = 0;
            return;
        }
        break;
    case WM_SIZE:
        TCustomEdit::WndProc(message);
        // The edit handles WM_SIZE first, so the client rectangle is already the new one when the
        // arrows are placed.
        PlaceButton();
        return;
    case WM_NCDESTROY:
        // The up-down window goes with its parent edit. Clearing the handle makes PlaceButton and
        // the WM_NOTIFY test ignore it until CreateWnd makes a new one.
        FButton = nullptr;
        break;
    default:
        break;
    }
    TCustomEdit::WndProc(message);
}
