/*
 * Turns window messages into press inputs and applies them to the over and down flags.
 * PressInputOf maps left-button messages, space-key messages and the framework's mouse enter and
 * leave notices. Update sets or clears msOver and msDown, and reports whether the pair changed.
 */
#include "skin/engine/PressTracker.h"

#include "framework/Messages.h"

TPressInput PressInputOf(UINT msg, WPARAM wParam)
{
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return piPress;
    case WM_LBUTTONUP:
        return piRelease;
    case WM_KEYDOWN:
        return wParam == VK_SPACE ? piKeyPress : piNone;
    case WM_KEYUP:
        return wParam == VK_SPACE ? piKeyRelease : piNone;
    case CM_MOUSEENTER:
        return piEnter;
    case CM_MOUSELEAVE:
        return piLeave;
    default:
        return piNone;
    }
}

bool TPressTracker::Update(TPressInput input, bool leaveKeepsPress)
{
    const int before = FState;
    switch (input) {
    case piPress:
    case piKeyPress:
        FState |= msDown;
        break;
    case piRelease:
    case piKeyRelease:
        FState &= ~msDown;
        break;
    case piEnter:
        FState |= msOver;
        break;
    case piLeave:
        // Leaving clears msOver, and clears msDown as well unless leaveKeepsPress.
        FState &= leaveKeepsPress ? ~msOver : ~(msOver | msDown);
        break;
    default:
        break;
    }
    // A second press while already down returns false.
    return FState != before;
}
