#include "skin/engine/controls/ControlAttachment.h"

#include "skin/engine/WindowText.h"
#include "skin/engine/controls/SkinBoxH.h"
#include "skin/engine/controls/SkinButton.h"
#include "skin/engine/controls/SkinComBox.h"
#include "skin/engine/controls/SkinEdit.h"
#include "skin/engine/controls/SkinMarkButton.h"
#include "skin/engine/controls/SkinSizer.h"
#include "framework/Text.h"

void TControlAttachment::SkinChildWindows()
{
    for (HWND child = GetTopWindow(FWindow); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetWindowLongPtrW(child, GWL_STYLE) & WS_CHILD)
            SkinChildWindow(child);
}

void TControlAttachment::SkinChildWindow(HWND handle)
{
    if (!handle || !FSkin || Find(handle))
        return;
    const std::wstring cls = LowerCase(ReadClassName(handle));
    const LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
    TSkinControl* object = nullptr;
    HWND target = handle;
    if (cls == L"button") {
        switch (style & 0xF) {
        case 0: case 1: case 8: object = new TSkinButton(nullptr); break;
        case 2: case 3: case 5: case 6: case 10: case 11: case 13: case 14: object = new TSkinCheckBox(nullptr); break;
        case 4: case 9: case 12: object = new TSkinRadioButton(nullptr); break;
        default: break;  // group boxes
        }
    } else if (cls == L"combobox") {
        if ((style & 3) != CBS_SIMPLE)
            object = new TSkinComBox(nullptr);
    } else if (cls == L"comboboxex32") {
        target = GetTopWindow(handle);
        if (target && !Find(target))
            object = new TSkinComBox(nullptr);
    } else if (cls == L"scrollbar") {
        object = new TSkinSizer(nullptr);
    } else if (cls == L"#32770") {
        object = new TSkinBoxH(nullptr);
    } else if (cls == L"edit") {
        object = new TSkinEdit(nullptr);
    }
    // Anything else — list boxes, list views, the shell's file view, tree views, tool
    // bars — keeps the system's look: their owners draw and scroll them in ways the
    // skin's objects do not know.
    if (object)
        object->AttachWindow(target, *FSkin, *this);
}
