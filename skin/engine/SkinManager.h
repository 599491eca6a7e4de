// TSkinManager: the one object of the skin engine that decides which windows are skinned.
// It hooks window creation, activation and destruction on the GUI thread (WH_CBT), keeps
// the registered skin components and the form skinning objects of the skinned windows,
// and switches skinning on and off or re-applies a changed skin through a timer 250 ms
// after it was asked, so that attaching never runs inside the property setter or the
// message that asked for it.
//
// app/ registers it with the skin component at start (RegisterSkinManager); the skin and
// framework are static libraries, and a self-registering object file would be dropped.
#pragma once

#include "skin/SkinManagerLink.h"
#include "skin/engine/menus/PopupBackgrounds.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class TCustomForm;
class TFormSkin;
class TPopupMenuSkin;
class TSkinData;
class TTimer;

// Counts the skin engine's window procedures on the GUI thread's stack. A nested message
// loop run from inside one (a menu, the move loop, a modal box asking whether to close)
// also dispatches the manager's timer: its delayed action waits until none is on the
// stack, so that it never frees an object whose code is still running.
// The kind of the menu about to pop up: which of the skin's menu kinds skins its window.
enum TMenuKind { mkContext = 0, mkDropDown = 1, mkWindowMenu = 2 };

class TEngineCallDepth {
public:
    TEngineCallDepth() noexcept { ++gDepth; }
    ~TEngineCallDepth() { --gDepth; }
    TEngineCallDepth(const TEngineCallDepth&) = delete;
    TEngineCallDepth& operator=(const TEngineCallDepth&) = delete;
    static int Current() { return gDepth; }

private:
    static inline int gDepth = 0;
};

class TSkinManager : public ISkinManager {
public:
    TSkinManager();
    // Removes the hook, gives every skinned window its native frame back and frees every
    // form object, also those its framework form would have freed.
    ~TSkinManager() override;
    TSkinManager(const TSkinManager&) = delete;
    TSkinManager& operator=(const TSkinManager&) = delete;

    void RegisterSkin(TSkinData* skin) override;
    void UnregisterSkin(TSkinData* skin) override;
    void InstallHook() override;
    void ScheduleAction(TSkinAction action, int delayMs) override;
    void PrepareSkinReload() override;
    bool SkinWindow(HWND window) override;
    bool Enabled() const override { return FEnabled; }
    void SetEnabled(bool enabled) override { FEnabled = enabled; }
    int StartState() const override { return FStartState; }
    void SetStartState(int state) override { FStartState = state; }
    void SetPendingSkin(TSkinData* skin) override { FPendingSkin = skin; }

    void SkinForm(TCustomForm& form);
    // A top-level form is about to show its window (the framework's notice, while the hook
    // is installed): it is skinned now, before its first frame is on the screen.
    void FormShowing(TCustomForm* form) noexcept;
    TFormSkin* FindForm(HWND window) const;
    // Called by a form object that is being freed.
    void RemoveForm(TFormSkin* form);
    // The framework form of a form object went: the object is freed now, or with the dead
    // forms when an engine window procedure is on the stack.
    void FormGone(TFormSkin* form);
    // Frees every form object whose window is gone.
    void PurgeDeadForms();
    TSkinData* ChooseSkin(HWND window) const;
    // The timer's work: switch on, switch off, re-apply or purge, for the pending skin. It
    // waits (the timer stays armed) while ActionMustWait.
    void ApplyPendingAction();
    // Something that switching skinning on or off would free is in use now: a menu is
    // tracked or up (a drop-down of a skinned bar, the window menu, a context menu), a
    // title-bar button is held, the thread has the mouse captured (a move or size loop),
    // or a window procedure of the engine is on the stack.
    bool ActionMustWait() const;

    // A window at 175% or more is skinned from a skin loaded without its twins drawn at
    // twice the size (the screen it started on ran at a lower scale): the skin is loaded
    // again with them and applied again, from a timer of its own, once nothing of the
    // engine is on the stack (the window's skinning objects point into the records).
    void RequestTwins(TSkinData& skin);

