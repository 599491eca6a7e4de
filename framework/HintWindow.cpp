#include "framework/HintWindow.h"
#include "framework/Application.h"
#include "framework/WinControl.h"

#include <commctrl.h>

#include <string>
#include <unordered_set>

namespace {

// Made when the mouse first enters a window with a hint: a start makes no tooltip window.
HWND Tooltip()
{
    static HWND tooltip = [] {
        HWND t = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Application->Handle(),
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
        if (t)
            SendMessageW(t, TTM_SETMAXTIPWIDTH, 0, 600);
        return t;
    }();
    return tooltip;
}

// The windows the tooltip knows.
std::unordered_set<HWND> gAdded;

TOOLINFOW ToolFor(HWND control)
{
    TOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = Application->Handle();
    ti.uId = reinterpret_cast<UINT_PTR>(control);
    ti.lpszText = LPSTR_TEXTCALLBACKW;
    return ti;
}

} // namespace

void HintMouseEntered(HWND control, WPARAM keys, LPARAM position)
{
    if (gAdded.count(control))
        return;
    HWND tooltip = Tooltip();
    if (!tooltip)
        return;
    TOOLINFOW ti = ToolFor(control);
    if (!SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)))
        return;
    gAdded.insert(control);
    // The tooltip follows the window's mouse messages from now on; this first one it is
    // given, so the hint's delay starts now, as it would have for a window added before.
    MSG move{control, WM_MOUSEMOVE, keys, position, static_cast<DWORD>(GetMessageTime()), {}};
    GetCursorPos(&move.pt);
    SendMessageW(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

void UnregisterHint(HWND control)
{
    if (!gAdded.erase(control))
        return;
    TOOLINFOW ti = ToolFor(control);
    SendMessageW(Tooltip(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

bool HandleHintNotify(TMessage& message)
{
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(message.LParam);
    if (info->hdr.code != TTN_GETDISPINFOW)
        return false;
    static std::wstring text; // the tooltip reads the text after this returns
    text.clear();
    TWinControl* control = FindControl(reinterpret_cast<HWND>(info->hdr.idFrom));
    if (control && control->EffectiveShowHint())
        text = control->Hint();
    info->lpszText = text.data();
    info->hinst = nullptr;
    message.Result = 0;
    return true;
}
