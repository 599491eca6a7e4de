// TFormSkin: its life with the window — made, attached (everything built before anything
// of the window changes), refreshed for a new skin, unskinned, and let go of when the form
// or the window goes.
#include "skin/engine/frames/FormSkin.h"

#include "skin/SkinData.h"
#include "skin/core/SkinFrameNeeds.h"
#include "skin/engine/SkinManager.h"
#include "skin/engine/SkinMessages.h"
#include "skin/engine/WindowText.h"
#include "skin/engine/frames/MdiClient.h"
#include "skin/engine/menus/MenuBarSkin.h"
#include "skin/engine/menus/OwnerDrawMenus.h"
#include "skin/engine/controls/ControlAttachment.h"
#include "framework/Form.h"
#include "framework/Properties.h"

#include <vector>

TFormSkin::TFormSkin(TSkinManager& manager, HWND window)
    : TComponent(nullptr), FManager(manager), FHandle(window)
{
    FSmallIcon = std::make_unique<TCountedBitmap>();
    FMenus = std::make_unique<TFormMenus>(manager, window);
    FControls = std::make_unique<TControlAttachment>(window, this, [this] { return FState == lsReady; });
    FControls->OnMenuItemTree = [this](TMenuItem& item) { FMenus->SetItemTreeDrawing(item); };
}

TFormSkin::~TFormSkin()
{
    *FAlive = false;
    // Freed while the window is still attached (its form frees its components before its
    // window): let go of the window without touching its size or look.
    if (FHook.Active())
        QuietUnskin();
    FControls->FreeAll();
    FreeTitleButtons();
    FMenuBar.reset();
    DetachMenus(false);
    FManager.RemoveForm(this);
}

void TFormSkin::AttachForm(TSkinData& skin, TCustomForm& form)
{
    FForm = &form;
    FreeNotification(&form);
    // A form class with automatic scroll bars loses them: they would sit inside the
    // skinned frame, beside the skin's own scroll bars.
    WriteProp(&form, L"AutoScroll", L"False");
    Attach(skin);
}

