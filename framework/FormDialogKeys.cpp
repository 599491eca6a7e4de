// TCustomForm: Enter and Esc as users expect them in a dialog box. Enter presses the
// focused push button, or else the form's default button (TButton::Default); Esc presses
// the form's cancel button (TButton::Cancel), or else ends a modal form with mrCancel, as
// Esc closes a dialog box that has no Cancel button. A control that wants the key itself
// (a dropped-down combo box closing its list, a multi-line edit) keeps it.
#include "framework/controls/Button.h"
#include "framework/Form.h"

namespace {

bool Pressable(const TButton* button)
{
    if (!button || !button->HandleAllocated())
        return false;
    HWND window = const_cast<TButton*>(button)->Handle();
    return IsWindowVisible(window) && IsWindowEnabled(window);
}

}  // namespace

bool TCustomForm::DialogKey(MSG& msg)
{
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE))
        return false;
    const LRESULT wants = SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    if (wants & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))
        return false;
    const bool enter = msg.wParam == VK_RETURN;
    auto* focused = As<TButton>(FindControl(msg.hwnd));
    TButton* chosen = enter && focused && GetParentForm(focused) == this ? focused : nullptr;
    for (std::size_t i = 0; !chosen && i < ComponentList().size(); ++i) {
        auto* button = As<TButton>(ComponentList()[i]);
        if (button && (enter ? button->Default() : button->Cancel()) && GetParentForm(button) == this)
            chosen = button;
    }
    if (Pressable(chosen)) {
        chosen->Click();
        return true;
    }
    if (!enter && Modal()) {
        SetModalResult(mrCancel);
        return true;
    }
    return false;
}
