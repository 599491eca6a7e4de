// TFormSkin as the window's message router: the hook's window procedure (one catch
// boundary), the messages of the frame (size, activation, hit tests, system commands,
// painting) and the mouse on the title-bar buttons and menu-bar entries.
#include "skin/engine/frames/FormSkin.h"

#include "skin/SkinData.h"
#include "skin/engine/SkinManager.h"
#include "skin/engine/SkinMessages.h"
#include "skin/engine/menus/MenuBarSkin.h"
#include "skin/engine/menus/OwnerDrawMenus.h"
#include "skin/engine/controls/ControlAttachment.h"
#include "framework/Application.h"
#include "framework/ScopeExit.h"

#include <windowsx.h>

#include <algorithm>

namespace {

POINT PointOf(LPARAM lParam)
{
    // Sign-extended: a point on a second screen left of or above the first is negative.
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

}  // namespace

void TFormSkin::SetHoverTimer(bool enabled)
{
    if (enabled == FHoverTimer || !FHook.Active())
        return;
    FHoverTimer = enabled;
    if (enabled)
        SetTimer(FHandle, kHoverTimerId, 250, nullptr);
    else
        KillTimer(FHandle, kHoverTimerId);
}

void TFormSkin::CheckHover()
{
    FControls->CheckHotButton();
    if (!(FMenuBar && FMenuBar->DroppedDown()))
        FPress.CheckHover();
}

// Runs the default handling with WS_VISIBLE cleared: Wine's DefWindowProc paints the
// native caption directly (no WM_NCPAINT) on WM_SETTEXT and WM_SETICON, and skips that for
// an invisible window. Nothing is unmapped; the style comes back at once.
// The default handling may run a loop (moving, sizing, a close prompt) in which this object
// is freed: the guard keeps the handle by value and touches nothing of the object.
bool TFormSkin::CallDefaultHidden(TWindowMessage& message)
{
    const HWND window = FHandle;
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    if (!(style & WS_VISIBLE))
        return CallNextAlive(message);
    SetWindowLongPtrW(window, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_VISIBLE));
    const TScopeExit restore([window] {
        if (IsWindow(window))
            SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_VISIBLE);
    });
    return CallNextAlive(message);
}

bool TFormSkin::CallNextAlive(TWindowMessage& message)
{
    const std::shared_ptr<bool> alive = FAlive;
    try {
        message.CallNext();
    } catch (...) {
        // The window's own handling failed (the application's code, not the skin's): it is
        // reported as the framework reports it, and the skin goes on.
        if (Application)
            Application->HandleMessageException(nullptr, message.Msg);
    }
    return *alive;
}

bool TFormSkin::WndProc(TWindowMessage& m) noexcept
{
    const std::shared_ptr<bool> alive = FAlive;
    const TEngineCallDepth depth;  // the manager's delayed actions wait while it is on the stack
    try {
        return HandleMessage(m);
    } catch (...) {
        // A failure of the skin's own handling: the window gets its own look back, quietly,
        // and the message goes on to its own handling.
        if (*alive)
            FailQuietly();
    }
    PassOnAfterFailure(m);
    return true;
}

void TFormSkin::PassOnAfterFailure(TWindowMessage& m) noexcept
{
    try {
        m.CallNext();
    } catch (...) {
        try {
            if (Application)
                Application->HandleMessageException(nullptr, m.Msg);
        } catch (...) {
        }
    }
}

void TFormSkin::FailQuietly() noexcept
{
    try {
        Unskin();
    } catch (...) {
        try {
            QuietUnskin();
        } catch (...) {
        }
    }
    FHook.Remove();
    FState = lsFailed;
}

