/*
 * Wraps the system tab control. TCustomTabControl reads the tab count and selection from the
 * window when one exists and falls back to FTabIndex when it does not. User choices arrive as
 * TCN_SELCHANGE or CM_CYCLEPAGE, and both call Changed. TTabControl keeps the tab names in a
 * TStrings subclass whose Inserted, Deleted and Cleared hooks forward each edit to the window, and
 * its CreateWnd copies the whole list into each new window.
 */
#include "framework/controls/TabControl.h"

#include <commctrl.h>

#include <algorithm>

const TClassInfo& TCustomTabControl::StaticClass()
{
    static const TClassInfo info(L"TCustomTabControl", &TWinControl::StaticClass(), {
        IntProp(L"TabIndex", &TCustomTabControl::TabIndex, &TCustomTabControl::SetTabIndex),
        EventProp(L"OnChange", &TCustomTabControl::OnChange),
    });
    return info;
}

TCustomTabControl::TCustomTabControl(TComponent* owner) : TWinControl(owner)
{
    SetBoundsFields(0, 0, 289, 193);
    SetTabStop(true);
}

void TCustomTabControl::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.BaseClass = WC_TABCONTROLW;
    // WS_EX_CONTROLPARENT lets dialog-style keyboard navigation reach controls placed on the tab
    // control. WS_CLIPCHILDREN keeps the tab control's painting off those controls.
    params.Style |= WS_CLIPCHILDREN | TCS_FOCUSONBUTTONDOWN;
    params.ExStyle |= WS_EX_CONTROLPARENT;
}

int TCustomTabControl::TabCount() const
{
    // With no window this reports 0, even when a TTabControl already holds names.
    return HandleAllocated()
               ? static_cast<int>(SendMessageW(const_cast<TCustomTabControl*>(this)->Handle(), TCM_GETITEMCOUNT, 0, 0))
               : 0;
}

void TCustomTabControl::SendTabText(UINT message, int index, const std::wstring& text)
{
    // With no window the change is dropped; TTabControl::CreateWnd inserts the stored names later.
    if (!HandleAllocated())
        return;
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    // TCITEMW declares pszText as a non-const pointer, so the string's buffer is cast for the
    // message.
    item.pszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(Handle(), message, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

void TCustomTabControl::InsertTab(int index, const std::wstring& text)
{
    SendTabText(TCM_INSERTITEMW, index, text);
}

void TCustomTabControl::SetTabText(int index, const std::wstring& text)
{
    SendTabText(TCM_SETITEMW, index, text);
}

void TCustomTabControl::DeleteTab(int index)
{
    if (HandleAllocated())
        SendMessageW(Handle(), TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
}

void TCustomTabControl::ClearTabs()
{
    if (HandleAllocated())
        SendMessageW(Handle(), TCM_DELETEALLITEMS, 0, 0);
}

int TCustomTabControl::TabIndex() const
{
    if (!HandleAllocated())
        return FTabIndex;
    // Once a window exists its selection wins over FTabIndex; -1 means no tab is selected.
    return static_cast<int>(SendMessageW(const_cast<TCustomTabControl*>(this)->Handle(), TCM_GETCURSEL, 0, 0));
}

void TCustomTabControl::SetTabIndex(int index)
{
    FTabIndex = index;
    // TCM_SETCURSEL sends no TCN_SELCHANGE: a choice made in code is silent.
    if (HandleAllocated())
        SendMessageW(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
}

RECT TCustomTabControl::DisplayRect() const
{
    RECT r = ClientRect();
    if (HandleAllocated())
        SendMessageW(const_cast<TCustomTabControl*>(this)->Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    return r;
}

void TCustomTabControl::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CN_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(message.LParam)->code == TCN_SELCHANGE) {
            // Keeps FTabIndex in step with the user's choice so that TTabControl::CreateWnd can
            // restore it in a new window.
            FTabIndex = TabIndex();
            Changed();
        }
        message.Result = 0;
        return;
    case CM_CYCLEPAGE: {
        const int count = TabCount();
        if (count == 0) {
            message.Result = 0;
            return;
        }
        // A nonzero WParam steps forward. Otherwise count - 1, taken modulo count, is one step
        // back: with 4 tabs on index 0 that gives (0 + 3) % 4 = 3. With no selection (-1) the
        // count starts from 0, so a forward step lands on 1.
        const int step = message.WParam ? 1 : count - 1;
        SetTabIndex((std::max(TabIndex(), 0) + step) % count);
        // Changed is called here because SetTabIndex's TCM_SETCURSEL sends no TCN_SELCHANGE.
        Changed();
        message.Result = 1;
        return;
    }
    default:
        break;
    }
    TWinControl::WndProc(message);
}

// The tab names, mirrored into the window while it exists.
class TTabControl::TTabStrings : public TStrings {
public:
    explicit TTabStrings(TTabControl& control) : FControl(control) {}

protected:
    // Each hook forwards to the window only while one exists, through the handle checks in the
    // methods it calls.
    void Inserted(int index) override { FControl.InsertTab(index, Strings(index)); }
    void Deleted(int index) override { FControl.DeleteTab(index); }
    void Cleared() override { FControl.ClearTabs(); }

private:
    TTabControl& FControl;
};

const TClassInfo& TTabControl::StaticClass()
{
    static const TClassInfo info(L"TTabControl", &TCustomTabControl::StaticClass(), {
        ObjProp(L"Tabs", &TTabControl::Tabs, &TTabControl::SetTabs),
    });
    return info;
}

TTabControl::TTabControl(TComponent* owner) : TCustomTabControl(owner), FTabs(std::make_unique<TTabStrings>(*this))
{
}

TTabControl::~TTabControl() = default;

void TTabControl::CreateWnd()
{
    TCustomTabControl::CreateWnd();
    for (int i = 0; i < FTabs->Count(); ++i)
        InsertTab(i, FTabs->Strings(i));
    // After the names are copied in, a stored -1 with names present selects the first tab. With 3
    // names and FTabIndex -1 the result is 0. With no names -1 is kept, and any other stored index
    // is used as it is.
    SetTabIndex(FTabIndex >= 0 || FTabs->Count() == 0 ? FTabIndex : 0);
}
