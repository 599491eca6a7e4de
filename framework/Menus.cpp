/*
 * Turns trees of TMenuItem into Win32 menus and routes the platform's menu messages back to the
 * items. Each item takes a command id from a process-wide map when it is made and gives it back
 * when freed; WM_COMMAND, owner-draw and WM_MENUCHAR messages find their item through that map. A
 * TMenu builds its HMENU only when Handle is asked for, through Build and InsertItem, recursing
 * into sub-menus. Item setters call MenuChanged: check and enable states change in the built menu,
 * other changes drop the handle so the next Handle rebuilds it, and TMainMenu's Rebuild puts the
 * new bar on its form at once.
 */
#include "framework/Menus.h"
#include "framework/Application.h"
#include "framework/DeviceContext.h"
#include "framework/Form.h"
#include "framework/ImageList.h"
#include "framework/Handles.h"
#include "framework/Text.h"

#include <algorithm>
#include <map>

namespace {

// Never destroyed with the statics: items of forms freed at the end still look here.
std::map<UINT, TMenuItem*>& ItemsByCommand()
{
    static auto* items = new std::map<UINT, TMenuItem*>;
    return *items;
}

UINT NewCommand(TMenuItem* item)
{
    static UINT next = 0x1000;
    auto& items = ItemsByCommand();
    // Skips ids still held by live items. Past 0xEFFF the search starts again at 0x1000, so every
    // id stays in 0x1000–0xEFFF, below the system commands that begin at 0xF000.
    while (items.count(next) || next < 0x1000)
        next = next >= 0xEFFF ? 0x1000 : next + 1;
    UINT command = next++;
    // The entry is erased in the item's destructor, so a freed item's id can be handed out again.
    items[command] = item;
    return command;
}

} // namespace

TMenuItem* FindMenuItem(UINT command)
{
    auto it = ItemsByCommand().find(command);
    return it == ItemsByCommand().end() ? nullptr : it->second;
}

bool DispatchMenuCommand(UINT command)
{
    TMenuItem* item = FindMenuItem(command);
    // An id that no item holds answers false, so the caller can handle the command another way.
    if (!item)
        return false;
    item->Click();
    return true;
}

TFont& MenuFont()
{
    // Built once and never freed. If the system metrics cannot be read, the font keeps TFont's own
    // defaults, but its colour is the menu text colour in either case.
    static TFont* font = [] {
        auto* f = new TFont;
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
            f->SetName(metrics.lfMenuFont.lfFaceName);
            f->SetHeight(metrics.lfMenuFont.lfHeight);
            f->SetCharset(metrics.lfMenuFont.lfCharSet);
        }
        f->SetColor(clMenuText);
        return f;
    }();
    return *font;
}

namespace {

// The canvas owner-drawn items are measured and drawn on: one for the process, so that the
// menu font is made once and not for every item of every menu shown. A handler that
// changed its font or brush leaves it as the next item expects it.
TCanvas& MenuItemCanvas()
{
    static TCanvas* canvas = new TCanvas;
    TFont& font = canvas->Font();
    const TFont& menu = MenuFont();
    // The font is assigned only when it differs from the menu font, so it is not made again for
    // every item. A colour changed by a handler is still put back, and the solid brush undoes the
    // clear brush that DrawItem leaves.
    if (font.Name() != menu.Name() || font.Height() != menu.Height() || font.Charset() != menu.Charset() ||
        !(font.Style() == menu.Style()))
        font.Assign(menu);
    font.SetColor(menu.Color());
    canvas->Brush().SetStyle(bsSolid);
    return *canvas;
}

}  // namespace

bool DispatchMenuOwnerDraw(TMessage& message)
{
    TCanvas& canvas = MenuItemCanvas();
    if (message.Msg == WM_MEASUREITEM) {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
        // Only registered menu items are measured; anything else, such as another control's
        // owner-drawn item, answers false for the window to handle.
        TMenuItem* item = measure->CtlType == ODT_MENU ? FindMenuItem(measure->itemID) : nullptr;
        if (!item)
            return false;
        // A memory DC of the screen's kind measures like the screen, without asking for it.
        static const TMemoryDC measuring(CreateCompatibleDC(nullptr));
        const TCanvasDCScope lent(canvas, measuring.get());
        int width = 0, height = 0;
        item->MeasureItem(canvas, width, height);
        // A handler may give negative sizes; they are clamped to 0 so the UINT fields do not wrap
        // to huge values.
        measure->itemWidth = static_cast<UINT>(std::max(width, 0));
        measure->itemHeight = static_cast<UINT>(std::max(height, 0));
        message.Result = TRUE;
        return true;
    }
    if (message.Msg == WM_DRAWITEM) {
        auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
        TMenuItem* item = draw->CtlType == ODT_MENU ? FindMenuItem(draw->itemID) : nullptr;
        if (!item)
            return false;
        const TCanvasDCScope lent(canvas, draw->hDC);
        item->DrawItem(canvas, draw->rcItem, (draw->itemState & ODS_SELECTED) != 0);
        message.Result = TRUE;
        return true;
    }
    return false;
}

