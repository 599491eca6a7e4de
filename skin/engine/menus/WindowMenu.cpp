#include "skin/engine/menus/WindowMenu.h"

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
