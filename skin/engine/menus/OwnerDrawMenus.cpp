/*
 * Connects a form's menus to the skin's menu painter. For framework popup and main menus it
 * installs draw and measure handlers on the items; these hand the drawing to TMenuItemPainter and
 * add the skin's extra width to the framework's measure. It also answers WM_MEASUREITEM and
 * WM_DRAWITEM itself for menu-bar items without their own drawing and for native items that have
 * no framework item, drawing those through a temporary item. Every menu given handlers is watched
 * through free notification, so the destructor clears handlers only on menus that still exist.
 * MakeOwnerDraw sets the owner-draw flag on a native menu and all of its sub-menus.
 */
#include "skin/engine/menus/OwnerDrawMenus.h"

#include "skin/SkinData.h"
#include "skin/engine/SkinManager.h"
#include "skin/engine/menus/MenuItemPaint.h"
#include "skin/engine/menus/PopupMenuSkin.h"
#include "framework/DeviceContext.h"
#include "framework/Form.h"
#include "framework/Menus.h"

#include <algorithm>
#include <functional>

namespace {

// Framework menu items have commands from 0x1000 up; below that a command belongs to the
// window's own native items, which keep their default handling.
constexpr UINT kFirstForeignCommand = 1, kLastForeignCommand = 4095;

// Command 0 lies outside this range, so an item with command 0 is not treated as the window's own
// and is drawn here.
bool IsForeignCommand(UINT command)
{
    return command >= kFirstForeignCommand && command <= kLastForeignCommand;
}

// Visits the descendants of parent depth-first, each before its children, but not parent itself.
// Called on Items() with depth 1, the top-level items get depth 1 and their sub-items depth 2.
void ForEachItem(TMenuItem& parent, int depth, const std::function<void(TMenuItem&, int)>& visit)
{
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem& item = *parent.Items(i);
        visit(item, depth);
        ForEachItem(item, depth + 1, visit);
    }
}

// The native menu that shows the item: its parent's sub-menu, or the menu's own handle for
// a top-level item.
HMENU MenuHandleOf(const TMenuItem& item)
{
    // The root item has no parent, so it gets a null handle.
    const TMenuItem* parent = item.Parent();
    if (!parent)
        return nullptr;
    if (parent->Parent())
        return parent->Handle();
    TMenu* menu = item.GetParentMenu();
    return menu ? menu->Handle() : nullptr;
}

}  // namespace

TFormMenus::TFormMenus(TSkinManager& manager, HWND window) : TComponent(nullptr), FManager(manager), FHandle(window)
{
}

// Unwatch removes the last entry on each pass, so the loop ends once every watched menu is
// handled.
TFormMenus::~TFormMenus()
{
    // The items outlive this object: none may keep a handler that points here.
    while (!FWatched.empty()) {
        TMenu* menu = FWatched.back();
        ClearHandlers(*menu->Items(), true);
        if (As<TPopupMenu>(menu) && !menu->OwnerDraw())
            menu->Rebuild();  // items that were owner-drawn by their handlers alone
        Unwatch(*menu);
    }
}

void TFormMenus::SetSkin(TSkinData* skin)
{
    FSkin = skin;
    // The painter is made for the window's scale at the time of the call, and it exists exactly
    // when FSkin is set. AddExtraWidth relies on this when it checks FSkin and then uses FPainter.
    FPainter = skin ? std::make_unique<TMenuItemPainter>(*skin, ScaleOf(FHandle)) : nullptr;
}

void TFormMenus::Watch(TMenu& menu)
{
    // A menu is registered for free notification once; a second Watch of the same menu does
    // nothing.
    if (std::find(FWatched.begin(), FWatched.end(), &menu) != FWatched.end())
        return;
    FWatched.push_back(&menu);
    menu.FreeNotification(this);
}

void TFormMenus::Unwatch(TMenu& menu)
{
    FWatched.erase(std::remove(FWatched.begin(), FWatched.end(), &menu), FWatched.end());
    menu.RemoveFreeNotification(this);
}

void TFormMenus::Notification(TComponent* component, TOperation operation)
{
    // A watched menu that is being freed is dropped, so the destructor never touches it.
    if (operation == opRemove)
        FWatched.erase(std::remove(FWatched.begin(), FWatched.end(), component), FWatched.end());
    TComponent::Notification(component, operation);
}

bool TFormMenus::OwnsHandlers(const TMenuItem& item) const
{
    // Handlers are recognised as this object's by their bound object, whichever method they point
    // to.
    return item.OnDrawItem.Data() == this || item.OnMeasureItem.Data() == this;
}