bool DispatchMenuChar(TMessage& message)
{
    // WM_MENUCHAR carries the menu in LParam and the typed character in the low word of WParam.
    const HMENU menu = reinterpret_cast<HMENU>(message.LParam);
    const wchar_t key = static_cast<wchar_t>(LOWORD(message.WParam));
    const int count = menu ? GetMenuItemCount(menu) : 0;
    for (int position = 0; position < count; ++position) {
        const TMenuItem* item = FindMenuItem(GetMenuItemID(menu, position));
        if (!item) {  // a sub-menu: its item is found through its handle
            // GetMenuItemID gives no registered id for an entry that opens a sub-menu, so all
            // registered items are scanned for the one whose handle is that sub-menu.
            const HMENU sub = GetSubMenu(menu, position);
            for (const auto& [command, candidate] : ItemsByCommand())
                if (sub && candidate->Handle() == sub)
                    item = candidate;
        }
        // The first enabled item whose caption marks the key as its accelerator is chosen, and
        // MNC_EXECUTE makes the platform choose it and close the menu. With no match this answers
        // false, leaving the default handling.
        if (item && IsAccelerator(key, item->Caption()) && item->Enabled()) {
            message.Result = MAKELRESULT(position, MNC_EXECUTE);
            return true;
        }
    }
    return false;
}

// ---- TMenuItem -------------------------------------------------------------------------

