/*
 * Handles the skinned frame's objects and title-bar buttons. Pointer input changes an object's
 * look, and the object repaints only when that look changes. LayoutTitleButtons decides each
 * button's visibility from a fresh ButtonContext and sets its rectangle. PaintTitleButtons draws
 * all the buttons onto the frame, and PaintButton redraws a single one over the cached frame.
 * DoAction runs a released button's action: window commands are posted with FWindowState noted
 * first, an MDI frame's child buttons act on its active child, and any other action is posted to
 * the window. The MDI helpers keep the manager's "child maximized" flag in step with the client's
 * active child.
 */
#include "skin/engine/frames/TitleButtons.h"

#include "skin/ElementFrame.h"
#include "skin/SkinData.h"
#include "skin/engine/SkinManager.h"
#include "skin/engine/SkinMessages.h"
#include "skin/engine/WindowText.h"
#include "skin/engine/frames/FormSkin.h"
#include "skin/engine/menus/WindowMenu.h"
#include "framework/DeviceContext.h"
#include "framework/Handles.h"
#include "framework/Menus.h"

#include <cwchar>

#include <algorithm>


// HandOver makes the previously hot object Leave before this one takes over; its result is false
// when this object was already hot.
bool TNCObject::BecomeHot()
{
    // A hidden object takes nothing over: the one hot before is only left.
    return Form.HotObjects().HandOver(Visible ? this : nullptr, [](TNCObject& hot) { hot.Leave(); });
}

void TNCObject::Show(std::initializer_list<TPressInput> inputs, bool leaveKeepsPress)
{
    // The look is compared across all the inputs together, so piEnter followed by piPress paints
    // once, and unchanged inputs paint nothing.
    const TNCButtonState before = ButtonState();
    for (const TPressInput input : inputs)
        FPress.Update(input, leaveKeepsPress);
    if (ButtonState() != before)
        Paint();
}

void TNCObject::Press()
{
    // Called even for a hidden object, so that the previously hot object is still left.
    BecomeHot();
    if (Visible)
        Show({piEnter, piPress});
}

void TNCObject::Release()
{
    // Released over the object: it is hot again.
    if (Visible)
        Show({piEnter, piRelease});
}

void TNCObject::Hover()
{
    // Repeated moves over an object that is already hot return false here and paint nothing.
    if (BecomeHot() && Visible)
        Show({piEnter});
}

void TNCObject::Leave()
{
    if (!Visible)
        return;
    Form.HotObjects().Forget(this);
    Show({piLeave});
}

void TNCObject::TrackHeldPress(bool over)
{
    // With leaveKeepsPress the press survives going off the object: off it the button looks
    // normal, and moving back shows it pressed again.
    Show({over ? piEnter : piLeave}, true);
}

void TWinSysButton::Paint()
{
    Form.PaintButton(*this, ButtonState());
}

TWinSysButton* TFormSkin::ButtonAt(POINT at) const
{
    // The first clickable button whose rectangle holds the window-coordinate point wins; hidden
    // buttons and decorations are skipped.
    for (const auto& button : FTitleButtons)
        if (button->Clickable() && PtInRect(&button->Rect, at))
            return button.get();
    return nullptr;
}

TButtonContext TFormSkin::ButtonContext(int buttonIndex) const
{
    TButtonContext c;
    c.Maximized = FWindowState == wnMaximized;
    c.Active = FActive;
    c.HasMaximize = (FBorderIcons & fiMaximize) != 0;
    c.HasMinimize = (FBorderIcons & fiMinimize) != 0;
    c.HasSystemMenu = (FBorderIcons & fiSystemMenu) != 0;
    c.IsDialogClass = FIsDialogClass;
    c.BorderKind = FBorderKind;
    // True only for an MDI frame that has a menu bar and whose active child is maximized.
    c.MdiMenuButtons = FMdiKind == mdFrame && FMenuHeight > 0 && ActiveChildMaximized();
    const HWND window = FHandle;
    // Captures the handle and index by value and sends the message only when called; a result
    // above zero means visible.
    c.ApplicationSaysVisible = [window, buttonIndex] {
        return static_cast<LONG_PTR>(SendMessageW(window, WM_SKINBUTTONVISIBLE, static_cast<WPARAM>(buttonIndex), 0)) > 0;
    };
    return c;
}

