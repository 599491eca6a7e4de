#include "skin/engine/frames/FormSkin.h"

#include "skin/SkinData.h"
#include "skin/core/SkinFrameNeeds.h"
#include "skin/engine/SkinManager.h"
#include "skin/engine/SkinMessages.h"
#include "skin/engine/WindowText.h"
#include "skin/engine/frames/MdiClient.h"
#include "skin/engine/menus/MenuBarSkin.h"
#include "skin/engine/menus/OwnerDrawMenus.h"
#include "skin/engine/menus/WindowMenu.h"
#include "skin/engine/controls/ControlAttachment.h"
#include "framework/Application.h"
#include "framework/DeviceContext.h"
#include "framework/Form.h"
#include "framework/Menus.h"
#include "framework/Messages.h"
#include "framework/Properties.h"
#include "framework/ScopeExit.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

namespace {

constexpr UINT_PTR kHoverTimerId = 0x4B53;  // the hover check's timer on the skinned window

POINT PointOf(LPARAM lParam)
{
    // Sign-extended: a point on a second screen left of or above the first is negative.
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// Whether the keys held are Alt alone (no Shift, Ctrl or mouse button): only then does a
// letter open a menu-bar entry.
bool AltAloneHeld()
{
    BYTE keys[256]{};
    if (!GetKeyboardState(keys))
        return false;
    const auto down = [&](int key) { return (keys[key] & 0x80) != 0; };
    return down(VK_MENU) && !down(VK_SHIFT) && !down(VK_CONTROL) && !down(VK_LBUTTON) && !down(VK_RBUTTON) &&
           !down(VK_MBUTTON);
}

}  // namespace

// The form's window method while it is skinned. It is one of the form's components, so it
// lives as long as the form: a method that someone put in front of it after the skin
// may still pass messages to it after the skin let go, and then it passes them on
// unchanged. One per form, used again when the form is skinned again.
class TFormSkin::TMethodRelay : public TComponent {
public:
    explicit TMethodRelay(TCustomForm& form) : TComponent(&form), Form(form) {}
    ~TMethodRelay() override
    {
        // Freed with the form's components while its window is still to go: the form's
        // method must not lead here any more.
        if (Form.WindowProc.Data() == this)
            Form.WindowProc = Previous;
    }
    void Call(TMessage& message)
    {
        ++Depth;
        const TScopeExit done([&] { --Depth; });
        if (Skin)
            Skin->FormWindowMethod(message);
        else
            Previous(message);
    }
    TCustomForm& Form;
    TFormSkin* Skin = nullptr;
    TWndMethod Previous;
    bool InChain = false;  // the form's method, or one in front of it, leads here
    int Depth = 0;         // messages it is passing on now
};

TFormSkin::TFormSkin(TSkinManager& manager, HWND window)
    : TComponent(nullptr), FManager(manager), FHandle(window)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        FCaptionFont.reset(CreateFontIndirectW(&metrics.lfCaptionFont));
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
        FNativeFrameHeight = (window.bottom - window.top) - client.bottom + GetSystemMetrics(SM_CYMENU);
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

void TFormSkin::UpdateGeometry()
{
    if (!FSkin || FSkin->Empty())
        return;
    FFrame = FrameThicknessOf(FSkin->Elements(), FBorderKind);
    FMenuHeight = FMenuBar ? GetSystemMetrics(SM_CYMENU) : 0;
    FreeTitleButtons();
    for (const auto& record : FSkin->Elements().SysButtons)
        FTitleButtons.push_back(std::make_unique<TWinSysButton>(*this, *record));
    FFrameCache.Invalidate();
}

void TFormSkin::FreeTitleButtons()
{
    FPress.Forget();
    FTitleButtons.clear();
    FFrameCache.Invalidate();
}

void TFormSkin::LoadSmallIcon()
{
    FIconSize = GetSystemMetrics(SM_CXSMICON);
    const int height = GetSystemMetrics(SM_CYSMICON);
    FSmallIcon->SetSize(FIconSize, height);
    FTitleIcon.reset();
    TCanvas& canvas = *FSmallIcon->Canvas();
    const RECT all = {0, 0, FIconSize, height};
    const TGdiHandle<HBRUSH> magenta(CreateSolidBrush(RGB(255, 0, 255)));
    FillRect(canvas.Handle(), &all, magenta.get());
    FIconHandle = reinterpret_cast<HICON>(SendMessageW(FHandle, WM_GETICON, ICON_SMALL, 0));
    if (!FIconHandle)
        FIconHandle = reinterpret_cast<HICON>(SendMessageW(FHandle, WM_GETICON, ICON_BIG, 0));
    if (!FIconHandle)
        FIconHandle = reinterpret_cast<HICON>(GetClassLongPtrW(FHandle, GCLP_HICONSM));
    if (!FIconHandle) {
        // Kivora's windows carry no icon: the skin's own small icon stands in, from this
        // skin or, when it has none, from the last main-window skin that has one.
        const TBitmap* picture = FSkin && !FSkin->IconImage.Empty() ? &FSkin->IconImage : nullptr;
        if (!picture)
            for (TSkinData* skin : FManager.Skins())
                if (skin->SkinFormtype() == sfMainform && !skin->IconImage.Empty())
                    picture = &skin->IconImage;
        if (picture) {
            SetStretchBltMode(canvas.Handle(), COLORONCOLOR);
            StretchBlt(canvas.Handle(), 0, 0, FIconSize, height, const_cast<TBitmap*>(picture)->Canvas()->Handle(), 0,
                       0, picture->Width(), picture->Height(), SRCCOPY);
            return;
        }
        // Without one, the system's application icon.
        FIconHandle = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(32512) /*IDI_APPLICATION*/,
                                                    IMAGE_ICON, 0, 0, LR_SHARED));
    }
    if (!FIconHandle)
        return;
    // An icon's soft edge is partly transparent: drawn over the magenta key and then keyed,
    // it would leave a magenta fringe. The title draws this copy with the icon's own alpha
    // straight into the composed strip instead (DrawButtonPicture); the copy is ours, so the
    // window may change or destroy its icon meanwhile.
    FTitleIcon.reset(static_cast<HICON>(CopyImage(FIconHandle, IMAGE_ICON, FIconSize, height, LR_COPYFROMRESOURCE)));
    if (!FTitleIcon)
        FTitleIcon.reset(static_cast<HICON>(CopyImage(FIconHandle, IMAGE_ICON, FIconSize, height, 0)));
    DrawIconEx(canvas.Handle(), 0, 0, FTitleIcon ? FTitleIcon.get() : FIconHandle, FIconSize, height, 0, nullptr,
               DI_NORMAL);
}

