// TMenuBarSkin: the bar's entries — made from the framework menu or the window's menu
// handle, kept while the menu and its items live, found by point and by letter. Painting
// is MenuBarPaint.cpp's, the drop-downs MenuBarTracking.cpp's.
#include "skin/engine/menus/MenuBarSkin.h"

#include "skin/engine/frames/FormSkin.h"
#include "framework/Handles.h"
#include "framework/Menus.h"
#include "framework/Text.h"

#include <algorithm>

TMenuBarSkin::TMenuBarSkin(TFormSkin& form, HWND window, TSkinData& skin, TMainMenu* frameworkMenu)
    : TComponent(nullptr), FForm(form), FHandle(window), FSkin(skin), FNativeMenu(form.Form() == nullptr),
      FBackground(std::make_unique<TCountedBitmap>())
{
    SetFrameworkMenu(frameworkMenu);
}

void TMenuBarSkin::SetFrameworkMenu(TMainMenu* menu)
{
    if (menu == FFrameworkMenu)
        return;
    if (FFrameworkMenu)
        RemoveFreeNotification(FFrameworkMenu);
    FFrameworkMenu = menu;
    if (menu)
        FreeNotification(menu);
}

void TMenuBarSkin::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    // The menu or one of its top-level items is going: the entries showing it stay until
    // the bar is made again, but lead nowhere.
    if (component == FFrameworkMenu) {
        FFrameworkMenu = nullptr;
        if (!FFromHandle)
            FBarMenu = nullptr;  // its handle went with it
    }
    for (const auto& entry : FItems)
        if (entry->SourceItem == component) {
            entry->SourceItem = nullptr;
            entry->SubMenu = nullptr;
            entry->Enabled = false;
        }
}

TMenuBarSkin::~TMenuBarSkin()
{
    *FAlive = false;
    EndTracking();
    // The framework owns its menus; a window's native menu taken off it is ours now.
    if (FNativeMenu && FBarMenu && !FGivenBack && (!IsWindow(FHandle) || GetMenu(FHandle) != FBarMenu))
        TMenuHandle(FBarMenu).reset();
}

void TMenuBarSkin::BuildFromMenu(bool takeMenu, bool merged)
{
    if (HMENU menu = GetMenu(FHandle)) {
        FBarMenu = menu;
        // A bar that is not the form's own menu: an MDI frame's bar merged with its
        // active child's menu, made from the handle.
        FFromHandle = FFrameworkMenu && (merged || menu != FFrameworkMenu->Handle());
    }
    if (!FOwnMenu)
        FOwnMenu = FBarMenu;
    if (!FBarMenu)
        return;
    MakeEntries();
    if (takeMenu)
        TakeMenu();
}

bool TMenuBarSkin::BuildFromHandle(HMENU menu)
{
    if (menu) {
        FBarMenu = menu;
        FFromHandle = FFrameworkMenu && menu != FFrameworkMenu->Handle();
    }
    if (!FBarMenu)
        return false;
    TakeMenu();
    if (DroppedDown()) {
        FRebuildPending = true;  // the open entry is in use until its drop-down closes
        return false;
    }
    MakeEntries();
    return true;
}

bool TMenuBarSkin::BuildFromFormMenu()
{
    if (FFrameworkMenu) {
        FBarMenu = FFrameworkMenu->Handle();
        FFromHandle = false;
    } else if (FOwnMenu && IsMenu(FOwnMenu)) {
        FBarMenu = FOwnMenu;
    }
    if (!FBarMenu)
        return false;
    TakeMenu();
    if (DroppedDown()) {
        FRebuildPending = true;
        return false;
    }
    MakeEntries();
    return true;
}

