/*
 * A combo box on the system COMBOBOX class. Items is a TWindowStrings that inserts, deletes and
 * resets rows with the CB_ messages, with a callback that resets FItemIndex to -1 when it points
 * past the end. Height holds only the edit part: CreateParams and SetBounds add ListHeight, so the
 * window is taller than the bounds. Before the window exists, ItemIndex, and Caption for a
 * pick-only list, come from the fields; CreateWnd then fills the window from Items and FItemIndex,
 * and afterwards the window answers. Each drop-down sets the list's width from the widest row.
 */
#include "framework/controls/ComboBox.h"

#include "framework/DeviceContext.h"
#include "framework/Handles.h"

#include <algorithm>

const TClassInfo& TCustomComboBox::StaticClass()
{
    static const TClassInfo info(L"TCustomComboBox", &TWinControl::StaticClass(), {
        ObjProp(L"Items", &TCustomComboBox::Items, &TCustomComboBox::SetItems),
        IntProp(L"ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex),
        StrProp(L"Text", &TCustomComboBox::Caption, &TCustomComboBox::SetCaption),
        EnumProp(L"Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle),
        IntProp(L"DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount),
        EventProp(L"OnChange", &TCustomComboBox::OnChange),
    });
    return info;
}

const TClassInfo& TComboBox::StaticClass()
{
    static const TClassInfo info(L"TComboBox", &TCustomComboBox::StaticClass());
    return info;
}

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner),
      FItems(std::make_unique<TWindowStrings>(*this, TListMessages{CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT},
                                              [this] {
                                                  // For example, FItemIndex 3 with two rows left
                                                  // becomes -1; an index still in range is kept.
                                                  if (FItemIndex >= FItems->Count())
                                                      FItemIndex = -1;
                                              }))
{
    SetBoundsFields(0, 0, 145, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

TCustomComboBox::~TCustomComboBox() = default;

// With the default DropDownCount of 8 this is 8*16+4 = 132 pixels; csSimple adds nothing.
int TCustomComboBox::ListHeight() const
{
    // A simple combo box's list is always shown inside its bounds.
    return FStyle == csSimple ? 0 : FDropDownCount * 16 + 4;
}

void TCustomComboBox::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.BaseClass = L"COMBOBOX";
    params.Style |= WS_VSCROLL | CBS_AUTOHSCROLL |
                    (FStyle == csDropDownList ? CBS_DROPDOWNLIST : FStyle == csSimple ? CBS_SIMPLE : CBS_DROPDOWN);
    // A simple box's list fills its bounds, leaving no unpainted band under whole rows.
    if (FStyle == csSimple)
        params.Style |= CBS_NOINTEGRALHEIGHT;
    // The window's height includes the dropped-down list.
    params.Height = Height() + ListHeight();
}

void TCustomComboBox::CreateWnd()
{
    TWinControl::CreateWnd();
    // Rows go in first, then the selection; CB_SETCURSEL with an index past the rows would select
    // nothing.
    FItems->FillWindow();
    SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(FItemIndex), 0);
    // Brings the bounds fields in line with the window as it was created.
    UpdateBoundsFromWindow();
}

void TCustomComboBox::SetBounds(int left, int top, int width, int height)
{
    // The fields keep the edit height while the window gets height plus ListHeight, for example 21
    // + 132 = 153 with 8 rows.
    SetBoundsFields(left, top, width, height);
    if (HandleAllocated())
        SetWindowPos(Handle(), nullptr, left, top, width, height + ListHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
    RequestAlign();
}

int TCustomComboBox::ItemIndex() const
{
    // The window holds the selection once it exists; FItemIndex only carries it until then.
    if (!HandleAllocated())
        return FItemIndex;
    return static_cast<int>(SendMessageW(const_cast<TCustomComboBox*>(this)->Handle(), CB_GETCURSEL, 0, 0));
}

void TCustomComboBox::SetItemIndex(int index)
{
    // Any out-of-range index, such as -5 or Count(), becomes -1, meaning no selection.
    if (index < -1 || index >= FItems->Count())
        index = -1;
    FItemIndex = index;
    // CB_SETCURSEL does not notify the parent: no OnChange for a selection made in code.
    if (HandleAllocated())
        SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::wstring TCustomComboBox::Caption() const
{
    // A pick-only list without a window shows the selected row's text. Other styles and live
    // windows take the window text through the base class.
    if (FStyle == csDropDownList && !HandleAllocated())
        return FItemIndex >= 0 ? FItems->Strings(FItemIndex) : std::wstring();
    return TWinControl::Caption();
}

void TCustomComboBox::WndProc(TMessage& message)
{
    if (message.Msg == CN_COMMAND) {
        WORD code = HIWORD(message.WParam);
        // The width is fitted on each CBN_DROPDOWN, so rows added since the last drop-down count.
        if (code == CBN_DROPDOWN)
            FitDroppedWidth();
        if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) {
            // Both notifications re-read the selection, which is -1 (CB_ERR) when no row is
            // selected.
            FItemIndex = static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
            OnChange(this);
        }
        message.Result = 0;
        return;
    }
    TWinControl::WndProc(message);
}

int TCustomComboBox::WidestRow() const
{
    // The window's font once it exists; before, the font it will be given.
    const HGDIOBJ font = HandleAllocated()
                             ? reinterpret_cast<HGDIOBJ>(SendMessageW(const_cast<TCustomComboBox*>(this)->Handle(),
                                                                      WM_GETFONT, 0, 0))
                             : Font()->Handle();
    // The font goes into a screen DC. A row whose measurement fails is skipped, and empty Items
    // gives 0.
    const TScreenDC dc;
    const TSelectObject selected(dc.Handle(), font);
    int widest = 0;
    for (int i = 0; i < FItems->Count(); ++i) {
        const std::wstring row = FItems->Strings(i);
        SIZE size{};
        if (GetTextExtentPoint32W(dc.Handle(), row.c_str(), static_cast<int>(row.size()), &size))
            widest = std::max<int>(widest, size.cx);
    }
    return widest;
}

int TCustomComboBox::FrameWidth()
{
    // For example, with a 17-pixel scroll bar and 2-pixel edges this is 17 + 4 + 10 = 31.
    return GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXEDGE) + 10;
}

void TCustomComboBox::FitDroppedWidth()
{
    // Sent before the list is placed, so the width counts for this drop-down already. The
    // list's border and the rows' margins are added, and its scroll bar when it has one.
    HWND box = Handle();
    // For example, a 200-pixel widest row with 2-pixel edges gives 212, and 229 when more rows
    // exist than DropDownCount and a 17-pixel scroll bar is added.
    int width = WidestRow() + 2 * GetSystemMetrics(SM_CXEDGE) + 8;
    if (FItems->Count() > FDropDownCount)
        width += GetSystemMetrics(SM_CXVSCROLL);
    RECT boxRect{};
    GetWindowRect(box, &boxRect);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    // The width of the nearest monitor's work area is the cap; if that call fails, the primary
    // screen width is used instead.
    const int screen = GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor)
                           ? monitor.rcWork.right - monitor.rcWork.left
                           : GetSystemMetrics(SM_CXSCREEN);
    // The box's own outer width is the floor and wins even over the screen cap; for example, a
    // 229-pixel list on a 300-pixel box becomes 300.
    width = std::max<int>(std::min(width, screen), boxRect.right - boxRect.left);
    SendMessageW(box, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
}
