/*
 * Runs TUpDown over the system up-down control. The fields hold range, step and position, and
 * UpdateWindow pushes them, along with the buddy window, after creation and after each setter.
 * Wrap, orientation and the presence of an Associate are creation styles, so changing them
 * recreates the window. WndProc reads the position back when the user steps it and fires OnChange;
 * positions set in code fire nothing.
 */
#include "framework/controls/UpDown.h"
#include "framework/controls/ControlPosition.h"

#include <commctrl.h>

#include <algorithm>

const TClassInfo& TUpDown::StaticClass()
{
    static const TClassInfo info(L"TUpDown", &TWinControl::StaticClass(), {
        IntProp(L"Min", &TUpDown::Min, &TUpDown::SetMin),
        IntProp(L"Max", &TUpDown::Max, &TUpDown::SetMax),
        IntProp(L"Position", &TUpDown::Position, &TUpDown::SetPosition),
        IntProp(L"Increment", &TUpDown::Increment, &TUpDown::SetIncrement),
        BoolProp(L"Wrap", &TUpDown::Wrap, &TUpDown::SetWrap),
        EnumProp(L"Orientation", &TUpDown::Orientation, &TUpDown::SetOrientation),
        ObjProp(L"Associate", &TUpDown::Associate, &TUpDown::SetAssociate),
        EventProp(L"OnChange", &TUpDown::OnChange),
    });
    return info;
}

TUpDown::TUpDown(TComponent* owner) : TWinControl(owner)
{
    SetBoundsFields(0, 0, 17, 25);
}

TUpDown::~TUpDown()
{
    if (FAssociate)
        FAssociate->RemoveFreeNotification(this);
}

void TUpDown::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.BaseClass = UPDOWN_CLASSW;
    // UDS_SETBUDDYINT makes the control write its position into the buddy's text, and
    // UDS_ALIGNRIGHT moves it to the buddy's right edge. Both apply only when an Associate exists.
    params.Style |= UDS_ARROWKEYS | UDS_NOTHOUSANDS | (FWrap ? UDS_WRAP : 0) |
                    (FOrientation == udHorizontal ? UDS_HORZ : 0) |
                    (FAssociate ? UDS_SETBUDDYINT | UDS_ALIGNRIGHT : 0);
}

void TUpDown::CreateWnd()
{
    TWinControl::CreateWnd();
    UpdateWindow();
}

void TUpDown::UpdateWindow()
{
    if (!HandleAllocated())
        return;
    SendMessageW(Handle(), UDM_SETRANGE32, static_cast<WPARAM>(FMin), static_cast<LPARAM>(FMax));
    // A single acceleration entry starting at 0 seconds makes every step move by Increment. With
    // Increment 5 and a range of 0 to 100, the steps are 0, 5, 10 and so on. The step is at least
    // 1.
    UDACCEL accel{0, static_cast<UINT>(std::max(FIncrement, 1))};
    SendMessageW(Handle(), UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    if (FAssociate)
        SendMessageW(Handle(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(FAssociate->Handle()), 0);
    SendMessageW(Handle(), UDM_SETPOS32, 0, FPosition);
    UpdateBoundsFromWindow(); // a buddy moves the arrows to its edge
}

void TUpDown::SetMin(int v)
{
    // Same rule as the track bar: raising Min above Max pulls Max along, and Position is clamped
    // silently without OnChange.
    FMin = v;
    FMax = std::max(FMax, v);
    FPosition = std::clamp(FPosition, FMin, FMax);
    UpdateWindow();
}

void TUpDown::SetMax(int v)
{
    FMax = v;
    FMin = std::min(FMin, v);
    FPosition = std::clamp(FPosition, FMin, FMax);
    UpdateWindow();
}

void TUpDown::SetPosition(int v)
{
    // No OnChange here; it fires only when the user changes the position.
    FPosition = std::clamp(v, FMin, FMax);
    if (HandleAllocated())
        SendMessageW(Handle(), UDM_SETPOS32, 0, FPosition);
}

void TUpDown::SetIncrement(int v)
{
    FIncrement = std::max(v, 1);
    UpdateWindow();
}

void TUpDown::SetAssociate(TWinControl* associate)
{
    // An unchanged associate returns early, avoiding a needless recreation.
    if (associate == FAssociate)
        return;
    if (FAssociate)
        FAssociate->RemoveFreeNotification(this);
    FAssociate = associate;
    if (FAssociate)
        FAssociate->FreeNotification(this);
    // Whether an Associate exists decides the buddy styles in CreateParams, so the window is made
    // again; UpdateWindow then passes it the new buddy.
    RecreateWnd();
}

void TUpDown::Notification(TComponent* component, TOperation operation)
{
    // The base runs first, then a freed Associate is dropped so UpdateWindow and the destructor no
    // longer reach it.
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == FAssociate) {
        FAssociate = nullptr;
        // The arrows forget the edit's window too, so they go on stepping on their own.
        if (HandleAllocated())
            SendMessageW(Handle(), UDM_SETBUDDY, 0, 0);
    }
}

void TUpDown::WndProc(TMessage& message)
{
    // The control's own position; its error flag (not asked for) only says whether a
    // buddy's text was a number, and Wine raises it for an up-down without a buddy.
    if (!FollowControlPosition(*this, message, UDM_GETPOS32, FPosition, OnChange))
        TWinControl::WndProc(message);
}
