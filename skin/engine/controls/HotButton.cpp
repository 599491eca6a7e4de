#include "skin/engine/controls/ControlAttachment.h"

#include "skin/engine/controls/SkinControl.h"
#include "framework/Messages.h"

void TControlAttachment::CheckHotButton()
{
    if (!FHotButton || !FHotButton->Handle())
        return;
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT r{};
    if (GetWindowRect(FHotButton->Handle(), &r) && PtInRect(&r, cursor))
        return;
    TSkinControl* hot = FHotButton;
    FHotButton = nullptr;
    SendMessageW(hot->Handle(), CM_MOUSELEAVE, 0, 0);
}

bool TControlAttachment::HoverButton(TSkinControl* button)
{
    TSkinControl* hot = FHotButton;
    if (hot && hot != button && hot->Handle())
        SendMessageW(hot->Handle(), CM_MOUSELEAVE, 0, 0);  // its leave clears FHotButton
    if (FHotButton == button)
        return false;
    FHotButton = button;
    return true;
}
