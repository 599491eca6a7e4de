// The MDI client of a skinned MDI frame, hooked by the frame's form object (TFormSkin):
// children made, destroyed, tiled and cascaded through it change whether a child is
// maximized (its buttons on the frame's skinned bar), the frame menus it sets are shown by
// the skinned bar instead of the platform's, and its scroll bars go unless the skin keeps
// them (xoMDIScrollbar). The handling itself is the form object's (MdiClientMessage).
#pragma once

#include "framework/WindowHooks.h"

class TFormSkin;

class TMdiClientHook : private TWindowHook {
public:
    TMdiClientHook(TFormSkin& frame, HWND client);
    TMdiClientHook(const TMdiClientHook&) = delete;
    TMdiClientHook& operator=(const TMdiClientHook&) = delete;
    HWND Handle() const { return FClient; }
    bool Active() const { return FHook.Active(); }

private:
    bool WndProc(TWindowMessage& message) noexcept override;

    TFormSkin& FFrame;
    HWND FClient;
    TWindowHookRegistration FHook;
};