bool TFormSkin::HandleMessage(TWindowMessage& m)
{
    switch (m.Msg) {
    case WM_SKINQUERY:
        m.Result = 1;
        return true;
    case WM_SKINATTACH:
        HandleSkinAttach();
        m.Result = 0;
        return true;
    case WM_NCDESTROY:
        FState = lsDestroying;
        KillTimer(FHandle, kHoverTimerId);
        FHoverTimer = false;
        if (CallNextAlive(m))
            FState = lsDead;
        return true;
    case WM_TIMER:
        if (m.WParam != kHoverTimerId)
            break;
        CheckHover();
        return true;
    case WM_INITMENUPOPUP:
        FManager.MenuKind = reinterpret_cast<HMENU>(m.WParam) == FSystemMenu ? mkWindowMenu : mkDropDown;
        break;
    case WM_MENUSELECT:
        if (FMenuBar && FMenuBar->DroppedDown())
            FMenuBar->NoteSelection(m.WParam, m.LParam);
        break;
    case WM_MEASUREITEM:
        if (!FMenus->HandleMeasureItem(m))
            break;
        return true;
    case WM_DRAWITEM:
        if (!FMenus->HandleDrawItem(m))
            break;
        return true;
    case WM_ERASEBKGND:
        if (FForm || !FSkin)
            break;
        {
            RECT client{};
            GetClientRect(FHandle, &client);
            FillRect(reinterpret_cast<HDC>(m.WParam), &client, FSkin->ButtonFaceBrush());
        }
        m.Result = 1;
        return true;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG:
        if (FForm || !FSkin || !FSkin->ButtonFaceBrush())
            break;
        if (!CallNextAlive(m))
            return true;
        SetBkMode(reinterpret_cast<HDC>(m.WParam), TRANSPARENT);
        if (m.Msg != WM_CTLCOLORBTN)
            m.Result = reinterpret_cast<LRESULT>(FSkin->ButtonFaceBrush());
        return true;
    default:
        break;
    }
    if (!FFrameSkinned || ((FOriginalStyle & WS_CHILD) && FMdiKind != mdChild))
        return false;
    return FrameMessage(m);
}

bool TFormSkin::FrameMessage(TWindowMessage& m)
{
    switch (m.Msg) {
    case WM_COMMAND: {
        // A choice in the platform's window menu comes back as a command: it is a system
        // command.
        const WORD id = LOWORD(m.WParam);
        static constexpr WORD relayed[] = {SC_SIZE, SC_MOVE, SC_MINIMIZE, SC_MAXIMIZE, SC_NEXTWINDOW,
                                           SC_PREVWINDOW, SC_CLOSE, SC_RESTORE};
        if (id >= 0xFF00 || std::find(std::begin(relayed), std::end(relayed), id) == std::end(relayed))
            return false;
        PostMessageW(FHandle, WM_SYSCOMMAND, id, 0);
        m.Result = 0;
        return true;
    }
    case WM_GETMINMAXINFO:
        if (!CallNextAlive(m))
            return true;
        ReadWindowState();
        // A minimized window has the platform's caption; so has a maximized MDI child.
        SetCaptionStyle(FWindowState == wnMinimized || (FMdiKind == mdChild && FWindowState == wnMaximized));
        if (FBorderKind == bkSizeable && m.LParam) {
            auto* info = reinterpret_cast<MINMAXINFO*>(m.LParam);
            info->ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
        }
        return true;
    case WM_DPICHANGED:
        // Moved to a monitor of another scale: the frame's measures follow first; the
        // window's own handling then takes the suggested rectangle (and WM_SIZE cuts the
        // shape again).
        ScaleChanged();
        return false;
    case WM_SIZE:
        if (!CallNextAlive(m))
            return true;
        switch (m.WParam) {
        case SIZE_RESTORED: FWindowState = wnNormal; break;
        case SIZE_MINIMIZED: FWindowState = wnMinimized; break;
        case SIZE_MAXIMIZED: FWindowState = wnMaximized; break;
        default: break;
        }
        if (FMdiKind == mdChild) {
            const std::shared_ptr<bool> alive = FAlive;
            if (TFormSkin* frame = FManager.FindForm(GetAncestor(FHandle, GA_ROOT)))
                frame->MdiChildChanged();  // a maximized child's buttons on the frame's bar
            // The children maximized, or this one not normal: the platform's frame.
            if (!*alive || FManager.MdiChildMaximized() || FWindowState != wnNormal)
                return true;
        }
        if (FWindowState != wnMinimized) {
            // Back from minimized: the native caption goes again.
            SetCaptionStyle(false);
            FFrameCache.Invalidate();
            if (FState == lsReady || FState == lsRefreshing)
                BuildRegion();
        }
        return true;
    case WM_ACTIVATE:
        FActive = LOWORD(m.WParam) != WA_INACTIVE;
        return false;
    case WM_WINDOWPOSCHANGED:
        ReadWindowState();
        return false;
    case WM_SYSCOMMAND:
        HandleSysCommand(m);
        return true;
    default:
        break;
    }
    return PaintedFrameMessage(m);
}