void TFormSkin::ReadWindowState()
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!GetWindowPlacement(FHandle, &placement))
        return;
    switch (placement.showCmd) {
    case SW_SHOWMINIMIZED: case SW_MINIMIZE: case SW_SHOWMINNOACTIVE: FWindowState = wnMinimized; break;
    case SW_SHOWMAXIMIZED: FWindowState = wnMaximized; break;
    default: FWindowState = wnNormal; break;
    }
}

void TFormSkin::SetCaptionStyle(bool restore)
{
    // While the children are maximized they all keep the platform's caption buttons.
    if (!restore && FMdiKind == mdChild && FManager.MdiChildMaximized())
        return;
    const LONG_PTR style = GetWindowLongPtrW(FHandle, GWL_STYLE);
    LONG_PTR wanted = style;
    if (restore) {
        if (FBorderIcons & fiSystemMenu)
            wanted |= WS_SYSMENU;
        if (FBorderIcons & fiMinimize)
            wanted |= WS_MINIMIZEBOX;
        if (FBorderIcons & fiMaximize)
            wanted |= WS_MAXIMIZEBOX;
        if (FBorderIcons & fiCaptionRemoved)
            wanted |= WS_CAPTION;
    } else if (FOwnerWindow || FMdiKind == mdChild) {
        // An owned window keeps its caption (the platform places it by it), and so does an
        // MDI child (its client maximizes it by its caption); only the native caption
        // buttons go.
        wanted &= ~static_cast<LONG_PTR>(WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU);
    } else if ((FOriginalStyle & WS_CAPTION) == WS_CAPTION) {
        FBorderIcons |= fiCaptionRemoved;
        wanted &= ~static_cast<LONG_PTR>(WS_CAPTION);
    }
    // Each write sends style-change messages: only when something changes.
    if (wanted != style)
        SetWindowLongPtrW(FHandle, GWL_STYLE, wanted);
}

