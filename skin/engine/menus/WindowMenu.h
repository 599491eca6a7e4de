// The skinned window menu (the title-bar icon's menu and Alt+Space): a framework popup menu
// with Restore, Maximize, Minimize, a line and Close, the skin's window-menu glyphs as its
// images, each item tagged with what it does, drawn and measured by the skin. TWindowMenu
// is one skinned window's: it shows that menu, or the platform's own where the skin draws
// none, and notices a second click on the window-menu button.
#pragma once

#include "skin/engine/frames/FrameGeometry.h"
#include "framework/Event.h"

#include <windows.h>

#include <memory>

class TFormMenus;
class TImageList;
class TPopupMenu;
class TSkinManager;

// Item tags (also the glyph index of the item).
enum TWindowMenuTag { wmRestore = 0, wmMaximize = 1, wmMinimize = 2, wmClose = 3, wmLine = 100 };

// The window menu; Maximize and Minimize only where the window offers them.
std::unique_ptr<TPopupMenu> BuildSystemPopup(TFormMenus& menus, TImageList* images, bool maximize, bool minimize,
                                             const TNotifyEvent& onClick);
// Enables what the window's state (0 normal, 1 maximized, 2 minimized) allows.
void EnableSystemPopup(TPopupMenu& menu, TWindowShowState windowState);
// The menu outlives the skin object whose handlers it calls (it is up while the object
// goes): its items call nothing of it any more and are drawn by the platform.
void DisownSystemPopup(TPopupMenu& menu);

class TWindowMenu {
public:
    TWindowMenu(TSkinManager& manager, HWND window);
    ~TWindowMenu();
    TWindowMenu(const TWindowMenu&) = delete;
    TWindowMenu& operator=(const TWindowMenu&) = delete;

    // Makes the skinned menu (BuildSystemPopup); its items call onClick.
    void Build(TFormMenus& menus, TImageList* images, bool maximize, bool minimize, const TNotifyEvent& onClick);
    // Lets go of the skinned menu. One that is up lives on until its loop ends, disowned.
    void Drop();
    // The skinned menu; null before Build and after Drop.
    TPopupMenu* Popup() const { return FPopup.get(); }
    // The menu is up (its loop is on the stack).
    bool Up() const { return FUp; }
    // Shown again within the double-click time of the last one closing: true once (the
    // window closes on such a double click), and the next show is a first one again.
    bool SecondClick();
    // Shows the menu at a screen point and returns when it closes: the skinned one when
    // `skinned`, its items enabled for the window's state; else the platform's menu
    // (systemMenu), whose choice comes back to the window as a command. The loop may free
    // this object (its window unskinned meanwhile): nothing of it is touched then.
    void Show(POINT screenPoint, bool skinned, TWindowShowState windowState, HMENU systemMenu);

private:
    TSkinManager& FManager;
    HWND FHandle;
    // Shared with the loop of a menu that is up: it outlives this object until it ends.
    std::shared_ptr<TPopupMenu> FPopup;
    bool FUp = false;
    DWORD FLastClosed = 0;
    UINT FDoubleClickTime;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
