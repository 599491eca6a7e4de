/*
 * Picks the frame of the skin's check and radio strips that a control shows, and where the mark
 * sits in its rectangle. The frame functions first work out a four-frame index, then remap it for
 * twelve- or eight-frame strips. PlaceMark centres the mark vertically and horizontally within the
 * native box's measures at the given scale.
 */
#include "skin/engine/controls/CheckMarks.h"

#include <algorithm>

int CheckFrameIndex(const TCheckLook& look, int frameCount)
{
    // Four-frame index: unchecked 1, checked 2, disabled adds 2; indeterminate overrides to 4 even
    // when enabled.
    int index = look.Checked ? 2 : 1;
    if (look.Disabled)
        index += 2;
    if (look.Indeterminate)
        index = 4;
    // Indeterminate takes the third group (9, or 12 disabled); otherwise checked 2 becomes 5 and
    // checked disabled 4 becomes 8.
    if (frameCount == 12) {
        if (look.Indeterminate)
            return look.Disabled ? 12 : 9;
        static const int twelve[] = {0, 1, 5, 4, 8};
        index = twelve[index];
    }
    // Never a frame the strip does not have.
    return std::clamp(index, 1, std::max(frameCount, 1));
}

int RadioFrameIndex(bool checked, bool disabled, int frameCount)
{
    int index = (checked ? 2 : 1) + (disabled ? 2 : 0);
    // Same remap: unchecked disabled 3 becomes 4, checked disabled 4 becomes 8.
    if (frameCount == 8) {
        static const int eight[] = {0, 1, 5, 4, 8};
        index = eight[index];
    }
    return std::clamp(index, 1, std::max(frameCount, 1));
}

TMarkPlace PlaceMark(const RECT& r, int fw, int h, bool boxRight, bool radio, TDisplayScale scale)
{
    // The native box's measures in 100% units, at the control's scale.
    const int box = scale.Scale(14), boxRightText = scale.Scale(15), inset = scale.Scale(2), one = scale.Scale(1);
    TMarkPlace p;
    const int top = r.top + (r.bottom - r.top - h) / 2;
    int left;
    // A mark wider than the box is pinned to its edge; a narrower one is centred, e.g. check box
    // fw 10 at 100%: left = r.left + 2 + 1.
    if (!boxRight) {
        if (radio)
            left = fw > box ? r.left : r.left + (box - fw) / 2;
        else
            left = fw > box ? r.left + inset : r.left + (box - fw) / 2 + one;
        p.Fill = {r.left, r.top, r.left + scale.Scale(16), r.bottom};
    } else {
        int right;
        if (radio)
            right = fw > box ? r.right - one : r.right - (box - fw) / 2;
        else
            right = fw > boxRightText ? r.right - one : r.right - (boxRightText - fw) / 2;
        left = right - fw;
        p.Fill = {r.right - scale.Scale(18), r.top, r.right, r.bottom};
    }
    p.Mark = {left, top, left + fw, top + h};
    return p;
}