void TFormSkin::HandleSysCommand(TWindowMessage& m)
{
    const WPARAM command = m.WParam & 0xFFF0;
    const wchar_t key = static_cast<wchar_t>(LOWORD(m.LParam));
    const HWND root = GetAncestor(FHandle, GA_ROOT);
    if (command == SC_KEYMENU && (GetWindowLongPtrW(FHandle, GWL_EXSTYLE) & WS_EX_MDICHILD) && key != L'-' && root &&
        root != FHandle) {
        // An MDI child has no bar of its own, maximized or not: the menu keys are the
        // frame's (Alt with the minus key opens the child's window menu).
        m.Result = SendMessageW(root, WM_SYSCOMMAND, m.WParam, m.LParam);
        return;
    }
    if (command == SC_KEYMENU && FramePainted() && GetCapture() == nullptr && !(FMenuBar && FMenuBar->DroppedDown())) {
        // Alt+Space opens the window menu under the title (Alt with the minus key an MDI
        // child's).
        if (key == L' ' || (key == L'-' && (GetWindowLongPtrW(FHandle, GWL_EXSTYLE) & WS_EX_MDICHILD))) {
            RECT r{};
            GetWindowRect(FHandle, &r);
            ShowWindowMenu({r.left + FFrame.Left, r.top + FFrame.Top});
            m.Result = 0;
            return;
        }
        // The menu key alone (Alt or F10) enters no menu mode: the platform would light
        // its own caption and menu. A letter of a bar entry is the bar's: a framework form
        // has opened it already through its dialog characters (or held it back, with Shift
        // or Ctrl); a window without one opens it here.
        TMenuBtn* entry = key && FMenuBar ? FMenuBar->AccelItem(key) : nullptr;
        if (!key || entry) {
            if (entry && !FForm && AltAloneHeld())
                ClickItem(*entry);
            m.Result = 1;
            return;
        }
        // Other keys go on to the default handling (which finds no menu for them).
    }
    switch (command) {
    case SC_MINIMIZE:
        FWindowState = wnMinimized;
        if (FMdiKind == mdChild)
            SetCaptionStyle(true);
        break;
    case SC_MAXIMIZE: FWindowState = wnMaximized; break;
    case SC_RESTORE:
        FWindowState = wnNormal;
        if (FMdiKind == mdChild)
            SetCaptionStyle(false);
        break;
    case SC_MOVE:
    case SC_SIZE:
        // The move and size loops run inside the default handling and end at once on a
        // window that is not visible: these must not be hidden. They paint no caption.
        CallNextAlive(m);
        return;
    default: break;
    }
    CallDefaultHidden(m);
}

bool TFormSkin::PaintedFrameMessage(TWindowMessage& m)
{
    if (!FramePainted())
        return false;
    // Wine paints its native frame itself on these, without WM_NCPAINT; from attaching on
    // (also before the frame is fitted) they never reach the default handling unguarded.
    switch (m.Msg) {
    case WM_SETTEXT:
    case WM_SETICON:
        if (!CallDefaultHidden(m))
            return true;
        FFrameCache.Invalidate();
        if (m.Msg == WM_SETICON)
            LoadSmallIcon();
        PaintFrame();
        return true;
    case WM_NCACTIVATE:
        HandleActivation(m);
        return true;
    case WM_NCPAINT:
        if (FState == lsWaiting || !FSkin || !FSkin->PaintNonClient) {
            m.Result = 0;  // the frame is painted once it is fitted
            return true;
        }
        PaintFrame();
        m.Result = 0;
        return true;
    default:
        break;
    }
    if (FState == lsWaiting)
        return false;
    switch (m.Msg) {
    case WM_NCCALCSIZE:
        HandleCalcSize(m);
        return true;
    case WM_NCHITTEST: {
        if (!CallNextAlive(m))
            return true;
        RECT r{};
        GetWindowRect(FHandle, &r);
        m.Result = RefineHitTest(m.Result, ScreenToWindow(PointOf(m.LParam)), r.right - r.left, FFrame, FMenuHeight,
                                 FGeometry.Px(kTitleSizingEdge));
        return true;
    }
    case WM_SKINPAINTFRAME:
        // Asked for (also by an application whose own title-bar buttons changed what
        // they show): laid out and composed again, not copied from the last paint.
        FFrameCache.Invalidate();
        PaintFrame();
        m.Result = 0;
        return true;
    default:
        return MouseMessage(m);
    }
}