void TFormSkin::LayoutTitleButtons()
{
    RECT window{};
    GetWindowRect(FHandle, &window);
    TTitleLayout layout;
    layout.PaintWidth = window.right - window.left;
    layout.TitleText = FTitleTextRect;
    layout.Frame = FFrame;
    layout.MenuHeight = FMenuHeight;
    layout.RightToLeft = FRightToLeftCaption;
    if (FSkin && FSkin->Elements().MenuBar)
        layout.MenuBarLeftMargin = FGeometry.MenuBarMargins().Left;
    // Tracks the largest left edge among right-aligned buttons (Align 1); for example, lefts 300
    // and 330 give 330. If no such button is placed, FRightButtonsLeft keeps its previous value.
    int rightButtonsLeft = 0;
    for (std::size_t i = 0; i < FTitleButtons.size(); ++i) {
        TWinSysButton& button = *FTitleButtons[i];
        const TDataSkinSysButton& e = button.Element;
        // Visibility is worked out again on every layout, so a change of state or activation takes
        // effect at the next layout.
        button.Visible = TitleButtonVisible(e.Action, e.Visibility, e.Visibility1, ButtonContext(static_cast<int>(i)));
        if (!button.Visible)
            continue;
        int width = 0, height = 0;
        // A window-menu button with no picture of its own takes the small icon's size.
        if (button.ShowsWindowIcon() && e.Image.Empty()) {
            width = FSmallIcon->Width();
            height = FSmallIcon->Height();
        } else if (!e.Image.Empty()) {
            const SIZE size = FGeometry.ButtonSize(e);
            width = size.cx;
            height = size.cy;
        } else {
            continue;  // nothing to show: keeps its place
        }
        button.Rect = PlaceTitleButton(FGeometry.ButtonPlace(e), width, height, layout);
        if (e.Align == 1)
            rightButtonsLeft = std::max<int>(rightButtonsLeft, button.Rect.left);
    }
    if (rightButtonsLeft > 0)
        FRightButtonsLeft = rightButtonsLeft;
}

void TFormSkin::DrawButtonPicture(HDC dc, const TWinSysButton& button, int frame) const
{
    const TDataSkinSysButton& e = button.Element;
    if (button.ShowsWindowIcon() && e.Image.Empty()) {
        const RECT at = {button.Rect.left, button.Rect.top, button.Rect.left + FSmallIcon->Width(),
                         button.Rect.top + FSmallIcon->Height()};
        // The window's own icon blends its edge with the title under it; only the skin's
        // stand-in picture is keyed by the transparent colour.
        if (FTitleIcon)
            DrawIconEx(dc, at.left, at.top, FTitleIcon.get(), at.right - at.left, at.bottom - at.top, 0, nullptr,
                       DI_NORMAL);
        else
            DrawTransparent(dc, at, *FSmallIcon, kSkinTransparentColor);
        return;
    }
    // A FrameCount of 0 counts as a single frame.
    DrawStripFrame(dc, button.Rect, FGeometry.PictureOf(e), true, std::max(e.FrameCount, 1), frame);
}

void TFormSkin::PaintTitleButtons(HDC dc)
{
    for (const auto& button : FTitleButtons) {
        const TDataSkinSysButton& e = button->Element;
        // Buttons with Visibility 100 are drawn by the menu bar in its own strip, not here.
        if (!button->Visible || e.Visibility == 100 || (e.Image.Empty() && !button->ShowsWindowIcon()))
            continue;
        // An inactive window uses frame 4 only when the picture has at least four frames; for
        // example, FrameCount 3 while inactive gives frame 1.
        const int frame = FActive || e.FrameCount < 4 ? 1 : 4;
        DrawButtonPicture(dc, *button, frame);
    }
}

void TFormSkin::PaintButton(const TWinSysButton& button, int frame)
{
    // Nothing is drawn before the frame has been painted, or while the form is waiting.
    if (!button.Visible || !FramePainted() || FState == lsWaiting)
        return;
    // A look the picture has no frame for is shown as the normal one.
    const int frames = std::max(button.Element.FrameCount, 1);
    // A hot bar button uses frame 4. With FrameCount 3, that 4 is then clamped back to 1 below.
    if (frame == nbsHot && button.Element.Visibility == 100)
        frame = 4;
    if (frame < 1 || frame > frames)
        frame = 1;
    TWindowDC dc(FHandle);
    if (!dc.Handle())
        return;
    // The title strip under the button first: a transparent picture over its own
    // previous look would keep the old pixels.
    FFrameCache.CopyTo(dc.Handle(), button.Rect);
    DrawButtonPicture(dc.Handle(), button, frame);
}

