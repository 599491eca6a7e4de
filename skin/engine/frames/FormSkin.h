// TFormSkin: skins the frame of one top-level window — a framework form, or a window with
// no framework form behind it (a message box, a common dialog, a property frame). It sits
// on the window's hook list (framework/WindowHooks.h) in front of the window's own
// procedure, and on a framework form also takes over the form's window method (WindowProc),
// which alone hears the framework's own notifications sent with Perform (menu changed,
// dialog characters, skin refresh). It replaces the non-client area by a frame drawn from
// the skin (borders, title strip with caption and buttons), answers hit tests for it, cuts
// the window's shape from the borders' transparent pixels, gives the window's controls
// their skinning objects (Controls(), skin/engine/controls/), and gives everything back
// when it is unskinned.
//
// The skin manager makes one per window it accepts and is its one owner. A framework form
// tells its object of its end through its free notification: the object lets go of the
// window at once and the manager frees it. The object is freed after its window is gone
// (state Dead) or when skinning is switched off.
//
// Anything that can pump messages — the default handling of a system command (the move
// and size loops, a close prompt), a menu, the menu bar's own loop — may free this object
// before it returns: the code after such a call checks the alive token (FAlive) before it
// touches a member, and keeps the window handle in a local. The window procedure is one
// catch boundary: a failure there unskins the window quietly and lets the message go on.
//
// One job a file: FormSkin.cpp its life with the window (attach, refresh, unskin);
// FormMessages.cpp the message router; FormWindowMethod.cpp the form's window method;
// FormMenuBar.cpp the menus; FrameFit.cpp the window's style, size and state; FramePaint.cpp
// the frame's composition; TitleButtons.cpp the title-bar buttons and their actions;
// MdiClient.cpp an MDI frame's client. Its parts with a state of their own: TTitlePress (the
// hot object and the held button), TFrameCache and TFrameRegion (the composed frame and the
// window's shape), TWindowMenu (the window menu).
#pragma once

#include "skin/engine/GdiTally.h"
#include "skin/engine/SkinGeometry.h"
#include "skin/engine/frames/FrameCache.h"
#include "skin/engine/frames/FrameGeometry.h"
#include "skin/engine/frames/FrameRegion.h"
#include "skin/engine/frames/TitleButtons.h"
#include "skin/engine/frames/TitlePress.h"
#include "skin/engine/menus/WindowMenu.h"
#include "framework/Color.h"
#include "framework/Component.h"
#include "framework/Handles.h"
#include "framework/Messages.h"
#include "framework/WindowHooks.h"

#include <memory>
#include <string>
#include <vector>

class TControlAttachment;
class TCustomForm;
class TFormMenus;
class TMenuBarSkin;
class TMenuBtn;
class TPopupMenu;
class TSkinData;
class TSkinManager;

// Failed: the skin's handling failed and the window went back to its own look; the object
// stays listed so that the window is not skinned again.
enum TFormSkinState {
    lsWaiting = 0,
    lsReady = 1,
    lsRefreshing = 3,
    lsDestroying = 4,
    lsFitting = 5,
    lsDead = 6,
    lsFailed = 7
};

// Whether the window is an MDI frame (it has an MDI client), an MDI child, or neither.
enum TMdiKind { mdNone = 0, mdFrame = 1, mdChild = 2 };

// What the window's style offered when it was skinned, and whether the caption was removed.
enum TFrameIcon { fiMaximize = 1, fiMinimize = 2, fiSystemMenu = 8, fiCaptionRemoved = 16 };

class TMdiClientHook;

class TFormSkin : public TComponent, private TWindowHook {
public:
    TFormSkin(TSkinManager& manager, HWND window);
    ~TFormSkin() override;

    void AttachForm(TSkinData& skin, TCustomForm& form);
    void Attach(TSkinData& skin);
    // Gives the window its native frame back keeping its client size, and lets go of it.
    void Unskin();
    void RefreshSkin();
    void UpdateGeometry();
    void FreeTitleButtons();
    void FitToClient(bool reread);
    void SetCaptionStyle(bool restore);
    void BuildRegion();
    void DropRegion();
    void FrameChanged();
    // Paints the whole skinned frame into dc, or into the window's own DC when dc is null.
    void PaintFrame(HDC dc = nullptr);

