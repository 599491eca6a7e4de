#include "skin/engine/menus/WindowMenu.h"

#include "skin/engine/SkinManager.h"
#include "skin/engine/menus/OwnerDrawMenus.h"
#include "framework/Menus.h"

namespace {

constexpr int kWindowMenuTag = 33333;  // the menu's own tag: not one of a form's menus

struct TWindowMenuEntry {
    TWindowMenuTag Tag;
    const wchar_t* Caption;
    const wchar_t* ShortCut;
};

// The skinned window menu's captions, spaced as drawn; Close shows the key that closes a
// window.
constexpr TWindowMenuEntry kEntries[] = {
    {wmRestore, L" Restore ", L""},
    {wmMaximize, L" Maximize ", L""},
    {wmMinimize, L" Minimize ", L""},
    {wmLine, L"-", L""},
    {wmClose, L" Close ", L"Alt+F4"},
};

}  // namespace

std::unique_ptr<TPopupMenu> BuildSystemPopup(TFormMenus& menus, TImageList* images, bool maximize, bool minimize,
                                             const TNotifyEvent& onClick)
{
    auto popup = std::make_unique<TPopupMenu>(nullptr);
    popup->SetTag(kWindowMenuTag);
    popup->SetImages(images);
    for (const TWindowMenuEntry& entry : kEntries) {
        if ((entry.Tag == wmMaximize && !maximize) || (entry.Tag == wmMinimize && !minimize))
            continue;
        auto* item = new TMenuItem(popup.get());
        item->SetCaption(entry.Caption);
        item->SetTag(entry.Tag);
        item->SetShortCutText(entry.ShortCut);
        if (entry.Tag != wmLine) {
            item->SetImageIndex(entry.Tag);
            item->OnClick = onClick;
        }
        popup->Items()->Add(item);
    }
    popup->SetOwnerDraw(true);
    for (int i = 0; i < popup->Items()->Count(); ++i) {
        TMenuItem& item = *popup->Items()->Items(i);
        item.OnDrawItem = TMenuDrawItemEvent(&menus, &TFormMenus::DrawMenuItem);
        item.OnMeasureItem = TMenuMeasureItemEvent(&menus, &TFormMenus::MeasurePopupItem);
    }
    return popup;
}

void EnableSystemPopup(TPopupMenu& menu, TWindowShowState windowState)
{
    for (int i = 0; i < menu.Items()->Count(); ++i) {
        TMenuItem& item = *menu.Items()->Items(i);
        switch (item.Tag()) {
        case wmRestore: item.SetEnabled(windowState != wnNormal); break;
        case wmMaximize: item.SetEnabled(windowState != wnMaximized); break;
        case wmMinimize: item.SetEnabled(windowState != wnMinimized); break;
        default: break;
        }
    }
}

void DisownSystemPopup(TPopupMenu& menu)
{
    for (int i = 0; i < menu.Items()->Count(); ++i) {
        TMenuItem& item = *menu.Items()->Items(i);
        item.OnClick.Clear();
        item.OnDrawItem.Clear();
        item.OnMeasureItem.Clear();
    }
}

TWindowMenu::TWindowMenu(TSkinManager& manager, HWND window)
    : FManager(manager), FHandle(window), FDoubleClickTime(GetDoubleClickTime())
{
}

TWindowMenu::~TWindowMenu()
{
    *FAlive = false;
    Drop();
}

void TWindowMenu::Build(TFormMenus& menus, TImageList* images, bool maximize, bool minimize,
                        const TNotifyEvent& onClick)
{
    FPopup = BuildSystemPopup(menus, images, maximize, minimize, onClick);
}

void TWindowMenu::Drop()
{
    // A menu that is up lives on until its loop ends: it forgets its owner.
    if (FPopup && FPopup.use_count() > 1)
        DisownSystemPopup(*FPopup);
    FPopup.reset();
}

bool TWindowMenu::SecondClick()
{
    const DWORD now = GetTickCount();
    if (FLastClosed == 0 || now - FLastClosed > FDoubleClickTime)
        return false;
    FLastClosed = 0;
    return true;
}

void TWindowMenu::Show(POINT at, bool skinned, TWindowShowState windowState, HMENU systemMenu)
{
    // The menu's loop may free this object: after it, nothing of the object is touched
    // unless it is still alive. The manager outlives it.
    TSkinManager& manager = FManager;
    const std::shared_ptr<bool> alive = FAlive;
    const HWND window = FHandle;
    manager.MenuKind = mkWindowMenu;
    FUp = true;
    if (FPopup && skinned) {
        // The skinned window menu; its items act through their click handler. The menu is
        // held for its loop.
        const std::shared_ptr<TPopupMenu> popup = FPopup;
        EnableSystemPopup(*popup, windowState);
        popup->Popup(at.x, at.y);
    } else if (systemMenu && IsMenu(systemMenu)) {
        // The platform's own window menu (Move and Size, in the system's language); a
        // choice comes back as a command (or a system command) to the window, which turns
        // it into the system command.
        TrackPopupMenu(systemMenu, TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
    }
    manager.MenuKind = mkContext;
    if (!*alive)
        return;
    FUp = false;
    FLastClosed = GetTickCount();
}
