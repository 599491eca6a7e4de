#include "skin/engine/controls/ControlAttachment.h"

#include "skin/engine/WindowText.h"
#include "skin/engine/controls/SkinBoxH.h"
#include "skin/engine/controls/SkinButton.h"
#include "skin/engine/controls/SkinComBox.h"
#include "skin/engine/controls/SkinEdit.h"
#include "skin/engine/controls/SkinMarkButton.h"
#include "skin/engine/controls/SkinSizer.h"
#include "framework/Text.h"

namespace {

// A raw button's type: its style's BS_TYPEMASK bits.
enum TButtonType {
    btPush, btDefPush, btCheckBox, btAutoCheckBox, btRadioButton, bt3State, btAuto3State, btGroupBox,
    btUserButton, btAutoRadioButton, btPushBox, btOwnerDraw, btSplitButton, btDefSplitButton, btCommandLink,
    btDefCommandLink
};

}  // namespace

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
        // The types the system added later (split buttons, command links) go where their
        // numbers fell before those types existed.
        switch (static_cast<TButtonType>(style & BS_TYPEMASK)) {
        case btPush: case btDefPush: case btUserButton:
            object = new TSkinButton(nullptr);
            break;
        case btCheckBox: case btAutoCheckBox: case bt3State: case btAuto3State: case btPushBox: case btOwnerDraw:
        case btDefSplitButton: case btCommandLink:
            object = new TSkinCheckBox(nullptr);
            break;
        case btRadioButton: case btAutoRadioButton: case btSplitButton:
            object = new TSkinRadioButton(nullptr);
            break;
        case btGroupBox: case btDefCommandLink:
            break;  // a group box keeps the system's frame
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
