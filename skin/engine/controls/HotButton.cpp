/*
 * Tracks the hot push button. CheckHotButton clears it once the cursor leaves its window, and
 * HoverButton hands the slot to a new button; each button that loses the slot is sent
 * CM_MOUSELEAVE.
 */
#include "skin/engine/controls/ControlAttachment.h"

#include "skin/engine/controls/SkinControl.h"
#include "framework/Messages.h"

void TControlAttachment::CheckHotButton()
{
    TSkinControl* hot = FHotButton.Get();
    if (!hot || !hot->Handle())
        return;
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT r{};
    if (GetWindowRect(hot->Handle(), &r) && PtInRect(&r, cursor))
        return;
    FHotButton.Reset();
    SendMessageW(hot->Handle(), CM_MOUSELEAVE, 0, 0);
}

bool TControlAttachment::HoverButton(TSkinControl* button)
{
    return FHotButton.HandOver(button, [](TSkinControl& hot) {
        if (hot.Handle())
            SendMessageW(hot.Handle(), CM_MOUSELEAVE, 0, 0);  // its leave clears the slot
    });
}
