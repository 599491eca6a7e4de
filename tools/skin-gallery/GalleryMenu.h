// The gallery's menu bar: four entries whose drop-downs hold items with pictures, shortcut
// texts, check marks, a radio group, disabled items, a default item, separators and
// sub-menus, so that the skin's menu drawing can be seen (and driven by the keyboard) in
// every state. Choosing an item shows its caption in the status bar.
#pragma once

#include <span>
#include <string>
#include <vector>

class TComponent;
class TForm;
class TImageList;
class TMainMenu;
class TMenuItem;
class TStatusBar;
class TToolBar;

struct TGalleryMenu {
    TMainMenu* Menu = nullptr;
    TMenuItem *File = nullptr, *Edit = nullptr, *View = nullptr, *Help = nullptr;
    TMenuItem* Recent = nullptr;    // File's sub-menu
    TMenuItem* ToolBarItem = nullptr;  // View's check items
    TMenuItem* Zoom = nullptr;         // View's sub-menu of radio items
    TMenuItem* MdiItem = nullptr;      // File: opens the MDI window
    TMenuItem* RightToLeftItem = nullptr;  // File: opens the right-to-left window
    std::wstring Chosen;            // the caption of the item chosen last
};

// One item of a menu written as a table; a depth of 0 is a bar entry, 1 an item of its
// drop-down, 2 of a sub-menu.
struct TMenuRow {
    int Depth;
    const wchar_t* Caption;
    const wchar_t* ShortCut = nullptr;
    int Image = -1;
    enum { Plain, Disabled, Checked, Radio, RadioChecked, Default } Kind = Plain;
};

// Adds the rows under root, the items owned by owner; answers the items in row order.
std::vector<TMenuItem*> AddMenuRows(TComponent& owner, TMenuItem& root, std::span<const TMenuRow> rows);

// Makes the menu (owned by the form) and gives it to the form. The tool bar and status bar
// are shown and hidden by View's check items; the status bar shows the chosen item.
void MakeGalleryMenu(TForm& form, TImageList* images, TToolBar* toolBar, TStatusBar* statusBar, TGalleryMenu& menu);
