#include "skin/engine/controls/ButtonFrames.h"

#include "skin/engine/PressTracker.h"

namespace {

// ftAlways is zero: a shorter order's unused rows are never reached after its own
// closing ftAlways row.
enum TFrameTest { ftAlways, ftDisabled, ftPressed, ftOver, ftDefault, ftFocused, ftHeldDown };

struct TFrameRule {
    TFrameTest Test;
    int Frame;
};

struct TFrameOrder {
    TButtonFrameKind Kind;
    TFrameRule Rules[6];
};

bool Holds(TFrameTest test, const TButtonLook& look)
{
    switch (test) {
    case ftDisabled: return !look.Enabled;
    case ftPressed: return (look.MouseState & msDown) != 0;
    case ftOver: return (look.MouseState & msOver) != 0;
    case ftDefault: return look.Default;
    case ftFocused: return look.Focused;
    case ftHeldDown: return look.Down;
    case ftAlways: return true;
    }
    return false;
}

const TFrameOrder kOrders[] = {
    // Push button: the default frame wins over the focused look, so the default button
    // keeps its mark while the focus is on it.
    {fkPush, {{ftDisabled, 3}, {ftPressed, 2}, {ftOver, 4}, {ftDefault, 5}, {ftFocused, 4}, {ftAlways, 1}}},
    // Glyph button: the focused look wins over the default frame (unlike the push button).
    {fkGlyph, {{ftDisabled, 3}, {ftPressed, 2}, {ftOver, 4}, {ftFocused, 4}, {ftDefault, 5}, {ftAlways, 1}}},
    // Speed button: one held down shows pressed even when disabled; it has no focus and
    // no default.
    {fkSpeed, {{ftHeldDown, 2}, {ftDisabled, 3}, {ftPressed, 2}, {ftOver, 4}, {ftAlways, 1}}},
};

}  // namespace

int ButtonFrame(TButtonFrameKind kind, const TButtonLook& look)
{
    for (const TFrameOrder& order : kOrders) {
        if (order.Kind != kind)
            continue;
        for (const TFrameRule& rule : order.Rules)
            if (Holds(rule.Test, look))
                return rule.Frame;
    }
    return 1;
}