void TFormSkin::DoAction(const TWinSysButton& button, POINT screen)
{
    switch (button.Element.Action) {
    case baClose:
        // The hover timer is stopped before the close is posted.
        SetHoverTimer(false);
        PostMessageW(FHandle, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case baMaximize: case baMaximizeToo: ToggleMaximize(); break;
    case baMinimize: case baMinimizeToo: ToggleMinimize(); break;
    case baWindowMenu: case baWindowMenuToo: case baWindowMenuPicture: ShowWindowMenu({screen.x + 1, screen.y + 1}); break;
    // The buttons of a maximized MDI child on the frame's bar.
    case baMdiMinimize: case baMdiMinimizeToo: MdiChildCommand(SC_MINIMIZE); break;
    case baMdiRestore: case baMdiRestoreToo: MdiChildCommand(SC_RESTORE); break;
    case baMdiClose: case baMdiCloseToo: MdiChildCommand(SC_CLOSE); break;
    default:
        // Any other action is posted to the window as WM_SKINBUTTONCLICK, with the action in
        // WPARAM, for the window's own handling.
        PostMessageW(FHandle, WM_SKINBUTTONCLICK, static_cast<WPARAM>(button.Element.Action), 0);
        break;
    }
}

void TFormSkin::Restore()
{
    // The state is noted at once, while the command itself is posted and handled later by the
    // window.
    FWindowState = wnNormal;
    PostMessageW(FHandle, WM_SYSCOMMAND, SC_RESTORE, 0);
}

void TFormSkin::ToggleMaximize()
{
    if (FWindowState == wnMaximized) {
        Restore();
        return;
    }
    // Maximized, an MDI child keeps the platform's frame, as all its siblings do then.
    if (FMdiKind == mdChild)
        FManager.SetMdiChildMaximized(true);
    FWindowState = wnMaximized;
    PostMessageW(FHandle, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    // The hot object is cleared so that no button stays lit across the change of state.
    FPress.HotObjects().Reset();
}

void TFormSkin::ToggleMinimize()
{
    if (FWindowState == wnMinimized) {
        Restore();
        return;
    }
    FWindowState = wnMinimized;
    PostMessageW(FHandle, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void TFormSkin::ShowWindowMenu(POINT at)
{
    if (FWindowMenu.SecondClick()) {
        // A second click on the window-menu button: a double click closes the window.
        if (FPress.Hot()) {
            SetHoverTimer(false);
            PostMessageW(FHandle, WM_CLOSE, 0, 0);
        }
        return;
    }
    // The menu's loop may free this object: nothing of it is touched after it.
    FWindowMenu.Show(at, FSkin && FSkin->SkinControls().Contains(xcSystemMenu) && FMdiKind != mdChild, FWindowState,
                     FSystemMenu);
}

bool TFormSkin::ActiveChildMaximized() const
{
    // IsWindow guards against a client that is gone while the frame still holds its handle.
    if (FMdiKind != mdFrame || !FMdiClientWindow || !IsWindow(FMdiClientWindow))
        return false;
    BOOL maximized = FALSE;
    // WM_MDIGETACTIVE writes the maximized flag through lParam; the result needs both an active
    // child and that flag.
    const auto active = SendMessageW(FMdiClientWindow, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized));
    return active && maximized;
}

void TFormSkin::MdiChildCommand(UINT command)
{
    if (FMdiKind != mdFrame || !FMdiClientWindow)
        return;
    // The alive flag is copied first, because the child's command may free this object; it is
    // checked before any member is touched afterwards.
    const std::shared_ptr<bool> alive = FAlive;
    if (auto active = reinterpret_cast<HWND>(SendMessageW(FMdiClientWindow, WM_MDIGETACTIVE, 0, 0)))
        SendMessageW(active, WM_SYSCOMMAND, command, 0);
    if (*alive)
        MdiChildChanged();
}

void TFormSkin::MdiChildChanged()
{
    // Restored, closed or minimized: the children get their skinned frames back. (A
    // maximized child is noted when the bar shows its buttons.)
    if (FManager.MdiChildMaximized() && !ActiveChildMaximized())
        FManager.SetMdiChildMaximized(false);
    // The hot slot and frame cache are cleared, so the next paint composes the frame afresh.
    FPress.HotObjects().Reset();
    FFrameCache.Invalidate();
    // The frame is painted only when the form is ready and its window still exists.
    if (FState == lsReady && IsWindow(FHandle))
        PaintFrame();
}
