/*
 * Builds a form's main menu from a flat table of rows, each with a depth, caption, shortcut text,
 * image index and kind. Every item, when chosen, records its caption and writes it to the status
 * bar's first panel, except items with sub-items and top-level entries. Some items are then given
 * other handlers by their place in the table: Exit closes the form, two items open the MDI and
 * right-to-left windows, and the Tool Bar and Status Bar items toggle their check and the bars'
 * visibility. Indices used to find these items must follow the table's order.
 */
#include "tools/skin-gallery/GalleryMenu.h"

#include "tools/skin-gallery/GalleryMdi.h"
#include "tools/skin-gallery/GalleryRightToLeft.h"
#include "framework/Form.h"
#include "framework/ImageList.h"
#include "framework/Menus.h"
#include "framework/controls/StatusBar.h"
#include "framework/controls/ToolBar.h"

namespace {

// Depth 0 rows are menu bar entries, depth 1 their items and depth 2 sub-items of the last depth 1
// row; separators are items too and count in the indices used below.
constexpr TMenuRow kItems[] = {
    {0, L"文件(&F)"},
    {1, L"新建(&N)", L"Ctrl+N", 0},
    {1, L"打开(&O)...", L"Ctrl+O", 1},
    {1, L"最近的文件(&R)"},
    {2, L"&1 捕捉.wmv"},
    {2, L"&2 快照.jpg"},
    {2, L"&3 旧文件.avi", nullptr, -1, TMenuRow::Disabled},
    {1, L"-"},
    {1, L"MDI 窗口(&M)..."},
    {1, L"从右到左窗口(&L)..."},
    {1, L"-"},
    {1, L"退出(&X)", L"Alt+F4"},
    {0, L"编辑(&E)"},
    {1, L"撤销(&U)", L"Ctrl+Z", -1, TMenuRow::Disabled},
    {1, L"-"},
    {1, L"剪切(&T)", L"Ctrl+X", 2},
    {1, L"复制(&C)", L"Ctrl+C", 3},
    {1, L"粘贴(&P)", L"Ctrl+V", -1, TMenuRow::Disabled},
    {1, L"-"},
    {1, L"全选(&A)", L"Ctrl+A"},
    {0, L"查看(&V)"},
    {1, L"工具栏(&T)", nullptr, -1, TMenuRow::Checked},
    {1, L"状态栏(&S)", nullptr, -1, TMenuRow::Checked},
    {1, L"-"},
    {1, L"小图标(&1)", nullptr, -1, TMenuRow::Radio},
    {1, L"中图标(&2)", nullptr, -1, TMenuRow::RadioChecked},
    {1, L"大图标(&3)", nullptr, -1, TMenuRow::Radio},
    {1, L"-"},
    {1, L"缩放(&Z)"},
    {2, L"50%(&5)", nullptr, -1, TMenuRow::Radio},
    {2, L"100%(&1)", nullptr, -1, TMenuRow::RadioChecked},
    {2, L"200%(&2)", nullptr, -1, TMenuRow::Radio},
    {0, L"帮助(&H)"},
    {1, L"帮助主题(&H)", L"F1", -1, TMenuRow::Default},
    {1, L"-"},
    {1, L"关于(&A)..."},
};

}  // namespace

// Each row is added under the last row seen at the depth above, so the first row must be at depth
// 0, no row may go more than one deeper than the row before, and depth may not pass 2. The items
// come back in row order.
std::vector<TMenuItem*> AddMenuRows(TComponent& owner, TMenuItem& root, std::span<const TMenuRow> rows)
{
    std::vector<TMenuItem*> items;
    TMenuItem* parents[3] = {&root, nullptr, nullptr};
    for (const TMenuRow& row : rows) {
        auto* item = new TMenuItem(&owner);
        item->SetCaption(row.Caption);
        if (row.ShortCut)
            item->SetShortCutText(row.ShortCut);
        item->SetImageIndex(row.Image);
        item->SetEnabled(row.Kind != TMenuRow::Disabled);
        item->SetDefault(row.Kind == TMenuRow::Default);
        item->SetRadioItem(row.Kind == TMenuRow::Radio || row.Kind == TMenuRow::RadioChecked);
        item->SetChecked(row.Kind == TMenuRow::Checked || row.Kind == TMenuRow::RadioChecked);
        parents[row.Depth]->Add(item);
        // The item becomes the parent for rows one deeper; a depth 2 row is never a parent.
        if (row.Depth < 2)
            parents[row.Depth + 1] = item;
        items.push_back(item);
    }
    return items;
}

void MakeGalleryMenu(TForm& form, TImageList* images, TToolBar* toolBar, TStatusBar* statusBar, TGalleryMenu& menu)
{
    menu.Menu = new TMainMenu(&form);
    menu.Menu->SetImages(images);
    for (TMenuItem* item : AddMenuRows(form, *menu.Menu->Items(), kItems)) {
        // Every item tells the status bar it was chosen; items with sub-items open them.
        item->OnClick = [&menu, item, statusBar](TObject*) {
            // Menu bar entries and items that open sub-items are skipped.
            if (item->Count() > 0 || item->Parent() == menu.Menu->Items())
                return;
            if (item->RadioItem())
                item->SetChecked(true);
            // Chosen holds the last caption; `menu` is captured by reference and must live as long
            // as the menu can be clicked.
            menu.Chosen = item->Caption();
            if (statusBar && statusBar->Panels().Count() > 0)
                statusBar->Panels().Items(0)->SetText(item->Caption());
        };
    }
    TMenuItem& root = *menu.Menu->Items();
    menu.File = root.Items(0);
    menu.Edit = root.Items(1);
    menu.View = root.Items(2);
    menu.Help = root.Items(3);
    // File's items count separators: 2 is Recent Files, 4 MDI Window, 5 Right-to-Left Window, 7
    // Exit; View's 0 is Tool Bar, 1 Status Bar and 7 Zoom.
    menu.Recent = menu.File->Items(2);
    menu.MdiItem = menu.File->Items(4);
    menu.ToolBarItem = menu.View->Items(0);
    menu.Zoom = menu.View->Items(7);
    menu.RightToLeftItem = menu.File->Items(5);
    // Replaces the status bar handler, so Exit, MDI and Right-to-Left do not report their
    // captions.
    menu.File->Items(7)->OnClick = [&form](TObject*) { form.Close(); };
    menu.MdiItem->OnClick = [&form](TObject*) { ShowGalleryMdiWindow(form, false); };
    menu.RightToLeftItem->OnClick = [&form, images](TObject*) { ShowGalleryRightToLeftWindow(form, images); };
    // Wraps the handler already set, so the caption is still reported, then flips the check and
    // matches the control's visibility to it; both rows start checked, as their controls start
    // shown. A null control only flips the check.
    const auto toggle = [&menu](TMenuItem* item, TControl* control) {
        TNotifyEvent chosen = item->OnClick;
        item->OnClick = [&menu, item, control, chosen](TObject* sender) {
            chosen(sender);
            item->SetChecked(!item->Checked());
            if (control)
                control->SetVisible(item->Checked());
        };
    };
    toggle(menu.ToolBarItem, toolBar);
    toggle(menu.View->Items(1), statusBar);
    form.SetMenu(menu.Menu);
}