    // Popup menu windows (class "#32768"): skinned from their creation to their destruction.
    void SkinPopupMenu(HWND window);
    bool UnskinPopupMenu(HWND window);
    bool IsPopupSkinned(HWND window) const;
    // Popup menus are skinned while skinning is on, and also while it is only paused
    // (SetEnabled(false) around the full-screen picture) with forms still skinned: their
    // menus' items keep the skin's drawing, and their popup windows keep the matching frame.
    bool SkinsPopups() const { return FEnabled || !FForms.empty(); }
    // The skinned popup window that shows menu and has rendered its background; null when
    // there is none.
    const TPopupMenuSkin* PopupBackground(HMENU menu) const;
    // A popup that painted before it knew its menu takes the menu of the next item drawn.
    void SetUnboundPopup(TPopupMenuSkin* popup) { FUnboundPopup = popup; }
    void BindUnboundPopup(HMENU menu);
    // Called by a popup object whose window went without a destruction notice.
    void PopupWindowGone(TPopupMenuSkin* popup);
    const std::vector<std::unique_ptr<TPopupMenuSkin>>& PopupMenus() const { return FPopupMenus; }

    // Shared state the frame and menu code reads and writes.
    TMenuKind MenuKind = mkContext;
    bool TrackingMenuBar = false;  // a drop-down of a skinned menu bar is open
    TPopupBackgrounds PopupPictures;  // rendered MenuBackground pictures by size
    // The skinned MDI frame's client window and framework form (null when none is skinned):
    // its children hand the menu keys to the frame's bar.
    HWND MdiClient = nullptr;
    TCustomForm* MdiForm = nullptr;
    // The active child of the MDI frame is maximized: its buttons are on the frame's bar,
    // and every MDI child keeps the platform's caption buttons.
    bool MdiChildMaximized() const { return FMdiChildMaximized; }
    // Stores the state and tells every skinned MDI child when it changes.
    void SetMdiChildMaximized(bool value);

    const std::vector<TFormSkin*>& Forms() const { return FForms; }
    const std::vector<TSkinData*>& Skins() const { return FSkins; }
    TSkinData* MainSkin() const { return FMainSkin; }
    TSkinData* PendingSkin() const { return FPendingSkin; }
    int PendingAction() const { return FPendingAction; }
    bool TimerEnabled() const;
    HHOOK Hook() const { return FHook; }
    DWORD WindowsVersion() const { return FWindowsVersion; }

private:
    static LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam) noexcept;
    void TimerTick() noexcept;
    void TwinsTick() noexcept;
    void CbtNotice(int code, WPARAM wParam, LPARAM lParam);
    void SwitchOn(TSkinData& skin);
    void SwitchOff(TSkinData* onlySkin);
    void Reapply(TSkinData& skin, bool firstOnly);
    void FreeForm(TFormSkin* form, bool unskin);

    std::unique_ptr<TTimer> FTimer;
    std::unique_ptr<TTimer> FTwinsTimer;
    TSkinData* FTwinsFor = nullptr;  // the skin RequestTwins asked to load again
    HHOOK FHook = nullptr;
    DWORD FWindowsVersion = 0;
    std::vector<TFormSkin*> FForms;
    std::vector<std::unique_ptr<TPopupMenuSkin>> FPopupMenus;
    TPopupMenuSkin* FUnboundPopup = nullptr;
    std::vector<TSkinData*> FSkins;
    bool FEnabled = false;
    bool FBulkAttach = false;
    bool FMdiChildMaximized = false;
    int FStartState = snNone;
    int FPendingAction = 0;
    TSkinData* FPendingSkin = nullptr;
    TSkinData* FMainSkin = nullptr;
};

// Makes the skin component create a TSkinManager when it first needs one.
void RegisterSkinManager();
