/*
 * Hooks the child control's parent window and hands the parent's WM_NOTIFY, WM_HSCROLL and
 * WM_VSCROLL messages that come from that child to the handler, before the parent handles them.
 */
#include "skin/engine/controls/ParentNotifications.h"

#include <commctrl.h>

TParentNotifications::TParentNotifications(HWND child, THandler handler)
    : FChild(child), FParent(child ? GetParent(child) : nullptr), FHandler(std::move(handler))
{
    if (FParent)
        FHook = AddWindowHook(FParent, this);
}

TParentNotifications::~TParentNotifications() = default;

bool TParentNotifications::WndProc(TWindowMessage& message)
{
    bool ours = false;
    switch (message.Msg) {
    case WM_NOTIFY:
        ours = message.LParam && reinterpret_cast<const NMHDR*>(message.LParam)->hwndFrom == FChild;
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        ours = reinterpret_cast<HWND>(message.LParam) == FChild;
        break;
    default:
        break;
    }
    // Short-circuits: the handler sees only the child's messages, and a false answer lets the
    // parent handle the message as usual.
    return ours && FHandler(message);
}
