#include "framework/Menus.h"

void TidySeparators(TMenuItem& parent)
{
    int first = -1, last = -1;  // the visible items that are not separators
    for (int i = 0; i < parent.Count(); ++i)
        if (!parent.Items(i)->IsLine() && parent.Items(i)->Visible()) {
            if (first < 0)
                first = i;
            last = i;
        }
    TMenuItem* pending = nullptr;  // the last separator of the run since the previous item
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem& item = *parent.Items(i);
        if (item.IsLine()) {
            if (pending)
                pending->SetVisible(false);
            pending = nullptr;
            if (i > first && i < last)
                pending = &item;
            else
                item.SetVisible(false);
        } else if (item.Visible() && pending) {
            pending->SetVisible(true);
            pending = nullptr;
        }
    }
}
