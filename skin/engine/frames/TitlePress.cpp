/*
 * Drives a title-bar button held down under mouse capture. Begin presses the button and captures
 * the mouse, HeldMessage turns captured moves into the pressed or normal look and a release into
 * End, and End gives back the capture and returns the button to act on, if any.
 */
#include "skin/engine/frames/TitlePress.h"

#include <windowsx.h>

void TTitlePress::Begin(TWinSysButton& button)
{
    button.Press();
    FHeld = &button;
    SetCapture(FHandle);
}

bool TTitlePress::HeldMessage(TWindowMessage& m, TWinSysButton*& act)
{
    act = nullptr;
    switch (m.Msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
        // Client coordinates (the mouse is captured), sign-extended: a point left of or
        // above the window is negative.
        POINT at{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
        ClientToScreen(FHandle, &at);
        // Converts to window coordinates, because button rectangles are kept in window
        // coordinates.
        const POINT inWindow = WindowPointOf(at);
        const bool over = PtInRect(&FHeld->Rect, inWindow) != FALSE;
        if (m.Msg == WM_LBUTTONUP)
            act = End(over);
        else
            FHeld->TrackHeldPress(over);
        m.Result = 0;
        return true;
    }
    case WM_CAPTURECHANGED:
        // Capture taken by another window ends the press without acting; returning false lets the
        // window handle the message as well.
        if (reinterpret_cast<HWND>(m.LParam) != FHandle)
            End(false);
        return false;
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK:
        // Non-client mouse messages are consumed while a button is held, so the window's default
        // handling does not act on them as well.
        m.Result = 0;
        return true;
    default:
        return false;
    }
}

TWinSysButton* TTitlePress::End(bool act)
{
    TWinSysButton* button = FHeld;
    FHeld = nullptr;
    // Giving the capture back sends the window WM_CAPTURECHANGED: nothing is held then.
    if (GetCapture() == FHandle)
        ReleaseCapture();
    if (!button)
        return nullptr;
    if (!act) {
        button->Leave();
        return nullptr;
    }
    button->Release();
    return button;
}

void TTitlePress::FramePainted()
{
    FHot.Reset(FHeld);
    // Frame painting covered the held button, so a button still shown pressed is drawn again.
    if (FHeld && FHeld->ButtonState() == nbsPressed)
        FHeld->Paint();
}

void TTitlePress::CheckHover()
{
    TNCObject* hot = FHot.Get();
    // Nothing is left while a button is held, since the held button's look follows the capture.
    if (!hot || FHeld)
        return;
    POINT cursor{};
    GetCursorPos(&cursor);
    const POINT at = WindowPointOf(cursor);
    if (!PtInRect(&hot->Rect, at))
        hot->Leave();
}

void TTitlePress::Forget(bool releaseCapture)
{
    FHot.Reset();
    if (FHeld && releaseCapture && GetCapture() == FHandle) {
        FHeld = nullptr;
        ReleaseCapture();
    }
    FHeld = nullptr;
}

POINT TTitlePress::WindowPointOf(POINT screen) const
{
    RECT r{};
    GetWindowRect(FHandle, &r);
    return {screen.x - r.left, screen.y - r.top};
}
