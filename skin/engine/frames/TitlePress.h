// TTitlePress: the pointer on a skinned frame's objects — which title-bar button or
// menu-bar entry is hot (lit under the pointer), and the title-bar button held down with
// the mouse captured. While a button is held, moving off shows it released, moving back
// shows it pressed, and only a release over it acts (the form runs the action).
//
// The objects it points at belong to the form (TFormSkin): whoever frees them first makes
// the tracker forget them (Forget).
#pragma once

#include "skin/engine/HotSlot.h"
#include "skin/engine/frames/TitleButtons.h"
#include "framework/WindowHooks.h"

#include <windows.h>

class TTitlePress {
public:
    explicit TTitlePress(HWND window) : FHandle(window) {}
    TTitlePress(const TTitlePress&) = delete;
    TTitlePress& operator=(const TTitlePress&) = delete;

    THotSlot<TNCObject>& HotObjects() { return FHot; }
    TNCObject* Hot() const { return FHot.Get(); }
    // The button held down, or null.
    TWinSysButton* Held() const { return FHeld; }

    // The button was pressed: it shows pressed and the mouse is captured until it is
    // released.
    void Begin(TWinSysButton& button);
    // The window's messages while a button is held: true when used up here. A release
    // ends the press; `act` is then the button released over (null when released off it).
    bool HeldMessage(TWindowMessage& message, TWinSysButton*& act);
    // Ends the press (the capture went elsewhere: it does not act). Returns the button
    // that acts, released over it (when `act`), or null.
    TWinSysButton* End(bool act);
    // The frame was painted in its normal look over everything: the hot object is
    // forgotten and a held button shows its look again.
    void FramePainted();
    // The hover check: a hot object the pointer is not over any more is left.
    void CheckHover();
    // Lets go of the hot object and the held button without painting (the objects are
    // freed, the window unhooked or gone); the capture is given back when it is still ours
    // and `releaseCapture`.
    void Forget(bool releaseCapture = true);

private:
    POINT WindowPointOf(POINT screen) const;
    HWND FHandle;
    THotSlot<TNCObject> FHot;
    TWinSysButton* FHeld = nullptr;
};
