// The skin manager's popup menus: which popup windows it skins (by the kind of menu about
// to open and what the skin covers), the list that owns their skinning objects, and the
// popup whose menu handle arrives only after its window was made.
#include "skin/engine/SkinManager.h"

#include "skin/SkinData.h"
#include "skin/engine/SkinMessages.h"
#include "skin/engine/menus/PopupMenuSkin.h"

#include <algorithm>

void TSkinManager::SkinPopupMenu(HWND window)
{
    if (!SkinsPopups() || SendMessageW(window, WM_SKINQUERY, 0, 0) == 1 || IsPopupSkinned(window))
        return;
    TSkinData* skin = ChooseSkin(window);
    if (!skin || skin->Empty())
        return;
    const TSkinControlTypes controls = skin->SkinControls();
    switch (MenuKind) {
    case mkContext:
        if (!controls.Contains(xcPopupMenu))
            return;
        break;
    case mkDropDown:
        if (!controls.Contains(xcMainMenu) && !controls.Contains(xcMenuItem))
            return;
        break;
    case mkWindowMenu:
        if (!controls.Contains(xcSystemMenu))
            return;
        break;
    default: break;
    }
    auto popup = std::make_unique<TPopupMenuSkin>(*this, window, *skin);
    popup->Subclass();
    FPopupMenus.push_back(std::move(popup));
}

bool TSkinManager::UnskinPopupMenu(HWND window)
{
    const auto it = std::find_if(FPopupMenus.begin(), FPopupMenus.end(),
                                 [&](const auto& popup) { return popup->Handle() == window; });
    if (it == FPopupMenus.end())
        return false;
    PopupWindowGone(it->get());
    return true;
}

void TSkinManager::PopupWindowGone(TPopupMenuSkin* popup)
{
    if (FUnboundPopup == popup)
        FUnboundPopup = nullptr;
    const auto it = std::find_if(FPopupMenus.begin(), FPopupMenus.end(),
                                 [&](const auto& entry) { return entry.get() == popup; });
    if (it == FPopupMenus.end())
        return;
    // Out of the list first: freeing it unhooks the window, which may call back.
    std::unique_ptr<TPopupMenuSkin> gone = std::move(*it);
    FPopupMenus.erase(it);
    gone.reset();
    if (FPopupMenus.empty()) {
        TrackingMenuBar = false;
        MenuKind = mkContext;
    }
}

bool TSkinManager::IsPopupSkinned(HWND window) const
{
    return std::any_of(FPopupMenus.begin(), FPopupMenus.end(),
                       [&](const auto& popup) { return popup->Handle() == window; });
}

const TPopupMenuSkin* TSkinManager::PopupBackground(HMENU menu) const
{
    if (!menu)
        return nullptr;
    for (const auto& popup : FPopupMenus)
        if (popup->MenuHandle() == menu && popup->Background())
            return popup.get();
    return nullptr;
}

void TSkinManager::BindUnboundPopup(HMENU menu)
{
    if (FUnboundPopup && menu) {
        FUnboundPopup->BindMenu(menu);
        FUnboundPopup = nullptr;
    }
}
