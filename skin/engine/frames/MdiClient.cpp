#include "skin/engine/frames/MdiClient.h"

#include "skin/SkinData.h"
#include "skin/engine/SkinManager.h"
#include "skin/engine/SkinMessages.h"
#include "skin/engine/WindowText.h"
#include "skin/engine/frames/FormSkin.h"
#include "skin/engine/menus/MenuBarSkin.h"

#include <cwchar>
#include <utility>

TMdiClientHook::TMdiClientHook(TFormSkin& frame, HWND client) : FFrame(frame), FClient(client)
{
    FHook = AddWindowHook(client, this);
}

bool TMdiClientHook::WndProc(TWindowMessage& m) noexcept
{
    const TEngineCallDepth depth;  // the manager's delayed actions wait while it is on the stack
    try {
        // Nothing of this hook is touched afterwards: the frame's object may be freed in
        // the client's own handling (a child's destruction, a menu).
        return FFrame.MdiClientMessage(m);
    } catch (...) {
        // The skin's part failed: the client goes on with its own handling.
    }
    TFormSkin::PassOnAfterFailure(m);
    return true;
}

void TFormSkin::DetectMdi(LONG_PTR exStyle)
{
    FMdiKind = mdNone;
    FMdiClientWindow = nullptr;
    for (HWND child = GetTopWindow(FHandle); child; child = GetWindow(child, GW_HWNDNEXT))
        if (_wcsicmp(ReadClassName(child).c_str(), L"MDIClient") == 0) {
            FMdiKind = mdFrame;
            FMdiClientWindow = child;
            break;
        }
    if (exStyle & WS_EX_MDICHILD)
        FMdiKind = mdChild;
}

void TFormSkin::ReleaseMdi()
{
    const bool hooked = FClientHook != nullptr;
    FClientHook.reset();
    if (FMdiKind != mdFrame)
        return;
    // Children made through the client turned the skin's menu updates off: the skin goes on
    // serving other windows, whose bars follow their menus again.
    if (hooked && FSkin)
        FSkin->SetMenuUpdate(FSavedMenuUpdate);
    if (FManager.MdiClient == FMdiClientWindow)
        FManager.MdiClient = nullptr;
    if (FForm && FManager.MdiForm == FForm)
        FManager.MdiForm = nullptr;
}

void TFormSkin::MdiMaximizedChanged(bool maximized)
{
    if (FMdiKind != mdChild || !FFrameSkinned || !FHook.Active())
        return;
    if (maximized) {
        // The maximized child is placed by its client so that its frame lies outside the
        // client's view: no region may cut it, and its caption buttons are the platform's.
        DropRegion();
        SetCaptionStyle(true);
        return;
    }
    if (IsIconic(FHandle)) {
        SetCaptionStyle(true);
        return;
    }
    FWindowState = wnNormal;
    FFrameCache.Invalidate();
    BuildRegion();
    SetCaptionStyle(false);
    if (!FRegion.Has())
        FrameChanged();
}

bool TFormSkin::MdiClientMessage(TWindowMessage& m)
{
    if (!FFrameSkinned || !FSkin)
        return false;
    const std::shared_ptr<bool> alive = FAlive;
    switch (m.Msg) {
    case WM_NCCALCSIZE:
        // The client's scroll bars would sit inside the skinned frame beside its own look:
        // they go, unless the skin keeps them.
        if (!FSkin->Options().Contains(xoMDIScrollbar)) {
            const LONG_PTR style = GetWindowLongPtrW(m.Window, GWL_STYLE);
            constexpr LONG_PTR bars = WS_HSCROLL | WS_VSCROLL;
            if (style & bars)
                SetWindowLongPtrW(m.Window, GWL_STYLE, style & ~bars);
        }
        return false;
    case WM_MDICREATE:
        // The frame's menu is changed for the new child through the client (WM_MDISETMENU);
        // the framework's own menu notices would remake the bar once more meanwhile.
        FSkin->SetMenuUpdate(false);
        if (CallNextAlive(m))
            FNewMdiChild = reinterpret_cast<HWND>(m.Result);
        return true;
    case WM_MDIDESTROY: {
        const HWND client = m.Window;
        if (!CallNextAlive(m))
            return true;
        FManager.SetMdiChildMaximized(ActiveChildMaximized());
        if (!*alive || SendMessageW(client, WM_MDIGETACTIVE, 0, 0) || !FMenuBar)
            return true;
        // The last child went: the bar shows the frame's own menu again.
        FSkin->SetMenuUpdate(FSavedMenuUpdate);
        FPress.HotObjects().Reset();
        if (FMenuBar->BuildFromFormMenu())
            MenuEntriesChanged();
        return true;
    }
    case WM_PARENTNOTIFY:
        // A child was just made (not shown yet): skinned now, so that its first paint is the
        // skin's. Left to the focus that comes into it, it would show the platform's frame
        // first. The framework's forms have their handles by now; their controls follow.
        if (LOWORD(m.WParam) == WM_CREATE) {
            const auto child = reinterpret_cast<HWND>(m.LParam);
            if (GetParent(child) == m.Window && (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_MDICHILD))
                FManager.SkinWindow(child);
        }
        return false;
    case WM_MDITILE:
    case WM_MDICASCADE:
        // The client restores a maximized child before it arranges them: the children get
        // their skinned frames back.
        if (FManager.MdiChildMaximized())
            FManager.SetMdiChildMaximized(false);
        return false;
    case WM_MDISETMENU: {
        if (!CallNextAlive(m) || !FMenuBar)
            return true;
        const auto menu = reinterpret_cast<HMENU>(m.WParam);
        if (menu && (menu != FMenuBar->BarMenuHandle() || FNewMdiChild)) {
            FPress.HotObjects().Reset();
            if (FMenuBar->BuildFromHandle(GetMenu(FHandle)))
                MenuEntriesChanged();
        }
        // The platform's bar never shows on the skinned frame.
        if (GetMenu(FHandle))
            SetMenu(FHandle, nullptr);
        return true;
    }
    case WM_MDIREFRESHMENU:
        if (!CallNextAlive(m))
            return true;
        if (const HWND child = std::exchange(FNewMdiChild, nullptr)) {
            FManager.SkinWindow(child);
            PostMessageW(FHandle, WM_SKINPAINTFRAME, 0, 0);
        }
        return true;
    default:
        return false;
    }
}