    HWND Handle() const { return FHandle; }
    TCustomForm* Form() const { return FForm; }
    // The form's border-width band between the frame and the client area (0 for a raw
    // window): the skin keeps it and paints it in the form's colour.
    int BorderBand() const;
    TSkinData* Skin() const { return FSkin; }
    TFormSkinState State() const { return FState; }
    bool Hooked() const { return FHook.Active(); }
    bool Active() const { return FActive; }
    TBorderKind BorderKind() const { return FBorderKind; }
    const TFrameThickness& Frame() const { return FFrame; }
    // The skin's metrics at the window's display scale (made again when it changes).
    const TSkinGeometry& Geometry() const { return FGeometry; }
    int MenuHeight() const { return FMenuHeight; }
    bool HasRegion() const { return FRegion.Has(); }
    const RECT& TitleTextRect() const { return FTitleTextRect; }
    const std::vector<std::unique_ptr<TWinSysButton>>& TitleButtons() const { return FTitleButtons; }
    // The title-bar button or menu-bar entry the pointer is over (TNCObject hands it over).
    TNCObject* HotObject() const { return FPress.Hot(); }
    THotSlot<TNCObject>& HotObjects() { return FPress.HotObjects(); }

    // Title-bar buttons.
    TWinSysButton* ButtonAt(POINT windowPoint) const;
    void LayoutTitleButtons();
    void PaintButton(const TWinSysButton& button, int frame);
    void DoAction(const TWinSysButton& button, POINT screenPoint);
    void ToggleMaximize();
    void ToggleMinimize();
    void Restore();
    void ShowWindowMenu(POINT screenPoint);
    // The skinned window menu (null before attaching) and the form's menu drawing.
    TPopupMenu* SystemPopup() const { return FWindowMenu.Popup(); }
    // The window menu is up (its loop is on the stack).
    bool WindowMenuUp() const { return FWindowMenu.Up(); }
    // A title-bar button is held down with the mouse captured.
    bool ButtonPressed() const { return FPress.Held() != nullptr; }
    TFormMenus& Menus() const { return *FMenus; }
    // The skinned menu bar of a window that has a menu; null otherwise.
    TMenuBarSkin* MenuBar() const { return FMenuBar.get(); }
    TSkinManager& Manager() const { return FManager; }
    // The menu's entries changed: the bar is made again and repainted; a form whose menu
    // was removed loses its bar, one that got a menu gets one.
    void MenuBarChanged();
    // Opens a bar entry as a press on it would, once the current message is done (posts
    // the press: a key's handling is not nested in the drop-down's modal loop).
    void ClickItem(const TMenuBtn& item);

    // The skinning objects of the window's controls.
    TControlAttachment& Controls() const { return *FControls; }

    // MDI. What the window was when skinned, and its MDI client when it is an MDI frame
    // (null otherwise).
    TMdiKind MdiKind() const { return FMdiKind; }
    HWND MdiClient() const { return FMdiClientWindow; }
    // An MDI frame whose active child is maximized: the child's buttons are on its bar.
    bool ActiveChildMaximized() const;
    // A system command (SC_MINIMIZE, SC_RESTORE, SC_CLOSE) for the frame's active child.
    void MdiChildCommand(UINT command);
    // A child of this MDI frame was maximized, restored or went: the manager learns whether
    // a child is maximized now, and the bar shows or hides the child's buttons.
    void MdiChildChanged();
    // For an MDI child: the children of the frame were maximized (they keep the platform's
    // frame and caption buttons, outside the client's view) or are no longer.
    void MdiMaximizedChanged(bool maximized);
    // The MDI client's messages (MdiClient.cpp): true when answered here.
    bool MdiClientMessage(TWindowMessage& message);
    // Passes a message on after the skin's own handling of it failed; a failure of the
    // window's own handling is reported as the framework reports it.
    static void PassOnAfterFailure(TWindowMessage& message) noexcept;

