// TFormSkin and the window's menus: the menu drawing attached and detached, the skinned
// menu bar made again when the menu changes, an entry opened as a press on it would, and the
// window menu's choices.
#include "skin/engine/frames/FormSkin.h"

#include "skin/SkinData.h"
#include "skin/engine/SkinManager.h"
#include "skin/engine/menus/MenuBarSkin.h"
#include "skin/engine/menus/OwnerDrawMenus.h"
#include "skin/engine/menus/WindowMenu.h"
#include "framework/Form.h"
#include "framework/Menus.h"

// Whether the keys held are Alt alone (no Shift, Ctrl or mouse button): only then does a
// letter open a menu-bar entry.
bool TFormSkin::AltAloneHeld()
{
    BYTE keys[256]{};
    if (!GetKeyboardState(keys))
        return false;
    const auto down = [&](int key) { return (keys[key] & 0x80) != 0; };
    return down(VK_MENU) && !down(VK_SHIFT) && !down(VK_CONTROL) && !down(VK_LBUTTON) && !down(VK_RBUTTON) &&
           !down(VK_MBUTTON);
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
    const int menuHeight = FMenuBar ? FGeometry.SystemMetric(SM_CYMENU) : 0;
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