void TFormMenus::SetHandlers(TMenuItem& item, bool popupMeasure)
{
    item.OnDrawItem = TMenuDrawItemEvent(this, &TFormMenus::DrawMenuItem);
    item.OnMeasureItem = popupMeasure ? TMenuMeasureItemEvent(this, &TFormMenus::MeasurePopupItem)
                                      : TMenuMeasureItemEvent(this, &TFormMenus::MeasureMenuItem);
}

void TFormMenus::ClearHandlers(TMenuItem& root, bool onlyOwn)
{
    ForEachItem(root, 1, [&](TMenuItem& item, int) {
        if (onlyOwn && !OwnsHandlers(item))
            return;
        item.OnDrawItem.Clear();
        item.OnMeasureItem.Clear();
    });
}

bool TFormMenus::AllowsPopupMenu(const TMenu& menu, const TCustomForm& form) const
{
    // Only the last two decimal digits of the Tag are compared, so with DisableTag 5 both Tag 5
    // and Tag 205 turn skinning off for that popup.
    return FSkin && FSkin->SkinControls().Contains(xcPopupMenu) && menu.Tag() % 100 != FSkin->DisableTag() &&
           form.ClassName() != L"TwwRichEditForm";
}

void TFormMenus::SetPopupMenusOwnerDraw(TCustomForm* form, bool on)
{
    if (!form)
        return;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* popup = As<TPopupMenu>(form->Components(i));
        if (!popup || !AllowsPopupMenu(*popup, *form))
            continue;
        popup->SetOwnerDraw(on);
        if (on) {
            ForEachItem(*popup->Items(), 1, [&](TMenuItem& item, int) { SetHandlers(item, true); });
            Watch(*popup);
        } else {
            ClearHandlers(*popup->Items(), false);
            Unwatch(*popup);
        }
    }
}

void TFormMenus::SetMainMenusOwnerDraw(TCustomForm* form, bool on)
{
    if (!form)
        return;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* menu = As<TMainMenu>(form->Components(i));
        if (!menu)
            continue;
        menu->SetOwnerDraw(on);
        if (on) {
            // The top level is the menu bar's own; items that draw themselves keep it.
            ForEachItem(*menu->Items(), 1, [&](TMenuItem& item, int depth) {
                // Depth 1 is the bar itself, so only drop-down items get handlers, and only those
                // with no OnDrawItem of their own.
                if (depth >= 2 && !item.OnDrawItem)
                    SetHandlers(item, false);
            });
            Watch(*menu);
        } else {
            ClearHandlers(*menu->Items(), false);
            Unwatch(*menu);
        }
    }
}

void TFormMenus::SetItemTreeDrawing(TMenuItem& item)
{
    // The item and all its descendants get handlers, all with the main-menu width measure.
    SetHandlers(item, false);
    ForEachItem(item, 1, [&](TMenuItem& child, int) { SetHandlers(child, false); });
    TMenu* menu = item.GetParentMenu();
    if (!menu)
        return;
    Watch(*menu);
    // Items with handlers are owner-drawn: a popup menu built before is built again. A
    // main menu's handle stays (a skinned bar holds it); its drop-downs are drawn as
    // owner-drawn items by the bar anyway.
    if (As<TPopupMenu>(menu))
        menu->Rebuild();
}

void TFormMenus::AddExtraWidth(TObject* sender, int& width, int (TMenuItemPainter::*extra)(bool) const) const
{
    const auto* item = As<TMenuItem>(sender);
    if (!FSkin || !item)
        return;
    const TMenu* menu = item->GetParentMenu();
    // The extra width depends on whether the item's menu has an image list; an item with no menu
    // counts as having none.
    width += ((*FPainter).*extra)(menu && menu->Images());
}

void TFormMenus::MeasureMenuItem(TObject* sender, TCanvas*, int& width, int&)
{
    AddExtraWidth(sender, width, &TMenuItemPainter::MenuItemExtraWidth);
}

void TFormMenus::MeasurePopupItem(TObject* sender, TCanvas*, int& width, int&)
{
    AddExtraWidth(sender, width, &TMenuItemPainter::PopupItemExtraWidth);
}

TItemBackground TFormMenus::BackgroundOf(HMENU menu) const
{
    TItemBackground background;
    if (const TPopupMenuSkin* popup = FManager.PopupBackground(menu)) {
        background.Picture = popup->Background();
        background.Offset = popup->ClientOffset();
    }
    return background;
}

void TFormMenus::DrawMenuItem(TObject* sender, TCanvas* canvas, RECT rect, bool selected)
{
    auto* item = As<TMenuItem>(sender);
    if (!item || !canvas)
        return;
    if (!FSkin || FSkin->Empty()) {
        // Switched off halfway: the framework's own look.
        const TMenuDrawItemEvent own = item->OnDrawItem;
        item->OnDrawItem.Clear();
        item->DrawItem(*canvas, rect, selected);
        item->OnDrawItem = own;
        return;
    }
    const HMENU menu = MenuHandleOf(*item);
    // This comes before BackgroundOf, so a popup window still waiting for its menu handle is bound
    // to this item's menu and its background is found.
    FManager.BindUnboundPopup(menu);
    FPainter->DrawMenuItem(*item, *canvas, rect, selected, BackgroundOf(menu));
}