    // Screen point to window coordinates.
    POINT ScreenToWindow(POINT screen) const;
    void ReadWindowState();

private:
    class TMethodRelay;
    static constexpr UINT_PTR kHoverTimerId = 0x4B53;  // the hover check's timer on the skinned window
    // Whether the keys held are Alt alone: only then does a letter open a menu-bar entry.
    static bool AltAloneHeld();
    void Notification(TComponent* component, TOperation operation) override;
    bool WndProc(TWindowMessage& message) noexcept override;
    // The form's window method while skinned, in front of the one it had.
    void FormWindowMethod(TMessage& message);
    void TakeOverWindowMethod();
    void GiveWindowMethodBack();
    // A component freed: the relay, when it is that one, is forgotten.
    void RelayGone(const TComponent& component);
    void HandleDialogChar(TMessage& message);
    void HandleMenuChanged(TMessage& message);
    void WindowDestroyed(HWND window) override;
    bool HandleMessage(TWindowMessage& message);
    // Passes the message on; false when this object was freed meanwhile.
    bool CallNextAlive(TWindowMessage& message);
    // After a failure in the window procedure: the window gets its own look back.
    void FailQuietly() noexcept;
    void CommitAttach(TSkinData& skin);
    bool FrameMessage(TWindowMessage& message);
    bool PaintedFrameMessage(TWindowMessage& message);
    bool MouseMessage(TWindowMessage& message);
    void HandleSkinAttach();
    void HandleCalcSize(TWindowMessage& message);
    void HandleActivation(TWindowMessage& message);
    void HandleSysCommand(TWindowMessage& message);
    // The default handling with the window marked invisible meanwhile; false when this
    // object was freed in it.
    bool CallDefaultHidden(TWindowMessage& message);
    void QuietUnskin();
    void Unhook();
    void LoadSmallIcon();
    // The window's display scale changed: measures, caption font and icon follow.
    void ScaleChanged();
    void DetectMdi(LONG_PTR exStyle);
    void ReleaseMdi();
    // The menu bar's entries were made again: the menu drawing follows and the bar is
    // painted (the frame recomputed when the bar came or went).
    void MenuEntriesChanged();
    bool FramePainted() const;
    void SetHoverTimer(bool enabled);
    void CheckHover();
    TButtonContext ButtonContext(int buttonIndex) const;
    void AttachMenus();
    void DetachMenus(bool restoreItems);
    void SystemPopupClick(TObject* sender);

    // Painting (FramePaint.cpp).
    void PaintBorder(int index, HDC dc, const RECT& rect);
    void PaintTitle(HDC dc);
    void PaintTitleButtons(HDC dc);
    void DrawButtonPicture(HDC dc, const TWinSysButton& button, int frame) const;
    void DrawCaptionText(HDC dc, const RECT& area);
    std::wstring CaptionText() const;
    bool ComposeFrame(int width, int height);

    TSkinManager& FManager;
    HWND FHandle;
    TCustomForm* FForm = nullptr;
    TMethodRelay* FRelay = nullptr;  // the form's window method while taken over (owned by the form)
    TSkinData* FSkin = nullptr;
    bool FFrameSkinned = false;
    LONG_PTR FOriginalStyle = 0;
    bool FRightToLeftCaption = false;
    HWND FOwnerWindow = nullptr;
    HMENU FSystemMenu = nullptr;
    std::wstring FClassName;
    RECT FSavedClientRect{};
    int FNativeFrameWidth = 0, FNativeFrameHeight = 0;
    int FBorderIcons = 0;  // TFrameIcon bits
    TWindowShowState FWindowState = wnNormal;
    TBorderKind FBorderKind = bkFixed;
    bool FIsDialogClass = false;
    TSkinGeometry FGeometry;
    TFrameThickness FFrame;
    int FMenuHeight = 0;
    std::vector<std::unique_ptr<TWinSysButton>> FTitleButtons;
    TTitlePress FPress{FHandle};  // the hot object and the title-bar button held down
    bool FActive = true;
    TFormSkinState FState = lsWaiting;
    TMdiKind FMdiKind = mdNone;
    HWND FMdiClientWindow = nullptr;
    HWND FNewMdiChild = nullptr;     // made through the MDI client, skinned once it is set up
    bool FSavedMenuUpdate = true;    // the skin's MenuUpdate while MDI children are made
    std::unique_ptr<TMdiClientHook> FClientHook;
    RECT FTitleTextRect{};
    int FRightButtonsLeft = 0;
    std::unique_ptr<TCountedBitmap> FSmallIcon;
    HICON FIconHandle = nullptr;
    // The window's icon at the small size, drawn with its own alpha; empty when the skin's
    // keyed icon picture stands in (FSmallIcon).
    TIconHandle FTitleIcon;
    int FIconSize = 16;
    TCountedGdi<HFONT> FCaptionFont;
    TFrameRegion FRegion;
    bool FHoverTimer = false;
    TColor FSavedFormColor = clBtnFace;
    // The whole frame as last painted, for repainting it with one copy while nothing changed.
    TFrameCache FFrameCache;
    // Declared in this order so that the window menu, whose items call the menu drawing,
    // goes first.
    std::unique_ptr<TFormMenus> FMenus;
    TWindowMenu FWindowMenu{FManager, FHandle};
    std::unique_ptr<TMenuBarSkin> FMenuBar;
    std::unique_ptr<TControlAttachment> FControls;
    TWindowHookRegistration FHook;
    // Cleared when the object is freed: code that ran a nested message loop checks it
    // before touching the object again.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
