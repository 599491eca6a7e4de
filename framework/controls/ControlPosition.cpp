/*
 * Follows a scrolling control's position from reflected scroll messages, firing onChange only when
 * the value read with getPosition differs from the stored one.
 */
#include "framework/controls/ControlPosition.h"

bool FollowControlPosition(TWinControl& control, TMessage& message, UINT getPosition, int& position,
                           const TNotifyEvent& onChange)
{
    if (message.Msg != CN_HSCROLL && message.Msg != CN_VSCROLL)
        return false;
    const int now = static_cast<int>(SendMessageW(control.Handle(), getPosition, 0, 0));
    if (now != position) {
        position = now;
        onChange(&control);
    }
    message.Result = 0;
    return true;
}
