// TPressTracker: whether the pointer is over a pressable object and whether it is held
// down — the two facts a button's look follows. Every skinned button-like object (push,
// glyph and speed buttons, combo faces, spin controls; title-bar buttons likewise) keeps
// one and feeds it the inputs it cares about; each update says whether the look changed,
// and the object's class decides how a change is shown (TPressPolicy).
//
// The tracker knows nothing of windows or painting: a control turns its messages into
// inputs with PressInputOf, a title-bar object calls Update with the input directly.
#pragma once

#include <windows.h>

// The tracker's state as flags (kept as the objects' MouseState()).
enum TMouseStateFlag { msOver = 1, msDown = 2 };

// What a message means to a pressable object.
enum TPressInput {
    piNone,
    piPress,        // the left button went down on it (a double click too)
    piRelease,      // the left button came up
    piKeyPress,     // the space key went down (a keyboard press looks like a mouse press)
    piKeyRelease,   // the space key came up
    piEnter,        // the pointer came over it
    piLeave,        // the pointer left it
    piInputCount
};

// The input a control's message is, or piNone: left-button down, double click and up,
// space down and up, and the framework's mouse enter and leave notices.
TPressInput PressInputOf(UINT msg, WPARAM wParam);

class TPressTracker {
public:
    int State() const { return FState; }
    bool Over() const { return (FState & msOver) != 0; }
    bool Down() const { return (FState & msDown) != 0; }

    // Applies one input; true when the look (over, down) changed. Leaving lets go of a
    // press as well unless leaveKeepsPress (a combo box's drop-down list holds the press
    // while the pointer is elsewhere).
    bool Update(TPressInput input, bool leaveKeepsPress = false);
    void Reset() { FState = 0; }

private:
    int FState = 0;
};

// How an object shows one kind of input: not followed at all, followed without a
// repaint, repainted later (invalidated) or painted at once.
enum TPressRepaint { prIgnore, prQuiet, prInvalidate, prPaintNow };

// A class's answer to each input. Followed inputs are shown every time, changed or not:
// the control's own handling of the same message may have painted over the skin.
struct TPressPolicy {
    TPressRepaint Show[piInputCount];  // by TPressInput
    bool LeaveKeepsPress;
    // Entering and leaving are followed only while the window is enabled.
    bool HoverNeedsEnabled;
};