void TMenuBarSkin::MakeEntries()
{
    for (const auto& entry : FItems)
        if (entry->SourceItem)
            RemoveFreeNotification(entry->SourceItem);
    FItems.clear();
    if (FFrameworkMenu && !FFromHandle) {
        TMenuItem& root = *FFrameworkMenu->Items();
        for (int i = 0; i < root.Count(); ++i) {
            TMenuItem& item = *root.Items(i);
            auto entry = std::make_unique<TMenuBtn>(FForm, *this, i);
            entry->SourceItem = &item;
            entry->Visible = item.Visible();
            entry->Enabled = item.Enabled();
            entry->Command = item.Command();
            entry->Caption = item.Caption();
            FreeNotification(&item);
            FItems.push_back(std::move(entry));
        }
        return;
    }
    const int count = GetMenuItemCount(FBarMenu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_DATA;
        if (!GetMenuItemInfoW(FBarMenu, static_cast<UINT>(i), TRUE, &info))
            continue;
        std::wstring text(info.cch + 1, L'\0');
        info.dwTypeData = text.data();
        info.cch = static_cast<UINT>(text.size());
        GetMenuItemInfoW(FBarMenu, static_cast<UINT>(i), TRUE, &info);
        text.resize(std::min<std::size_t>(info.cch, text.size() - 1));
        auto entry = std::make_unique<TMenuBtn>(FForm, *this, static_cast<int>(FItems.size()));
        entry->Visible = true;
        entry->Enabled = (info.fState & MFS_DISABLED) == 0;
        entry->Command = info.wID;
        entry->SubMenu = info.hSubMenu;
        entry->Caption = text;
        // A framework entry (the frame's or a child's) is shown from its item, whose
        // drop-down is built again when it changes.
        TMenuItem* item = FFromHandle ? FindMenuItem(info.wID) : nullptr;
        if (item && item->GetParentMenu() && info.dwItemData == reinterpret_cast<ULONG_PTR>(item)) {
            entry->SourceItem = item;
            entry->Caption = item->Caption();
            entry->Enabled = item->Enabled();
            FreeNotification(item);
        } else if (text.empty() && (FFromHandle || FForm.MdiKind() == mdFrame)) {
            continue;  // a maximized MDI child's picture items: the frame draws its buttons
        }
        FItems.push_back(std::move(entry));
    }
}

void TMenuBarSkin::TakeMenu()
{
    if (FBarMenu)
        SetMenu(FHandle, nullptr);
}

void TMenuBarSkin::GiveMenuBack()
{
    // A framework menu may have been rebuilt meanwhile: its handle of now.
    const HMENU menu = FFrameworkMenu && !FFromHandle ? FFrameworkMenu->Handle() : FBarMenu;
    if (menu && IsWindow(FHandle) && SetMenu(FHandle, menu))
        FGivenBack = true;
}

HMENU TMenuBarSkin::SubMenuOf(const TMenuBtn& entry) const
{
    if (!entry.SourceItem)
        return entry.SubMenu;
    if (TMenu* menu = entry.SourceItem->GetParentMenu())
        menu->Handle();  // built again when its items changed
    return entry.SourceItem->Count() > 0 ? entry.SourceItem->Handle() : nullptr;
}

TMenuBtn* TMenuBarSkin::ItemAt(POINT p) const
{
    for (const auto& entry : FItems)
        if (entry->Visible && !entry->Caption.empty() && PtInRect(&entry->Rect, p))
            return entry.get();
    return nullptr;
}

TMenuBtn* TMenuBarSkin::AccelItem(wchar_t letter) const
{
    for (const auto& entry : FItems)
        if (entry->Enabled && entry->Visible && IsAccelerator(letter, entry->Caption))
            return entry.get();
    return nullptr;
}

const TMenuBtn* TMenuBarSkin::Neighbour(int from, bool next) const
{
    const int count = static_cast<int>(FItems.size());
    // Entries that cannot open are passed over.
    for (int step = 1; step < count; ++step) {
        const int index = ((from + (next ? step : -step)) % count + count) % count;
        const TMenuBtn& entry = *FItems[static_cast<std::size_t>(index)];
        if (entry.Visible && entry.Enabled && !entry.Caption.empty())
            return &entry;
    }
    return nullptr;
}