void TFormSkin::HandleActivation(TWindowMessage& m)
{
    const bool active = m.WParam != 0;
    if (active != FActive)
        FFrameCache.Invalidate();
    FActive = active;
    SetHoverTimer(FActive && FState != lsWaiting);
    if (!FActive && !FPress.Held())
        FPress.HotObjects().Reset();
    // The default handling keeps the platform's activation state; lParam -1 tells it not
    // to paint its caption. An MDI frame's default handling (DefFrameProc) hands the
    // message on to its client, which hands it to the active child: it is not sent twice.
    m.LParam = -1;
    if (!CallNextAlive(m))
        return;
    PaintFrame();
    m.Result = TRUE;
}

void TFormSkin::HandleCalcSize(TWindowMessage& m)
{
    if (!m.LParam) {
        CallNextAlive(m);
        return;
    }
    // Both forms of the message get the skinned client: with wParam false the rectangle is
    // the window's, to be turned into its client rectangle just the same.
    auto* rect = reinterpret_cast<RECT*>(m.LParam);
    const RECT proposed = *rect;
    if (!CallNextAlive(m))
        return;
    *rect = SkinnedClientRect(proposed, FFrame, FMenuHeight);
    // A form's border-width band lies inside the skinned frame too.
    if (const int band = BorderBand())
        InflateRect(rect, -band, -band);
    if (m.WParam) {
        auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam);
        params->rgrc[1] = params->rgrc[0];
        m.Result = WVR_VALIDRECTS;
    } else {
        m.Result = 0;
    }
}

bool TFormSkin::MouseMessage(TWindowMessage& m)
{
    if (FPress.Held()) {
        TWinSysButton* released = nullptr;
        const bool used = FPress.HeldMessage(m, released);
        if (released) {
            POINT cursor{};
            GetCursorPos(&cursor);
            DoAction(*released, cursor);
        }
        return used;
    }
    switch (m.Msg) {
    case WM_NCMOUSEMOVE: {
        if (!FActive) {
            m.Result = 0;  // an inactive window's title does not light up
            return true;
        }
        if (TWinSysButton* button = ButtonAt(ScreenToWindow(PointOf(m.LParam)))) {
            button->Hover();
            m.Result = 0;
            return true;
        }
        if (TMenuBtn* entry = FMenuBar ? FMenuBar->ItemAt(ScreenToWindow(PointOf(m.LParam))) : nullptr) {
            entry->Hover();
            m.Result = 0;
            return true;
        }
        if (TNCObject* hot = FPress.Hot())
            hot->Leave();
        return false;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
        if (TWinSysButton* button = ButtonAt(ScreenToWindow(PointOf(m.LParam)))) {
            // Never to the default handling: Wine would run its own loop drawing classic
            // buttons. The button acts when the mouse is released over it.
            if (!FActive)
                SetForegroundWindow(FHandle);
            FPress.Begin(*button);
            m.Result = 0;
            return true;
        }
        if (TMenuBtn* entry = FMenuBar ? FMenuBar->ItemAt(ScreenToWindow(PointOf(m.LParam))) : nullptr) {
            if (!FActive)
                SetForegroundWindow(FHandle);
            // A press posted by ClickItem (hit code HTCLIENT) came from the keyboard: the
            // drop-down opens with its first item selected.
            FMenuBar->DropDown(*entry, m.WParam == HTCLIENT);
            m.Result = 0;
            return true;
        }
        if (m.Msg == WM_NCLBUTTONDBLCLK) {
            // Anywhere else in the frame (caption, borders, the bar beside its entries) a
            // double click maximizes or restores, and goes no further. On a title-bar
            // button or a bar entry it is a second press of it.
            if (FWindowState != wnNormal)
                Restore();
            else if (FBorderIcons & fiMaximize)
                ToggleMaximize();
            m.Result = 0;
            return true;
        }
        if (m.WParam == HTCAPTION && FWindowState == wnMaximized && FActive) {
            m.Result = 0;  // a maximized window is not dragged by its title
            return true;
        }
        return false;
    }
    case WM_NCLBUTTONUP:
        if (ButtonAt(ScreenToWindow(PointOf(m.LParam)))) {
            m.Result = 0;
            return true;
        }
        return false;
    case WM_NCRBUTTONDOWN:
        // An MDI child's caption keeps the platform's handling (its window menu is the
        // platform's, opened from its client).
        if (m.WParam != HTCAPTION || FMdiKind == mdChild)
            return false;
        ShowWindowMenu(PointOf(m.LParam));
        m.Result = 0;
        return true;
    default:
        return false;
    }
}
