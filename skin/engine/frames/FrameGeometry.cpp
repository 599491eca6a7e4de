/*
 * Pure frame arithmetic with no window state: the border kind from style bits, frame thickness
 * from border pictures, the clamped client rectangle, refined hit-test answers, title-button
 * visibility from two codes and button placement from an alignment code. Each function takes all
 * its inputs as arguments, so they can be called in any order.
 */
#include "skin/engine/frames/FrameGeometry.h"

#include <algorithm>

TBorderKind BorderKindOf(LONG_PTR style, LONG_PTR exStyle, bool isDialogClass)
{
    TBorderKind kind = bkFixed;
    // WS_CAPTION is two bits, so a popup with only one of them counts as borderless.
    if ((style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION)
        kind = bkNone;
    else if (style & WS_THICKFRAME)
        kind = bkSizeable;
    else if (style & DS_MODALFRAME)
        kind = bkDialog;
    // The checks run in order and a later match overrides an earlier one, so the extended style or
    // a dialog class makes even a sizeable or borderless style a dialog border.
    if (exStyle & WS_EX_DLGMODALFRAME)
        kind = bkDialog;
    if (isDialogClass)
        kind = bkDialog;
    return kind;
}

namespace {

int FrameSize(int size, int frameCount)
{
    // A picture 12 wide with FrameCount 2 gives 6; a FrameCount of 0 or less divides by 1.
    return size / std::max(frameCount, 1);
}

}  // namespace

TFrameThickness FrameThicknessOf(const TSkinElements& skin, TBorderKind kind)
{
    if (kind == bkNone)
        return {};
    return {FrameSize(skin.BorderLeft.Image.Width(), skin.BorderLeft.FrameCount),
            FrameSize(skin.BorderTop.Image.Height(), skin.BorderTop.FrameCount),
            FrameSize(skin.BorderRight.Image.Width(), skin.BorderRight.FrameCount),
            FrameSize(skin.BorderBottom.Image.Height(), skin.BorderBottom.FrameCount)};
}

RECT SkinnedClientRect(const RECT& window, const TFrameThickness& frame, int menuHeight)
{
    RECT client = {window.left + frame.Left, window.top + frame.Top + menuHeight, window.right - frame.Right,
                   window.bottom - frame.Bottom};
    // A window smaller than its frame has an empty client area, never an inverted one.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

LRESULT RefineHitTest(LRESULT platformAnswer, POINT point, int width, const TFrameThickness& frame, int menuHeight,
                      int sizingEdge)
{
    // Sizing borders, client and buttons pass through unchanged.
    if (platformAnswer != HTNOWHERE && platformAnswer != HTCAPTION)
        return platformAnswer;
    // Below the title strip only the menu-bar strip changes; its bottom row is still the menu.
    if (point.y > frame.Top) {
        const bool overMenuBar = menuHeight > 0 && point.y <= frame.Top + menuHeight && point.x >= frame.Left &&
                                 point.x < width - frame.Right;
        return overMenuBar ? HTMENU : platformAnswer;
    }
    // The top edge stays what the platform says (a sizing edge, or nothing).
    return point.y > sizingEdge ? HTCAPTION : platformAnswer;
}

namespace {

// One visibility code judged; `first` is the button's Visibility, otherwise Visibility1.
bool ConditionHolds(int code, bool first, int action, const TButtonContext& c)
{
    // Codes 201 to 999 impose nothing.
    if (code >= 201 && code <= 999)
        return true;
    // Only the button's first code asks the application; as the second code the range always
    // holds.
    if (code >= 1000 && code <= 2000)
        return !first || (c.ApplicationSaysVisible && c.ApplicationSaysVisible());
    switch (code) {
    // Code 0 hides a close button only when it is the first code and the window has no system
    // menu.
    case 0: return !first || action != baClose || c.HasSystemMenu;
    case 1: return c.Maximized;
    case 2: return !c.Maximized;
    case 3: return c.Active;
    case 4: return !c.Active;
    case 5: return false;
    case 6: return c.HasMaximize && (!first || c.HasSystemMenu);
    case 7: return !c.HasMaximize;
    case 8: return c.HasMinimize && (!first || c.HasSystemMenu);
    case 9: return !c.HasMinimize;
    case 100: return c.MdiMenuButtons;
    case 200: return !c.IsDialogClass && c.BorderKind == bkDialog;
    // An unknown code hides the button.
    default: return false;
    }
}

}  // namespace

bool TitleButtonVisible(int action, int visibility, int visibility1, const TButtonContext& context)
{
    // Both codes must hold before the action's own check.
    if (!ConditionHolds(visibility, true, action, context) || !ConditionHolds(visibility1, false, action, context))
        return false;
    switch (action) {
    case baMaximize: return context.HasMaximize;
    case baMinimize: return context.HasMinimize;
    // The window-menu icon buttons never show on a dialog border.
    case baWindowMenu: case baWindowMenuToo: case baWindowMenuPicture: return context.BorderKind != bkDialog;
    default: return true;
    }
}

RECT PlaceTitleButton(const TButtonPlace& place, int width, int height, const TTitleLayout& layout)
{
    int x = 0, y = 0;
    switch (place.Align) {
    case 0: x = place.X; y = place.Y; break;
    // X counts back from the right edge of the window.
    case 1: x = layout.PaintWidth - place.X; y = place.Y; break;
    case 2: case 8: x = layout.TitleText.left - width - place.X; y = place.Y; break;
    case 3: case 9: x = layout.TitleText.right + place.X; y = place.Y; break;
    case 100: {
        const int margin = std::max(layout.MenuBarLeftMargin, 0);
        x = layout.RightToLeft ? layout.Frame.Left + place.X + margin
                               : layout.PaintWidth - place.X - layout.Frame.Right - margin;
        // Centred in the menu bar: MenuHeight 20 and a picture 16 high give Frame.Top + 2.
        y = layout.Frame.Top + (layout.MenuHeight - height) / 2;
        break;
    }
    // An unknown alignment puts the button at the window's top-left corner.
    default: break;
    }
    return {x, y, x + width, y + height};
}
