/*
 * Runs TTrackBar over the system track bar. The fields hold the state whether or not a window
 * exists, and the setters keep FMin <= FPosition <= FMax. UpdateWindow pushes range, ticks, steps
 * and position into the window after it is created and after each change. When the user moves the
 * thumb, WndProc reads the position back and fires OnChange.
 */
#include "framework/controls/TrackBar.h"
#include "framework/controls/ControlPosition.h"

#include <commctrl.h>

#include <algorithm>

const TClassInfo& TTrackBar::StaticClass()
{
    static const TClassInfo info(L"TTrackBar", &TWinControl::StaticClass(), {
        EnumProp(L"Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation),
        IntProp(L"Min", &TTrackBar::Min, &TTrackBar::SetMin),
        IntProp(L"Max", &TTrackBar::Max, &TTrackBar::SetMax),
        IntProp(L"Position", &TTrackBar::Position, &TTrackBar::SetPosition),
        IntProp(L"Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency),
        IntProp(L"LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize),
        IntProp(L"PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize),
        EventProp(L"OnChange", &TTrackBar::OnChange),
    });
    return info;
}

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner)
{
    SetBoundsFields(0, 0, 150, 45);
    SetTabStop(true);
}

void TTrackBar::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.BaseClass = TRACKBAR_CLASSW;
    // TBS_AUTOTICKS makes the control draw a tick every TBM_SETTICFREQ positions.
    params.Style |= TBS_AUTOTICKS | (FOrientation == trVertical ? TBS_VERT : TBS_HORZ);
}

void TTrackBar::CreateWnd()
{
    TWinControl::CreateWnd();
    // The new window starts with its own defaults, so every field is sent to it.
    UpdateWindow();
}

void TTrackBar::SetOrientation(TTrackBarOrientation orientation)
{
    if (orientation == FOrientation)
        return;
    FOrientation = orientation;
    // The direction is a creation style: the window is made again, length and thickness
    // trading places.
    SetBounds(Left(), Top(), Height(), Width());
    RecreateWnd();
}

void TTrackBar::SetMin(int v)
{
    // A Min above Max pulls Max along with it. With Min 0, Max 10 and Position 5, SetMin(20) gives
    // Max 20 and Position 20, and OnChange fires. UpdateWindow then sends the range and the
    // position again.
    FMin = v;
    FMax = std::max(FMax, v);
    SetPosition(FPosition);
    UpdateWindow();
}

void TTrackBar::SetMax(int v)
{
    FMax = v;
    FMin = std::min(FMin, v);
    SetPosition(FPosition);
    UpdateWindow();
}

void TTrackBar::SetPosition(int v)
{
    // The value is clamped to the current range; an unchanged result fires no OnChange.
    v = std::clamp(v, FMin, FMax);
    if (v == FPosition)
        return;
    FPosition = v;
    if (HandleAllocated())
        SendMessageW(Handle(), TBM_SETPOS, TRUE, FPosition);
    OnChange(this);
}

void TTrackBar::SetFrequency(int v)
{
    // At least 1, so the tick interval is never zero or negative.
    FFrequency = std::max(v, 1);
    UpdateWindow();
}

void TTrackBar::SetLineSize(int v)
{
    FLineSize = v;
    UpdateWindow();
}

void TTrackBar::SetPageSize(int v)
{
    FPageSize = v;
    UpdateWindow();
}

void TTrackBar::UpdateWindow()
{
    if (!HandleAllocated())
        return;
    // The range is sent without redrawing; the last TBM_SETPOS, with TRUE, redraws once.
    SendMessageW(Handle(), TBM_SETRANGEMIN, FALSE, FMin);
    SendMessageW(Handle(), TBM_SETRANGEMAX, FALSE, FMax);
    SendMessageW(Handle(), TBM_SETTICFREQ, static_cast<WPARAM>(FFrequency), 0);
    SendMessageW(Handle(), TBM_SETLINESIZE, 0, FLineSize);
    SendMessageW(Handle(), TBM_SETPAGESIZE, 0, FPageSize);
    SendMessageW(Handle(), TBM_SETPOS, TRUE, FPosition);
}

void TTrackBar::WndProc(TMessage& message)
{
    // The control has moved its thumb already; the position follows it.
    if (!FollowControlPosition(*this, message, TBM_GETPOS, FPosition, OnChange))
        TWinControl::WndProc(message);
}
