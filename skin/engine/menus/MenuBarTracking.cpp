// TMenuBarSkin: the drop-downs. An entry's sub-menu runs the platform's modal menu loop; a
// message-filter hook watches that loop for the arrow keys and the mouse moving to a
// neighbouring entry, which ends the open drop-down (EndMenu) and opens the neighbour's
// once the loop has returned.
#include "skin/engine/menus/MenuBarSkin.h"

#include "skin/engine/SkinManager.h"
#include "skin/engine/frames/FormSkin.h"
#include "skin/engine/menus/OwnerDrawMenus.h"
#include "framework/Menus.h"

namespace {

// The bar whose drop-down is open: a message-filter hook has no context of its own, and
// one drop-down at a time is open on the GUI thread.
TMenuBarSkin* gTracking = nullptr;

}  // namespace

void TMenuBarSkin::EndTracking()
{
    if (FHook)
        UnhookWindowsHookEx(FHook);
    FHook = nullptr;
    if (gTracking == this)
        gTracking = nullptr;
}

bool TMenuBarSkin::DropDown(TMenuBtn& first, bool byKeyboard)
{
    if (first.SourceItem || !first.SubMenu)
        PostMessageW(FHandle, WM_COMMAND, first.Command, 0);  // a framework form runs the top-level item
    const std::shared_ptr<bool> alive = FAlive;
    const HWND window = FHandle;
    bool shown = false;
    int index = first.Index;
    while (index >= 0 && index < static_cast<int>(FItems.size())) {
        TMenuBtn& entry = *FItems[static_cast<std::size_t>(index)];
        if (entry.SourceItem)
            TidySeparators(*entry.SourceItem);
        // Read after the tidying: a menu built again meanwhile has a new handle.
        const HMENU sub = SubMenuOf(entry);
        if (!sub || !entry.Enabled)
            break;
        MakeOwnerDraw(sub);
        entry.Press();
        FDroppedDown = true;
        FDroppedIndex = index;
        FSwitchIndex = -1;
        FSelectedMenu = sub;
        FSelectedOpensMenu = false;
        GetCursorPos(&FLastCursor);
        FForm.Manager().MenuKind = mkDropDown;
        FForm.Manager().TrackingMenuBar = true;
        gTracking = this;
        FHook = SetWindowsHookExW(WH_MSGFILTER, TrackHook, nullptr, GetCurrentThreadId());
        if (byKeyboard)
            PostMessageW(FHandle, WM_KEYDOWN, VK_DOWN, 0);  // the drop-down's first item selected
        RECT frame{};
        GetWindowRect(window, &frame);
        // A right-to-left menu drops down from its entry's right edge, as its items read.
        const bool rightToLeft = DroppedMenuRightToLeft();
        const UINT command = static_cast<UINT>(
            TrackPopupMenu(sub, TPM_RETURNCMD | TPM_RIGHTBUTTON | (rightToLeft ? TPM_RIGHTALIGN : TPM_LEFTALIGN),
                           frame.left + (rightToLeft ? entry.Rect.right : entry.Rect.left),
                           frame.top + entry.Rect.bottom, 0, window, nullptr));
        if (!*alive) {
            // Freed inside the menu's loop (its window unskinned): its own hook went with
            // it; the choice still reaches the window.
            if (command && IsWindow(window))
                PostMessageW(window, WM_COMMAND, command, 0);
            return true;
        }
        if (FHook)
            UnhookWindowsHookEx(FHook);
        FHook = nullptr;
        gTracking = nullptr;
        FDroppedDown = false;
        shown = true;
        if (IsWindow(FHandle))
            entry.Leave();
        if (command)
            PostMessageW(FHandle, WM_COMMAND, command, 0);
        index = FSwitchIndex;
    }
    FDroppedIndex = -1;
    if (FRebuildPending && IsWindow(FHandle)) {
        FRebuildPending = false;
        FForm.MenuBarChanged();  // frees the entries: nothing of them is used after this
    }
    return shown;
}

void TMenuBarSkin::NoteSelection(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == 0xFFFF && lParam == 0)
        return;  // the menu closes
    FSelectedMenu = reinterpret_cast<HMENU>(lParam);
    FSelectedOpensMenu = (HIWORD(wParam) & MF_POPUP) != 0;
}

bool TMenuBarSkin::DroppedMenuRightToLeft() const
{
    if (FDroppedIndex < 0 || FDroppedIndex >= static_cast<int>(FItems.size()))
        return false;
    const TMenuItem* source = FItems[static_cast<std::size_t>(FDroppedIndex)]->SourceItem;
    const TMenu* menu = source ? source->GetParentMenu() : FFrameworkMenu;
    return menu && menu->IsRightToLeft();
}

void TMenuBarSkin::SwitchTo(const TMenuBtn* target)
{
    if (!target || target->Index == FDroppedIndex)
        return;
    FSwitchIndex = target->Index;
    EndMenu();
}

bool TMenuBarSkin::Track(const MSG& message)
{
    switch (message.message) {
    case WM_KEYDOWN:
        if (message.wParam == VK_RIGHT && !FSelectedOpensMenu) {
            SwitchTo(Neighbour(FDroppedIndex, true));
            return true;
        }
        if (message.wParam == VK_LEFT && FSelectedMenu == SubMenuOf(*FItems[static_cast<std::size_t>(FDroppedIndex)])) {
            SwitchTo(Neighbour(FDroppedIndex, false));
            return true;
        }
        return false;
    case WM_SYSKEYDOWN:
        if (message.wParam == VK_MENU || message.wParam == VK_F10)
            EndMenu();
        return false;
    case WM_MOUSEMOVE:
        if (message.pt.x != FLastCursor.x || message.pt.y != FLastCursor.y) {
            FLastCursor = message.pt;
            if (TMenuBtn* over = ItemAt(FForm.ScreenToWindow(message.pt)))
                SwitchTo(over);
        }
        return false;
    default:
        return false;
    }
}

LRESULT CALLBACK TMenuBarSkin::TrackHook(int code, WPARAM wParam, LPARAM lParam) noexcept
{
    // Nothing may leave a hook.
    try {
        // In a right-to-left menu the arrows point the other way: swapped before the menu
        // loop or anybody else sees them.
        if (code == MSGF_MENU && gTracking && lParam && gTracking->DroppedMenuRightToLeft()) {
            MSG& message = *reinterpret_cast<MSG*>(lParam);
            if (message.message == WM_KEYDOWN && (message.wParam == VK_LEFT || message.wParam == VK_RIGHT))
                message.wParam = message.wParam == VK_LEFT ? VK_RIGHT : VK_LEFT;
        }
        if (code == MSGF_MENU && gTracking && lParam && gTracking->FDroppedIndex >= 0 &&
            gTracking->Track(*reinterpret_cast<const MSG*>(lParam)))
            return 1;
    } catch (...) {
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
