// The scroll notification of a common control that keeps a position of its own (a track
// bar, an up-down), reflected to its component: the control has moved already, and the
// component's position follows what the control reads back.
#pragma once
#include "framework/WinControl.h"

// For CN_HSCROLL and CN_VSCROLL: `position` takes the control's position (read with the
// `getPosition` message) and `onChange` fires when it moved; the message is answered and
// true returned. False, and nothing done, for every other message.
bool FollowControlPosition(TWinControl& control, TMessage& message, UINT getPosition, int& position,
                           const TNotifyEvent& onChange);
