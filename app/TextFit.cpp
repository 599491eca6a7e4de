#include "app/TextFit.h"

#include "framework/DeviceContext.h"
#include "framework/controls/Button.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/GroupBox.h"
#include "framework/controls/Label.h"
#include "framework/controls/Panel.h"
#include "framework/controls/RadioButton.h"

namespace {

// The text as drawn: "&&" is an ampersand, a single "&" only underlines the next letter.
std::wstring ShownText(const std::wstring& caption)
{
    std::wstring text;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == L'&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

SIZE Measure(const TControl& control, const std::wstring& text)
{
    TScreenDC dc;
    TSelectObject font(dc.Handle(), control.Font()->Handle());
    SIZE size{};
    GetTextExtentPoint32W(dc.Handle(), text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// The room a control gives its text: its client size less what it draws beside the text
// (a button's edges, a check box's box, a combo box's frame and button); {0, 0} for
// controls whose text is not checked (edits scroll theirs, tool buttons have none).
SIZE Room(const TControl& control)
{
    const int edge = 2 * GetSystemMetrics(SM_CXEDGE);
    const int width = control.ClientWidth(), height = control.ClientHeight();
    if (As<TButton>(&control))
        return {width - 2 * edge, height};
    if (As<TCheckBox>(&control) || As<TRadioButton>(&control))
        return {width - GetSystemMetrics(SM_CXMENUCHECK) - edge, height};
    if (As<TCustomComboBox>(&control))
        return {width - TComboBox::FrameWidth(), height};
    if (As<TCustomGroupBox>(&control))
        return {width - 2 * control.DisplayScale().Scale(8), height};
    if (As<TLabel>(&control) || As<TCustomPanel>(&control))
        return {width, height};
    return {0, 0};
}

void Collect(TControl& control, std::wstring& report)
{
    const SIZE room = Room(control);
    const std::wstring text = ShownText(control.Caption());
    if (room.cx > 0 && control.Visible() && !text.empty()) {
        const SIZE need = Measure(control, text);
        if (need.cx > room.cx || need.cy > room.cy)
            report += control.Name() + L" '" + text + L"' needs " + std::to_wstring(need.cx) + L"x" +
                      std::to_wstring(need.cy) + L", has " + std::to_wstring(room.cx) + L"x" +
                      std::to_wstring(room.cy) + L"\n";
    }
    if (auto* parent = As<TWinControl>(&control))
        for (int i = 0; i < parent->ControlCount(); ++i)
            Collect(*parent->Controls(i), report);
}

} // namespace

std::wstring TextOverflows(TWinControl& root)
{
    std::wstring report;
    Collect(root, report);
    return report;
}
