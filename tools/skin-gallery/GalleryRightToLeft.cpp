#include "tools/skin-gallery/GalleryRightToLeft.h"

#include "framework/Form.h"
#include "framework/ImageList.h"
#include "framework/Label.h"
#include "framework/Menus.h"

namespace {

// One item; a depth of 0 is a bar entry, 1 an item of its drop-down, 2 of a sub-menu.
struct TRow {
    int Depth;
    const wchar_t* Caption;
    const wchar_t* ShortCut = nullptr;
    int Image = -1;
    bool Checked = false;
};

constexpr TRow kRows[] = {
    {0, L"文件(&F)"},
    {1, L"新建(&N)", L"Ctrl+N", 0},
    {1, L"打开(&O)...", L"Ctrl+O", 1},
    {1, L"-"},
    {1, L"关闭(&C)"},
    {0, L"查看(&V)"},
    {1, L"工具栏(&T)", nullptr, -1, true},
    {1, L"缩放(&Z)"},
    {2, L"50%(&5)"},
    {2, L"100%(&1)", nullptr, -1, true},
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
    TMenuItem* parents[3] = {menu->Items(), nullptr, nullptr};
    for (const TRow& row : kRows) {
        auto* item = new TMenuItem(form);
        item->SetCaption(row.Caption);
        if (row.ShortCut)
            item->SetShortCutText(row.ShortCut);
        item->SetImageIndex(row.Image);
        item->SetChecked(row.Checked);
        parents[row.Depth]->Add(item);
        if (row.Depth < 2)
            parents[row.Depth + 1] = item;
    }
    TMenuItem* close = menu->Items()->Items(0)->Items(3);
    close->OnClick = [form](TObject*) { form->Close(); };
    form->SetMenu(menu);
    form->Show();
    return form;
}
