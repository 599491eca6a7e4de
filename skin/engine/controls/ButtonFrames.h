// The frame of the skin's five-frame button picture (1 normal, 2 pressed, 3 disabled,
// 4 hot or focused, 5 default) that a push, glyph or speed button shows: one ordered rule
// list per kind, first match wins. The orders differ on purpose (see the rows in
// ButtonFrames.cpp): do not make them alike.
#pragma once

enum TButtonFrameKind { fkPush, fkGlyph, fkSpeed };

// What the frame choice looks at.
struct TButtonLook {
    bool Enabled = true;
    int MouseState = 0;  // TMouseStateFlag flags
    bool Default = false;
    bool Focused = false;
    bool Down = false;  // a speed button's "Down" property
};

int ButtonFrame(TButtonFrameKind kind, const TButtonLook& look);