void TFormSkin::Attach(TSkinData& skin)
{
    if (FHook.Active())
        return;
    FManager.SetStartState(snStarted);
    FSkin = &skin;
    FGeometry = TSkinGeometry(skin.Elements(), ScaleOf(FHandle));
    if (FGeometry.Scale().PrefersDoubleArt())
        FManager.RequestTwins(skin);
    const NONCLIENTMETRICSW metrics = FGeometry.NonClientMetrics();
    FCaptionFont.reset(CreateFontIndirectW(&metrics.lfCaptionFont));
    FOriginalStyle = GetWindowLongPtrW(FHandle, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(FHandle, GWL_EXSTYLE);
    FRightToLeftCaption = (exStyle & WS_EX_LEFTSCROLLBAR) != 0;
    FSystemMenu = GetSystemMenu(FHandle, FALSE);
    FClassName = ReadClassName(FHandle);
    FOwnerWindow = GetWindow(FHandle, GW_OWNER);
    RECT window{};
    GetWindowRect(FHandle, &window);
    GetClientRect(FHandle, &FSavedClientRect);
    FNativeFrameWidth = (window.right - window.left) - FSavedClientRect.right;
    FNativeFrameHeight = (window.bottom - window.top) - FSavedClientRect.bottom;
    FBorderIcons = 0;
    if ((FOriginalStyle & WS_SYSMENU) || FSystemMenu)
        FBorderIcons |= fiSystemMenu;
    if (FOriginalStyle & WS_MINIMIZEBOX)
        FBorderIcons |= fiMinimize;
    if (FOriginalStyle & WS_MAXIMIZEBOX)
        FBorderIcons |= fiMaximize;
    // Without the pictures of its frame and of the caption buttons it offers, the window
    // keeps the platform's frame: it is never left without a title or a way to close it.
    FFrameSkinned = skin.SkinControls().Contains(xcMainMenu) &&
                    SkinDrawsFrame(skin.Elements(), {(FBorderIcons & fiSystemMenu) != 0, (FBorderIcons & fiMinimize) != 0,
                                                     (FBorderIcons & fiMaximize) != 0});
    FIsDialogClass = FClassName == L"#32770" || FClassName == L"TMessageForm";
    FBorderKind = BorderKindOf(FOriginalStyle, exStyle, FIsDialogClass);
    DetectMdi(exStyle);
    // Everything is built before anything of the window changes: a failure here leaves it
    // as it was.
    try {
        LoadSmallIcon();
        ReadWindowState();
        if (FFrameSkinned && GetMenu(FHandle) && FMdiKind != mdChild) {
            FMenuBar = std::make_unique<TMenuBarSkin>(*this, FHandle, skin, FForm ? FForm->Menu() : nullptr);
            FMenuBar->BuildFromMenu(false);
        }
        if (FFrameSkinned)
            UpdateGeometry();
        FMenus->SetSkin(FSkin);
        FWindowMenu.Build(*FMenus, FSkin->MenuImages(), (FBorderIcons & fiMaximize) != 0,
                          (FBorderIcons & fiMinimize) != 0, TNotifyEvent(this, &TFormSkin::SystemPopupClick));
    } catch (...) {
        FMenuBar.reset();
        FTitleButtons.clear();
        FWindowMenu.Drop();
        throw;
    }
    try {
        CommitAttach(skin);
    } catch (...) {
        // Whatever was changed goes back.
        if (FHook.Active())
            FailQuietly();
        throw;
    }
}

// The window's hook, menu and style, last.
void TFormSkin::CommitAttach(TSkinData& skin)
{
    FHook = AddWindowHook(FHandle, this);
    TakeOverWindowMethod();
    if (FMdiKind == mdFrame) {
        FManager.MdiClient = FMdiClientWindow;
        FManager.MdiForm = FForm;
        FSavedMenuUpdate = skin.MenuUpdate();
        FClientHook = std::make_unique<TMdiClientHook>(*this, FMdiClientWindow);
    }
    if (FMenuBar) {
        FMenuBar->TakeMenu();
        // The native frame counted with its menu bar, measured without it: a window not
        // shown yet may not have laid its bar out.
        RECT window{}, client{};
        GetWindowRect(FHandle, &window);
        GetClientRect(FHandle, &client);
        FNativeFrameHeight = (window.bottom - window.top) - client.bottom + FGeometry.SystemMetric(SM_CYMENU);
    }
    if (FFrameSkinned) {
        if (FWindowState != wnMinimized)
            SetCaptionStyle(false);
    } else {
        FState = lsReady;
    }
    AttachMenus();
    // A child maximized before it was skinned: every child keeps the platform's caption.
    if (FFrameSkinned && FMdiKind == mdChild && IsZoomed(FHandle) && !FManager.MdiChildMaximized())
        FManager.SetMdiChildMaximized(true);
    if (FForm) {
        FSavedFormColor = FForm->Color();
        FForm->SetColor(static_cast<TColor>(skin.Elements().ColorButtonFace));
    }
    InvalidateRect(FHandle, nullptr, TRUE);
}

void TFormSkin::FreeTitleButtons()
{
    FPress.Forget();
    FTitleButtons.clear();
    FFrameCache.Invalidate();
}

void TFormSkin::HandleSkinAttach()
{
    if (FSkin)
        FControls->Attach(*FSkin, FForm);
    if (FState == lsWaiting && FFrameSkinned && FMdiKind == mdChild && FManager.MdiChildMaximized()) {
        // Maximized with the other children: the platform's frame, outside the client's view.
        SetCaptionStyle(true);
        FrameChanged();
    } else if (FState == lsWaiting && FFrameSkinned && FWindowState != wnMinimized && FBorderKind != bkNone) {
        FState = lsFitting;
        FitToClient(false);
        FState = lsReady;
        BuildRegion();
    }
    FState = lsReady;
    SetHoverTimer(FActive);
    if (FFrameSkinned)
        RedrawWindow(FHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TFormSkin::RefreshSkin()
{
    // Re-skinning the controls may move the focus (a track bar takes it to repaint):
    // whichever control of this window had it gets it back.
    const HWND focus = GetFocus();
    const bool hadFocus = focus && (focus == FHandle || IsChild(FHandle, focus));
    FState = lsRefreshing;
    if (FForm && FSkin) {
        const auto face = static_cast<TColor>(FSkin->Elements().ColorButtonFace);
        FForm->SetColor(face);
        for (int i = 0; i < FForm->ComponentCount(); ++i)
            if (auto* embedded = dynamic_cast<TCustomForm*>(FForm->Components(i)); embedded && embedded->Parent())
                embedded->SetColor(face);  // a form shown inside this one
    }
    FMenus->SetSkin(FSkin);
    if (FSkin && FSkin->SkinControls().Contains(xcPopupMenu))
        FMenus->SetPopupMenusOwnerDraw(FForm, true);
    FControls->SkinChanged();
    if (FFrameSkinned) {
        FitToClient(true);
        BuildRegion();
        RedrawWindow(FHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    if (hadFocus && IsWindow(focus) && GetFocus() != focus)
        SetFocus(focus);
    FState = lsReady;
}

void TFormSkin::Unhook()
{
    if (!FHook.Active())
        return;
    KillTimer(FHandle, kHoverTimerId);
    FHoverTimer = false;
    FHook.Remove();
    GiveWindowMethodBack();
    ReleaseMdi();
    FPress.Forget();
}

void TFormSkin::QuietUnskin()
{
    FControls->FreeAll();
    Unhook();
    DetachMenus(false);
    FMenuBar.reset();
    FFrameCache.FreeTitleStrip();
    FFrameCache.Invalidate();
}

void TFormSkin::Unskin()
{
    if (!FHook.Active())
        return;
    FControls->FreeAll();
    Unhook();
    DetachMenus(FState != lsDestroying);
    if (FForm && FState != lsDestroying)
        FForm->SetColor(FSavedFormColor);
    if (!FFrameSkinned) {
        // Only the controls were skinned: each shows its own look again at once.
        if (FForm && FState != lsDestroying)
            for (TComponent* component : std::vector<TComponent*>(FForm->ComponentList()))
                if (auto* control = As<TControl>(component))
                    control->Invalidate();
        return;
    }
    SetCaptionStyle(true);
    FFrameCache.FreeTitleStrip();
    FFrameCache.Invalidate();
    if (FMenuBar) {
        FPress.HotObjects().Reset();
        FMenuBar->GiveMenuBack();
        FMenuBar.reset();
    }
    // A window not fitted yet (its skin attaches on a posted message) still has its
    // native size, and so has a maximized or minimized MDI child (its client sizes it).
    const bool normalMdiChild = FMdiKind == mdChild && !IsZoomed(FHandle) && !IsIconic(FHandle);
    if (FState != lsDestroying && FState != lsWaiting && (normalMdiChild || !(FOriginalStyle & WS_CHILD))) {
        // The native frame back around the same client area.
        RECT r{};
        GetWindowRect(FHandle, &r);
        const int width = (r.right - r.left) - (FFrame.Left + FFrame.Right - FNativeFrameWidth);
        const int height = (r.bottom - r.top) - (FFrame.Top + FMenuHeight + FFrame.Bottom - FNativeFrameHeight);
        SetWindowPos(FHandle, nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    FMenuHeight = 0;
    FRegion.Remove(FHandle, true);
}

// The form goes (before its window): nothing of it is used again, the window is let go of
// as it is, and the manager frees this object.
void TFormSkin::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component)
        RelayGone(*component);
    if (operation != opRemove || !component || component != FForm)
        return;
    if (FHook.Active()) {
        // Its window goes after its components: hidden now, as its destruction would hide
        // it, so that nothing of their teardown paints the platform's frame over the
        // skinned one (an MDI frame's client puts the frame's menu back, and the frame is
        // drawn again, for each child it destroys).
        if (FFrameSkinned && !(FOriginalStyle & WS_CHILD) && IsWindowVisible(FHandle))
            SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        QuietUnskin();
    }
    ReleaseMdi();
    FControls->FreeAll();
    FForm = nullptr;
    FState = lsDead;
    FManager.FormGone(this);
}

void TFormSkin::WindowDestroyed(HWND)
{
    FHoverTimer = false;
    FPress.Forget(false);
    FState = lsDead;
}
