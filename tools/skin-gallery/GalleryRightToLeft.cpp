/*
 * Opens a window whose main menu is built from a row table and set to right-to-left bidi mode, so
 * the bar and its drop-downs are mirrored. The form frees itself when closed, and the close item
 * is looked up by its position in the table before its handler is attached.
 */
#include "tools/skin-gallery/GalleryRightToLeft.h"
#include "tools/skin-gallery/GalleryMenu.h"

#include "framework/Form.h"
#include "framework/ImageList.h"
#include "framework/controls/Label.h"
#include "framework/Menus.h"

namespace {

constexpr TMenuRow kRows[] = {
    {0, L"文件(&F)"},
    {1, L"新建(&N)", L"Ctrl+N", 0},
    {1, L"打开(&O)...", L"Ctrl+O", 1},
    {1, L"-"},
    {1, L"关闭(&C)"},
    {0, L"查看(&V)"},
    {1, L"工具栏(&T)", nullptr, -1, TMenuRow::Checked},
    {1, L"缩放(&Z)"},
    {2, L"50%(&5)"},
    {2, L"100%(&1)", nullptr, -1, TMenuRow::Checked},
    {0, L"帮助(&H)"},
    {1, L"关于(&A)...", L"F1"},
};

}  // namespace

TForm* ShowGalleryRightToLeftWindow(TForm& owner, TImageList* images)
{
    auto* form = new TForm(&owner);
    form->Load();
    form->SetCaption(L"从右到左 Right to left - Kivora Skin Gallery");
    form->SetBounds(120, 120, 420, 200);
    form->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetBounds(12, 12, 380, 16);
    label->SetCaption(L"菜单栏从右边开始; 下拉菜单是镜像的 (the menu reads right to left)");

    auto* menu = new TMainMenu(form);
    menu->SetBiDiMode(bdRightToLeft);
    menu->SetImages(images);
    AddMenuRows(*form, *menu->Items(), kRows);
    // Items(0)->Items(3) relies on kRows: the first bar entry's children are new, open, the
    // separator and then close. Adding a row above close moves it to another index.
    TMenuItem* close = menu->Items()->Items(0)->Items(3);
    close->OnClick = [form](TObject*) { form->Close(); };
    form->SetMenu(menu);
    form->Show();
    return form;
}