void TFormSkin::FrameChanged()
{
    SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TFormSkin::FitToClient(bool reread)
{
    if (FWindowState == wnMaximized) {
        FrameChanged();
        return;
    }
    RECT r{};
    GetWindowRect(FHandle, &r);
    int clientWidth, clientHeight;
    if (reread) {
        GetClientRect(FHandle, &FSavedClientRect);
        clientWidth = FSavedClientRect.right;
        clientHeight = FSavedClientRect.bottom;
    } else {
        // The client the window has under its own native frame (fixed, dialog, tool or
        // sizeable: measured when it was skinned, not assumed).
        clientWidth = (r.right - r.left) - FNativeFrameWidth;
        clientHeight = (r.bottom - r.top) - FNativeFrameHeight;
    }
    const int band = BorderBand();
    int width = clientWidth + FFrame.Left + FFrame.Right + 2 * band;
    const int height = clientHeight + FFrame.Top + FFrame.Bottom + FMenuHeight + 2 * band;
    if (FIsDialogClass && !reread && FSkin) {
        // A message box narrower than its caption is widened and its controls centred again.
        const TSkinMargins& title = FSkin->Elements().Title.Margins;
        const std::wstring caption = ReadWindowText(FHandle);
        SIZE extent{};
        {
            const TWindowDC dc(FHandle);
            const TSelectObject font(dc.Handle(), FCaptionFont.get());
            GetTextExtentPoint32W(dc.Handle(), caption.c_str(), static_cast<int>(caption.size()), &extent);
        }
        const int needed = title.Left + extent.cx + title.Right;
        if (width < needed) {
            const int shift = (needed - width) / 2;
            for (HWND child = GetWindow(FHandle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                RECT c{};
                GetWindowRect(child, &c);
                MapWindowPoints(nullptr, FHandle, reinterpret_cast<POINT*>(&c), 2);
                SetWindowPos(child, nullptr, c.left + shift, c.top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            width = needed;
        }
    }
    SetWindowPos(FHandle, nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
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

void TFormSkin::AttachMenus()
{
    FMenus->SetSkin(FSkin);
    FMenus->SetFormMenu(FMenuBar ? FMenuBar->BarMenuHandle() : GetMenu(FHandle));
    FMenus->SetBarMenu(FMenuBar ? FMenuBar->FrameworkMenu() : nullptr);
    if (FForm && FSkin->SkinControls().Contains(xcPopupMenu))
        FMenus->SetPopupMenusOwnerDraw(FForm, true);
    if (FForm && FSkin->SkinControls().Contains(xcMenuItem))
        FMenus->SetMainMenusOwnerDraw(FForm, true);
}

void TFormSkin::DetachMenus(bool restoreItems)
{
    // A window menu that is up lives on until its loop ends: it forgets this object.
    FWindowMenu.Drop();
    if (restoreItems && FForm) {
        FMenus->SetPopupMenusOwnerDraw(FForm, false);
        FMenus->SetMainMenusOwnerDraw(FForm, false);
    }
}

void TFormSkin::MenuBarChanged()
{
    if (FMenuBar && FMenuBar->DroppedDown()) {
        FMenuBar->RebuildAfterDropDown();  // its entry is in use until the drop-down closes
        return;
    }
    FPress.HotObjects().Reset();  // it may be one of the entries made again
    if (FForm && FMenuBar)
        FMenuBar->SetFrameworkMenu(FForm->Menu());
    const bool mdiChild = FMdiKind == mdChild;
    const bool hasMenu = GetMenu(FHandle) || (FForm && FForm->Menu());
    if (FMenuBar && !hasMenu) {
        // The form's menu was removed: so is its bar, as the platform's would be.
        FMenuBar.reset();
    } else if (!FMenuBar && hasMenu && GetMenu(FHandle) && FFrameSkinned && !mdiChild && FSkin &&
               FSkin->SkinControls().Contains(xcMainMenu)) {
        // A form skinned without a menu got one: the skin draws its bar too.
        FMenuBar = std::make_unique<TMenuBarSkin>(*this, FHandle, *FSkin, FForm ? FForm->Menu() : nullptr);
        FMenuBar->BuildFromMenu(true, FSkin->MenuMerge());
    } else if (FMenuBar) {
        FMenuBar->BuildFromMenu(true, FSkin && FSkin->MenuMerge());
    } else {
        return;
    }
    MenuEntriesChanged();
}

void TFormSkin::MenuEntriesChanged()
{
    FMenus->SetFormMenu(FMenuBar ? FMenuBar->BarMenuHandle() : GetMenu(FHandle));
    FMenus->SetBarMenu(FMenuBar ? FMenuBar->FrameworkMenu() : nullptr);
    if (FForm && FSkin && FSkin->SkinControls().Contains(xcMenuItem))
        FMenus->SetMainMenusOwnerDraw(FForm, true);  // a new menu's items drawn by the skin too
    FFrameCache.Invalidate();
    const int menuHeight = FMenuBar ? GetSystemMetrics(SM_CYMENU) : 0;
    if (menuHeight != FMenuHeight) {
        // The bar came or went: the window keeps its size, its client area changes.
        FMenuHeight = menuHeight;
        FrameChanged();
        return;
    }
    PaintFrame();
}

void TFormSkin::ClickItem(const TMenuBtn& item)
{
    RECT window{};
    GetWindowRect(FHandle, &window);
    // HTCLIENT as the hit code: no press of the mouse on the frame carries it, so the
    // press handling knows the keyboard opened the entry.
    PostMessageW(FHandle, WM_NCLBUTTONDOWN, HTCLIENT,
                 MAKELPARAM(item.Rect.left + window.left + 1, item.Rect.top + window.top + 1));
}

void TFormSkin::TakeOverWindowMethod()
{
    if (!FForm || FRelay)
        return;
    for (int i = 0; i < FForm->ComponentCount() && !FRelay; ++i)
        FRelay = dynamic_cast<TMethodRelay*>(FForm->Components(i));
    if (!FRelay)
        FRelay = new TMethodRelay(*FForm);
    FreeNotification(FRelay);
    FRelay->Skin = this;
    if (!FRelay->InChain) {
        FRelay->Previous = FForm->WindowProc;
        FForm->WindowProc = TWndMethod(FRelay, &TMethodRelay::Call);
        FRelay->InChain = true;
    }
}

void TFormSkin::GiveWindowMethodBack()
{
    if (!FRelay)
        return;
    FRelay->Skin = nullptr;
    RemoveFreeNotification(FRelay);
    TMethodRelay* relay = std::exchange(FRelay, nullptr);
    if (FForm->WindowProc.Data() != relay)
        return;  // a method put in front of it later still passes messages to it: it stays and passes them on
    FForm->WindowProc = relay->Previous;
    relay->InChain = false;
    // Out of the chain: it goes, unless it is passing a message on right now (then the
    // form frees it, or the next skinning uses it again).
    if (relay->Depth == 0)
        relay->Free();
}

void TFormSkin::FormWindowMethod(TMessage& m)
{
    // The form's own handling may free this object (or unskin it): nothing of it is
    // touched after that.
    const std::shared_ptr<bool> alive = FAlive;
    const TWndMethod previous = FRelay->Previous;
    switch (m.Msg) {
    case WM_SETTEXT:
        previous(m);
        // Set through the window its caption is painted already (hidden from the default
        // handling, then painted); otherwise the frame is drawn again now.
        if (*alive && FHook.Active() && FramePainted() && IsWindowVisible(FHandle)) {
            FFrameCache.Invalidate();
            FrameChanged();
        }
        return;
    case WM_SKINREFRESH:
        RefreshSkin();
        m.Result = 0;
        return;
    case CM_DIALOGCHAR:
        HandleDialogChar(m);
        return;
    case CM_MENUCHANGED:
        HandleMenuChanged(m);
        return;
    default:
        previous(m);
        return;
    }
}

// Alt with a letter, from the focused control through the form: an entry of the bar with
// that accelerator opens, before any control with the same letter sees it. Alt with Shift
// or Ctrl opens nothing.
void TFormSkin::HandleDialogChar(TMessage& m)
{
    TMenuBtn* item = FMenuBar ? FMenuBar->AccelItem(static_cast<wchar_t>(LOWORD(m.WParam))) : nullptr;
    if (item && AltAloneHeld()) {
        ClickItem(*item);
        m.Result = 1;
        return;
    }
    const TWndMethod previous = FRelay->Previous;
    // An MDI child has no bar: the skinned MDI frame's is asked.
    if (FMdiKind == mdChild)
        if (TCustomForm* frame = FManager.MdiForm; frame && frame != FForm)
            if (frame->Perform(CM_DIALOGCHAR, m.WParam, m.LParam)) {
                m.Result = 1;  // used: the key goes no further (no beep)
                return;
            }
    m.Result = 0;
    previous(m);
}

void TFormSkin::HandleMenuChanged(TMessage& m)
{
    // No frame paint while the framework remakes the window's menu: the bar is drawn once
    // it is made again.
    const std::shared_ptr<bool> alive = FAlive;
    const TWndMethod previous = FRelay->Previous;
    if (TSkinData* skin = FSkin) {
        const bool paint = skin->PaintNonClient;
        skin->PaintNonClient = false;
        const TScopeExit restore([skin, paint] { skin->PaintNonClient = paint; });
        previous(m);
    } else {
        previous(m);
    }
    if (*alive && FHook.Active() && FFrameSkinned && FSkin && FSkin->MenuUpdate() && IsWindow(FHandle))
        MenuBarChanged();
}

void TFormSkin::SystemPopupClick(TObject* sender)
{
    const auto* item = As<TMenuItem>(sender);
    if (!item)
        return;
    switch (item->Tag()) {
    case wmRestore: Restore(); break;
    case wmMaximize: ToggleMaximize(); break;
    case wmMinimize: ToggleMinimize(); break;
    case wmClose:
        SetHoverTimer(false);
        PostMessageW(FHandle, WM_CLOSE, 0, 0);
        break;
    default: break;
    }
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
    if (operation == opRemove && component && component == FRelay)
        FRelay = nullptr;
    if (operation != opRemove || !component || component != FForm)
        return;
    if (FHook.Active())
        QuietUnskin();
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

bool TFormSkin::FramePainted() const
{
    const bool mdiChild = FMdiKind == mdChild;
    // A maximized MDI child keeps the platform's frame: its client places it so that the
    // frame lies outside its view, and its buttons are on the frame's bar.
    return FFrameSkinned && FBorderKind != bkNone && FWindowState != wnMinimized && !IsIconic(FHandle) &&
           !((FOriginalStyle & WS_CHILD) && !mdiChild) && !(mdiChild && IsZoomed(FHandle));
}

POINT TFormSkin::ScreenToWindow(POINT screen) const
{
    RECT r{};
    GetWindowRect(FHandle, &r);
    return {screen.x - r.left, screen.y - r.top};
}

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
        m.Result = RefineHitTest(m.Result, ScreenToWindow(PointOf(m.LParam)), r.right - r.left, FFrame, FMenuHeight);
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

int TFormSkin::BorderBand() const
{
    return FForm ? FForm->BorderWidth() : 0;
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

TWinSysButton* TFormSkin::ButtonAt(POINT at) const
{
    for (const auto& button : FTitleButtons)
        if (button->Clickable() && PtInRect(&button->Rect, at))
            return button.get();
    return nullptr;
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