const TClassInfo& TMenuItem::StaticClass()
{
    static const TClassInfo info(L"TMenuItem", &TComponent::StaticClass(), {
        StrProp(L"Caption", &TMenuItem::Caption, &TMenuItem::SetCaption),
        BoolProp(L"Checked", &TMenuItem::Checked, &TMenuItem::SetChecked),
        BoolProp(L"RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem),
        IntProp(L"GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex),
        BoolProp(L"Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled),
        BoolProp(L"Visible", &TMenuItem::Visible, &TMenuItem::SetVisible),
        StrProp(L"Hint", &TMenuItem::Hint, &TMenuItem::SetHint),
        IntProp(L"ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex),
        StrProp(L"ShortCutText", &TMenuItem::ShortCutText, &TMenuItem::SetShortCutText),
        BoolProp(L"Default", &TMenuItem::Default, &TMenuItem::SetDefault),
        ObjProp(L"Action", &TMenuItem::Action, &TMenuItem::SetAction),
        EventProp(L"OnClick", &TMenuItem::OnClick),
        EventProp(L"OnMeasureItem", &TMenuItem::OnMeasureItem),
        EventProp(L"OnDrawItem", &TMenuItem::OnDrawItem),
    });
    return info;
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner)
{
    // Every item registers a command, including a menu's root item.
    FCommand = NewCommand(this);
}

TMenuItem::~TMenuItem()
{
    // Erased first, so messages that arrive while the item is being taken apart no longer reach
    // it.
    ItemsByCommand().erase(FCommand);
    if (FAction)
        FAction->UnregisterClient(this);
    // Each child's destructor removes the child from FItems through Remove, so the loop ends once
    // all are freed.
    while (!FItems.empty())
        FItems.back()->Free();
    // Detaching from the parent rebuilds the parent's menu, unless that menu is itself being
    // destroyed.
    if (FParent)
        FParent->Remove(this);
}

void TMenuItem::Notification(TComponent* component, TOperation operation)
{
    if (operation == opRemove && component == FAction) {
        FAction->UnregisterClient(this);
        FAction = nullptr;
    }
    TComponent::Notification(component, operation);
}

TMenu* TMenuItem::GetParentMenu() const
{
    const TMenuItem* root = this;
    // The TMenu constructor sets FMenu on its root item, where this walk ends. An item whose root
    // has no menu answers null.
    while (root->FParent)
        root = root->FParent;
    return root->FMenu;
}

void TMenuItem::MenuChanged(bool rebuild)
{
    TMenu* menu = GetParentMenu();
    if (!menu || menu->ComponentState().Contains(csDestroying))
        return;
    if (rebuild) {
        menu->Rebuild();
        return;
    }
    // Check marks and enabling change in place, without a new menu handle.
    if (HMENU handle = menu->Handle()) {
        CheckMenuItem(handle, FCommand, MF_BYCOMMAND | (FChecked ? MF_CHECKED : MF_UNCHECKED));
        EnableMenuItem(handle, FCommand, MF_BYCOMMAND | (FEnabled ? MF_ENABLED : MF_GRAYED));
    }
}

void TMenuItem::SetCaption(const std::wstring& caption)
{
    if (caption == FCaption)
        return;
    FCaption = caption;
    // The item keeps following the action's caption only while its own caption equals the
    // action's. Setting "Open" on an item whose action says "Open" keeps the link; "Open..."
    // breaks it.
    FCaptionFromAction = FAction && FAction->Caption() == caption;
    MenuChanged(true);
}

void TMenuItem::SetChecked(bool checked)
{
    if (checked == FChecked)
        return;
    FChecked = checked;
    MenuChanged(false);
    // Checking a radio item unchecks its radio siblings with the same GroupIndex. Their
    // SetChecked(false) does not cascade any further.
    if (checked && FRadioItem && FParent)
        for (TMenuItem* sibling : FParent->FItems)
            if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex)
                sibling->SetChecked(false);
}

void TMenuItem::SetRadioItem(bool radio)
{
    if (radio != FRadioItem) {
        FRadioItem = radio;
        MenuChanged(true);
    }
}

void TMenuItem::SetEnabled(bool enabled)
{
    if (enabled != FEnabled) {
        FEnabled = enabled;
        MenuChanged(false);
    }
}

void TMenuItem::SetVisible(bool visible)
{
    if (visible == FVisible)
        return;
    FVisible = visible;
    TMenu* menu = GetParentMenu();
    if (!menu || menu->ComponentState().Contains(csDestroying))
        return;
    // A sub-menu item changes in place: the menu handles of its menu stay valid (a drop-down
    // being prepared keeps its handle). The bar's own entries go through a rebuild, which
    // tells the window.
    const bool inBar = !FParent || (!FParent->FParent && dynamic_cast<TMainMenu*>(menu));
    // The built menu holding the item is the parent's drop-down, or the menu's own handle when the
    // parent is the root. ShowItem then inserts or removes just this one entry.
    if (!inBar && menu->HandleAllocated()) {
        // Under a hidden item nothing is built to change.
        if (HMENU parentMenu = FParent->FParent ? FParent->FHandle : menu->FHandle.get())
            menu->ShowItem(parentMenu, this);
        return;
    }
    // Bar entries, and items of a menu with no handle yet, go through MenuChanged's rebuild.
    MenuChanged(true);
}

void TMenuItem::SetImageIndex(int index)
{
    if (index != FImageIndex) {
        FImageIndex = index;
        MenuChanged(true);  // the item's size may change
    }
}

void TMenuItem::SetShortCutText(const std::wstring& text)
{
    if (text != FShortCutText) {
        FShortCutText = text;
        MenuChanged(true);
    }
}

void TMenuItem::SetDefault(bool isDefault)
{
    if (isDefault != FDefault) {
        FDefault = isDefault;
        MenuChanged(true);
    }
}

void TMenuItem::SetAction(TAction* action)
{
    if (RelinkAction(FAction, action, *this, *this) && action) {
        // After a new action is linked, the item follows the action's caption, visibility, check
        // and enabled state at once.
        FCaptionFromAction = true;
        FCaption.clear(); // take the action's caption below
        ActionChanged(action);
    }
}

void TMenuItem::ActionChanged(TAction* action)
{
    bool rebuild = false;
    // Only caption and visibility need a new menu; check and enable states use MenuChanged's
    // in-place update. Visibility is set directly, not through SetVisible, so even a sub-menu item
    // is rebuilt.
    if (FCaptionFromAction && FCaption != action->Caption()) {
        FCaption = action->Caption();
        rebuild = true;
    }
    if (FVisible != action->Visible()) {
        FVisible = action->Visible();
        rebuild = true;
    }
    FChecked = action->Checked();
    FEnabled = action->Enabled();
    MenuChanged(rebuild);
}

void TMenuItem::Add(TMenuItem* item)
{
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item)
{
    // A moved item leaves its old parent first, and the index is then clamped against the new
    // count. For example, Add on item 0 of the same 3-item parent passes 3, which clamps to 2, so
    // the item ends up last.
    if (item->FParent)
        item->FParent->Remove(item);
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
    MenuChanged(true);
}

void TMenuItem::Remove(TMenuItem* item)
{
    auto it = std::find(FItems.begin(), FItems.end(), item);
    // An item that is not a child is ignored, with no rebuild.
    if (it == FItems.end())
        return;
    FItems.erase(it);
    item->FParent = nullptr;
    MenuChanged(true);
}

void TMenuItem::Clear()
{
    // As in the destructor, each freed child removes itself.
    while (!FItems.empty())
        FItems.back()->Free();
}

int TMenuItem::MenuIndex() const
{
    // An item with no parent answers -1.
    if (!FParent)
        return -1;
    auto& list = FParent->FItems;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TMenuItem::Click()
{
    // A disabled item ignores clicks. OnClick, when set, runs instead of the action.
    if (!FEnabled)
        return;
    if (OnClick)
        OnClick(this);
    else if (FAction)
        FAction->Execute();
}

namespace {

// The canvas font made bold for a default item, put back afterwards.
class TDefaultItemFont {
public:
    TDefaultItemFont(TCanvas& canvas, bool bold) : FFont(canvas.Font()), FOld(canvas.Font().Style())
    {
        if (bold)
            FFont.SetStyle(TFontStyles(FOld).Include(fsBold));
    }
    // The saved style comes back whether or not bold was added.
    ~TDefaultItemFont() { FFont.SetStyle(FOld); }
    TDefaultItemFont(const TDefaultItemFont&) = delete;
    TDefaultItemFont& operator=(const TDefaultItemFont&) = delete;

private:
    TFont& FFont;
    TFontStyles FOld;
};

TImageList* ImagesOf(const TMenuItem& item)
{
    TMenu* menu = item.GetParentMenu();
    return menu ? menu->Images() : nullptr;
}

constexpr int kShortCutGap = 16;  // between the caption and the shortcut

}  // namespace

void TMenuItem::MeasureItem(TCanvas& canvas, int& width, int& height)
{
    if (IsLine()) {
        // Separators have a fixed 10 x 8 size.
        width = 10;
        height = 8;
    } else {
        const TDefaultItemFont bold(canvas, FDefault);
        // An empty caption still measures one line high.
        SIZE size = canvas.TextExtent(FCaption.empty() ? std::wstring(L" ") : FCaption);
        // Worked example: a 60 x 16 caption gives width 92 and height max(22, menu bar height). A
        // 40-wide "Ctrl+N" adds 56, making 148. A 24 x 24 image list then adds 8 more and makes
        // the height at least 26.
        width = size.cx + 32;
        height = std::max<int>(size.cy + 6, GetSystemMetrics(SM_CYMENU));
        if (!FShortCutText.empty())
            width += kShortCutGap + canvas.TextWidth(FShortCutText);
        if (TImageList* images = ImagesOf(*this)) {
            width += std::max(images->Width() - 16, 0);
            height = std::max(height, images->Height() + 2);
        }
    }
    // OnMeasureItem sees the computed size and may change it.
    OnMeasureItem(this, &canvas, width, height);
}

void TMenuItem::DrawItem(TCanvas& canvas, const RECT& rect, bool selected)
{
    // A drawing handler replaces all of the default drawing, background included.
    if (OnDrawItem) {
        OnDrawItem(this, &canvas, rect, selected);
        return;
    }
    // Separators are never highlighted.
    canvas.Brush().SetColor(selected && !IsLine() ? clHighlight : clMenu);
    canvas.FillRect(rect);
    if (IsLine()) {
        // A 2-pixel band centred vertically and inset 2 pixels at each side; the etched edge is
        // drawn along its top.
        RECT line{rect.left + 2, (rect.top + rect.bottom) / 2 - 1, rect.right - 2, (rect.top + rect.bottom) / 2 + 1};
        DrawEdge(canvas.Handle(), &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    TImageList* images = ImagesOf(*this);
    LONG textLeft = rect.left + 20;
    // An image is drawn only for an index inside the list, and the text then starts 4 pixels after
    // it, so a 24-wide image moves the text from 20 to 28. A checked item that shows an image gets
    // no check mark.
    if (images && FImageIndex >= 0 && FImageIndex < images->Count()) {
        images->Draw(canvas, rect.left + 2, rect.top + (rect.bottom - rect.top - images->Height()) / 2, FImageIndex,
                     FEnabled);
        textLeft = std::max<LONG>(textLeft, rect.left + images->Width() + 4);
    } else if (FChecked) {
        RECT mark{rect.left + 2, rect.top + 2, rect.left + 16, rect.bottom - 2};
        DrawFrameControl(canvas.Handle(), &mark, DFC_MENU,
                         (FRadioItem ? DFCS_MENUBULLET : DFCS_MENUCHECK) | DFCS_TRANSPARENT);
    }
    const TDefaultItemFont bold(canvas, FDefault);
    canvas.Font().SetColor(!FEnabled ? clGrayText : selected ? clHighlightText : clMenuText);
    // The text is drawn over the filled background; MenuItemCanvas puts the solid brush back for
    // the next item.
    canvas.Brush().SetStyle(bsClear);
    RECT text{textLeft, rect.top, rect.right - 4, rect.bottom};
    canvas.DrawText(FCaption, text, DT_SINGLELINE | DT_VCENTER);
    if (!FShortCutText.empty()) {
        // The shortcut is right-aligned 8 pixels from the right edge, in a rectangle that starts
        // at the text column, so a long caption can run into it.
        RECT key{textLeft, rect.top, rect.right - 8, rect.bottom};
        canvas.DrawText(FShortCutText, key, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
}

// ---- TMenu -----------------------------------------------------------------------------

const TClassInfo& TMenu::StaticClass()
{
    static const TClassInfo info(L"TMenu", &TComponent::StaticClass(), {
        ObjProp(L"Items", &TMenu::Items),
        BoolProp(L"OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw),
        ObjProp(L"Images", &TMenu::Images, &TMenu::SetImages),
        EnumProp(L"BiDiMode", &TMenu::BiDiMode, &TMenu::SetBiDiMode),
    });
    return info;
}

const TClassInfo& TMainMenu::StaticClass()
{
    static const TClassInfo info(L"TMainMenu", &TMenu::StaticClass());
    return info;
}

const TClassInfo& TPopupMenu::StaticClass()
{
    static const TClassInfo info(L"TPopupMenu", &TMenu::StaticClass(), {
        BoolProp(L"AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup),
        EventProp(L"OnPopup", &TPopupMenu::OnPopup),
    });
    return info;
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(this))
{
    // FMenu marks the root item, where GetParentMenu ends its walk.
    FItems->FMenu = this;
}

TMenu::~TMenu() = default;

HMENU TMenu::Handle()
{
    if (!FHandle) {
        // The handle is created and filled only when first asked for; Rebuild just drops it.
        FHandle.reset(CreateMenuHandle());
        Build(FHandle.get(), FItems);
    }
    return FHandle.get();
}

void TMenu::SetOwnerDraw(bool ownerDraw)
{
    if (ownerDraw != FOwnerDraw) {
        FOwnerDraw = ownerDraw;
        Rebuild();
    }
}

void TMenu::SetBiDiMode(TBiDiMode mode)
{
    if (mode != FBiDiMode) {
        FBiDiMode = mode;
        Rebuild();
    }
}

void TMenu::SetImages(TImageList* images)
{
    if (images == FImages)
        return;
    if (FImages)
        FImages->RemoveFreeNotification(this);
    FImages = images;
    if (FImages)
        FImages->FreeNotification(this);
    Rebuild();
}

void TMenu::Notification(TComponent* component, TOperation operation)
{
    if (operation == opRemove && component == FImages) {
        FImages = nullptr;
        if (!ComponentState().Contains(csDestroying))
            Rebuild();
    }
    TComponent::Notification(component, operation);
}

void TMenu::Rebuild()
{
    // Destroying the menu through the holder destroys its sub-menus too. Build clears each item's
    // FHandle before the menu is filled again.
    FHandle.reset(); // built again when next needed
}

void TMenu::Build(HMENU menu, TMenuItem* parent)
{
    UINT position = 0;
    for (TMenuItem* item : parent->FItems) {
        // A hidden item keeps a null FHandle, which SetVisible reads as nothing built under it.
        item->FHandle = nullptr;
        if (!item->FVisible)
            continue;
        // Positions count only visible items, so they match the menu's own positions.
        InsertItem(menu, position++, item);
    }
}

void TMenu::ShowItem(HMENU menu, TMenuItem* item)
{
    // The item's place: the visible siblings before it.
    UINT position = 0;
    // For example, with siblings A (visible), B (hidden) and C, C's place is 1.
    for (TMenuItem* sibling : item->FParent->FItems) {
        if (sibling == item)
            break;
        if (sibling->FVisible)
            ++position;
    }
    if (item->FVisible) {
        InsertItem(menu, position, item);
        return;
    }
    // Taken out with its sub-menus, which nothing else holds.
    RemoveMenu(menu, position, MF_BYPOSITION);
    // RemoveMenu leaves the item's drop-down alive, so it is destroyed here. ForgetHandles then
    // clears the dead handles of the item and everything under it.
    TMenuHandle(item->FHandle).reset();
    ForgetHandles(item);
}

void TMenu::ForgetHandles(TMenuItem* item)
{
    item->FHandle = nullptr;
    for (TMenuItem* child : item->FItems)
        ForgetHandles(child);
}

void TMenu::InsertItem(HMENU menu, UINT position, TMenuItem* item)
{
    {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_DATA;
        info.wID = item->FCommand;
        info.dwItemData = reinterpret_cast<ULONG_PTR>(item);
        // An item with a drawing handler of its own is owner-drawn in any menu.
        info.fType = (FOwnerDraw || item->OnDrawItem) ? MFT_OWNERDRAW : 0;
        if (item->IsLine())
            info.fType |= MFT_SEPARATOR;
        if (item->FRadioItem)
            info.fType |= MFT_RADIOCHECK;
        // The text stays with an owner-drawn item too: the platform finds the item's
        // accelerator letter in it.
        std::wstring text = item->FCaption;
        // After a tab, the platform aligns the shortcut text in a column of its own.
        if (!item->FShortCutText.empty())
            text += L"\t" + item->FShortCutText;
        // Separators take no text or state.
        if (!item->IsLine()) {
            info.fMask |= MIIM_STRING;
            info.dwTypeData = text.data();
            info.fState = (item->FChecked ? MFS_CHECKED : 0) | (item->FEnabled ? 0 : MFS_GRAYED) |
                          (item->FDefault ? MFS_DEFAULT : 0);
        }
        if (!item->FItems.empty()) {
            // The sub-menu is built in full, recursively, before the entry that opens it is
            // inserted.
            item->FHandle = CreatePopupMenu();
            Build(item->FHandle, item);
            info.fMask |= MIIM_SUBMENU;
            info.hSubMenu = item->FHandle;
        }
        InsertMenuItemW(menu, position, TRUE, &info);
    }
}

TMainMenu::~TMainMenu()
{
    // The window would destroy its menu again; take it away first.
    if (FForm && FForm->HandleAllocated() && GetMenu(FForm->Handle()) == FHandle.get())
        ::SetMenu(FForm->Handle(), nullptr);
}

void TMainMenu::Rebuild()
{
    // The menu counts as shown only when the form's window displays exactly this menu's current
    // handle.
    bool shown = FForm && FForm->HandleAllocated() && HandleAllocated() && GetMenu(FForm->Handle()) == FHandle.get();
    if (!shown) {
        TMenu::Rebuild();
        // A window whose menu was taken off (a skin draws the bar itself) is told through
        // its window, so that whoever hooked it hears of the change.
        if (FForm && FForm->HandleAllocated() && FForm->Menu() == this && !GetMenu(FForm->Handle()))
            SendMessageW(FForm->Handle(), CM_MENUCHANGED, 0, 0);
        return;
    }
    // The old menu lives until the end of the function, so it is destroyed only after SetMenu has
    // replaced it on the window.
    TMenuHandle old(FHandle.release());
    ::SetMenu(FForm->Handle(), Handle());
    DrawMenuBar(FForm->Handle());
    FForm->Perform(CM_MENUCHANGED, 0, 0);
}

void TPopupMenu::Popup(int x, int y)
{
    // OnPopup runs before Handle(), so any items it changes appear in the menu that is shown.
    OnPopup(this);
    HMENU menu = Handle();
    // TPM_RETURNCMD returns the chosen command instead of posting WM_COMMAND; 0 means nothing was
    // chosen.
    UINT command = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, x, y, 0,
                                                    Application->Handle(), nullptr));
    // The command goes through the map to its item's Click.
    if (command)
        DispatchMenuCommand(command);
}
