// TMenuBarSkin: the menu bar of a skinned window, drawn by the skin in a strip under the
// title. The window's own menu is taken away while skinned (and given back when unskinned);
// every top-level entry becomes a TMenuBtn, a frame object that lights up under the mouse
// like the title-bar buttons. Pressing an entry, or Alt with its letter, drops its sub-menu
// down below it (items owner-drawn, so the skin draws them; the popup window is skinned by
// the manager); while it is open the arrow keys and the mouse move to the neighbouring
// entries. The menu key alone (Alt, F10) lights nothing and enters no menu mode; Alt with
// an entry's letter reaches the bar through the form (TFormSkin) and opens the entry.
//
// The bar holds the framework's menu and its top-level items by pointer; it asks to be
// told when they are freed and lets go of them (a menu replaced or freed while skinned).
//
// Wine's menu loop does not end on a posted non-client press, so switching to a neighbour
// ends the open drop-down (EndMenu) and opens the neighbour's when it has returned.
//
// One job a file: MenuBarSkin.cpp the entries, MenuBarPaint.cpp the painting,
// MenuBarTracking.cpp the drop-downs and their loop.
#pragma once

#include "skin/engine/GdiTally.h"
#include "skin/engine/frames/TitleButtons.h"
#include "framework/Component.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class TFormSkin;
class TMainMenu;
class TMenuBarSkin;
class TMenuItem;
class TSkinData;

class TMenuBtn : public TNCObject {
public:
    TMenuBtn(TFormSkin& form, TMenuBarSkin& bar, int index) : TNCObject(form), Bar(bar), Index(index) {}
    void Paint() override;

    TMenuBarSkin& Bar;
    int Index;
    TMenuItem* SourceItem = nullptr;  // the framework's top-level item, if any
    std::wstring Caption;             // with its ampersand
    bool Enabled = true;
    HMENU SubMenu = nullptr;
    UINT Command = 0;
};

class TMenuBarSkin : public TComponent {
public:
    TMenuBarSkin(TFormSkin& form, HWND window, TSkinData& skin, TMainMenu* frameworkMenu);
    ~TMenuBarSkin() override;
    TMenuBarSkin(const TMenuBarSkin&) = delete;
    TMenuBarSkin& operator=(const TMenuBarSkin&) = delete;

    // Makes the entries from the window's menu and takes the menu away from the window
    // (unless takeMenu is false: TakeMenu then does it). A menu other than the form's own
    // (an MDI frame's merged bar), or any menu when `merged` (the skin merges menus), is
    // read item by item from its handle, each entry shown from the framework item with
    // its command.
    void BuildFromMenu(bool takeMenu = true, bool merged = false);
    // Makes the entries from the menu an MDI client set on the frame (the window's menu
    // when `menu` is null), and takes it off the window. False when the entries wait for
    // the open drop-down to close (made then) or there is no menu.
    bool BuildFromHandle(HMENU menu);
    // Makes the entries from the form's own menu again (the last MDI child went): the
    // framework menu, or the window's menu from when it was skinned.
    bool BuildFromFormMenu();
    void TakeMenu();
    // The framework menu the entries come from (the form's Menu of now; null for none).
    void SetFrameworkMenu(TMainMenu* menu);
    // Gives the window its menu back. A native menu never given back (its window went
    // first) is destroyed with the bar, as the window would have destroyed it.
    void GiveMenuBack();
    // The bar at r (window coordinates) onto dc.
    void PaintBar(HDC dc, const RECT& r);
    // One entry straight onto the window, in its current look.
    void PaintEntry(const TMenuBtn& entry);
    // The entry at a window point; null when none.
    TMenuBtn* ItemAt(POINT windowPoint) const;
    // The usable entry with this accelerator letter; null when none.
    TMenuBtn* AccelItem(wchar_t letter) const;
    // Drops the entry's sub-menu down (modal) and the neighbours' the user moves to; true
    // when a sub-menu was shown. The bar (and its form object) may be freed inside: the
    // callers check Alive() on a copy taken before.
    bool DropDown(TMenuBtn& entry, bool byKeyboard);
    // The menu changed while a drop-down was open: made again once it has closed.
    void RebuildAfterDropDown() { FRebuildPending = true; }
    // WM_MENUSELECT of the window while a drop-down is open.
    void NoteSelection(WPARAM wParam, LPARAM lParam);

    // A drop-down (or the run of neighbours opened one after the other) is open.
    bool DroppedDown() const { return FDroppedDown || FDroppedIndex >= 0; }
    HMENU BarMenuHandle() const { return FBarMenu; }
    TMainMenu* FrameworkMenu() const { return FFrameworkMenu; }
    const std::vector<std::unique_ptr<TMenuBtn>>& Items() const { return FItems; }
    // Cleared when the bar is freed.
    std::shared_ptr<const bool> Alive() const { return FAlive; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    // The drop-down's hook goes and the bar is no longer the one tracked.
    void EndTracking();
    static LRESULT CALLBACK TrackHook(int code, WPARAM wParam, LPARAM lParam) noexcept;
    bool Track(const MSG& message);
    // The menu of the entry dropped down now is right to left.
    bool DroppedMenuRightToLeft() const;
    void SwitchTo(const TMenuBtn* target);
    const TMenuBtn* Neighbour(int from, bool next) const;
    HMENU SubMenuOf(const TMenuBtn& entry) const;
    void MakeEntries();

    TFormSkin& FForm;
    HWND FHandle;
    TSkinData& FSkin;
    TMainMenu* FFrameworkMenu = nullptr;
    bool FNativeMenu;  // a window without a framework form: its menu is ours while taken off
    HMENU FBarMenu = nullptr;
    HMENU FOwnMenu = nullptr;  // the window's menu when the bar was first made
    bool FGivenBack = false;
    bool FFromHandle = false;  // the entries come from FBarMenu, not the framework menu
    std::vector<std::unique_ptr<TMenuBtn>> FItems;
    std::unique_ptr<TCountedBitmap> FBackground;  // the bar without captions, as last painted
    RECT FBarRect{};
    // While a drop-down is open.
    bool FDroppedDown = false;
    bool FRebuildPending = false;
    int FDroppedIndex = -1;
    int FSwitchIndex = -1;          // the neighbour to open once the drop-down has ended
    HMENU FSelectedMenu = nullptr;  // the menu of the item selected last, and whether it opens one
    bool FSelectedOpensMenu = false;
    POINT FLastCursor{};
    HHOOK FHook = nullptr;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