TMenuItem* TFormMenus::BarItem(UINT command) const
{
    TMenuItem* item = FBarMenu ? FindMenuItem(command) : nullptr;
    // Only items of the bar menu without their own drawing are handled here; all other framework
    // items measure and draw through their handlers.
    return item && item->GetParentMenu() == FBarMenu && !item->OnDrawItem ? item : nullptr;
}

bool TFormMenus::HandleMeasureItem(TWindowMessage& m)
{
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
    if (!measure || measure->CtlType != ODT_MENU || !FFormMenu || !FSkin)
        return false;
    if (TMenuItem* item = BarItem(measure->itemID)) {
        // One memory DC is made on first use and kept for the rest of the program; it serves for
        // measuring text only.
        static const TMemoryDC measuring(CreateCompatibleDC(nullptr));
        TCanvas canvas(measuring.get());
        canvas.Font().Assign(MenuFont());
        int width = 0, height = 0;
        item->MeasureItem(canvas, width, height);
        // The framework's measure first, then the skin's extra width on top.
        MeasureMenuItem(item, &canvas, width, height);
        measure->itemWidth = static_cast<UINT>(std::max(width, 0));
        measure->itemHeight = static_cast<UINT>(std::max(height, 0));
        m.Result = TRUE;
        return true;
    }
    // Framework items measure themselves (with this object's handlers); the window's own
    // native items keep their default handling.
    if (FindMenuItem(measure->itemID) || IsForeignCommand(measure->itemID))
        return false;
    // Measuring looks the item up in the form's menu, while drawing uses the menu named in the
    // message.
    const std::unique_ptr<TMenuItem> item = MakeRawItem(FFormMenu, measure->itemID);
    const TScreenDC screen;
    TCanvas canvas(screen.Handle());
    canvas.Font().Assign(MenuFont());
    const std::wstring text = item->IsLine() ? std::wstring() : item->Caption();
    // A native item: room for the glyph and gaps (26), a separator's height (8) and the
    // gap under a caption (4), in 100% units.
    const TSkinGeometry& geometry = FPainter->Geometry();
    // At 100%, a caption 60 pixels wide with a left margin of 4 gives 60 + 26 + 4 = 90.
    measure->itemWidth = static_cast<UINT>(canvas.TextWidth(text) + geometry.Px(26) + geometry.MenuItemMargins().Left);
    // At 100%, a separator is 8 high. A caption 16 high with an incoming itemHeight of 15 gives
    // max(15, 16) + 4 = 20.
    measure->itemHeight = text.empty() ? static_cast<UINT>(geometry.Px(8))
                                       : static_cast<UINT>(std::max<int>(measure->itemHeight, canvas.TextHeight(text)) +
                                                           geometry.Px(4));
    m.Result = TRUE;
    return true;
}

bool TFormMenus::HandleDrawItem(TWindowMessage& m)
{
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
    if (!draw || draw->CtlType != ODT_MENU || !FFormMenu || !FSkin)
        return false;
    // For ODT_MENU, hwndItem holds the handle of the menu that contains the item.
    const HMENU menu = reinterpret_cast<HMENU>(draw->hwndItem);
    FManager.BindUnboundPopup(menu);
    TMenuItem* barItem = BarItem(draw->itemID);
    if (!barItem && (FindMenuItem(draw->itemID) || IsForeignCommand(draw->itemID)))
        return false;
    // A temporary item is made only for native items; bar items are drawn as they are.
    const std::unique_ptr<TMenuItem> raw = barItem ? nullptr : MakeRawItem(menu, draw->itemID);
    TCanvas canvas(draw->hDC);
    FPainter->DrawMenuItem(barItem ? *barItem : *raw, canvas, draw->rcItem, (draw->itemState & ODS_SELECTED) != 0,
                           BackgroundOf(menu));
    m.Result = TRUE;
    return true;
}

void MakeOwnerDraw(HMENU menu)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
        // An item whose information cannot be read is left unchanged, and its sub-menu is not
        // visited.
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info))
            continue;
        // The type flag alone: a MIIM_TYPE change would replace the item's text.
        if (!(info.fType & MFT_OWNERDRAW)) {
            info.fMask = MIIM_FTYPE;
            info.fType |= MFT_OWNERDRAW;
            SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        }
        // Sub-menus are visited even when the item was already owner-drawn, so items added deeper
        // down still get the flag.
        if (info.hSubMenu)
            MakeOwnerDraw(info.hSubMenu);
    }
}
