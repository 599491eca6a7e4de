// Skinned framework forms driven as a user and the skin engine drive them: dragging the
// skinned title with the mouse through the system's input queue (SendInput) moves the
// window by as much as the same drag moves a window with the native frame; the form's
// window method answers the skin's refresh message itself and keeps the focus where it was.
// A form is skinned, its controls too, and its frame fitted before its window is first on
// the screen.
#include "SkinnedForm.h"

#include "skin/engine/SkinMessages.h"
#include "framework/Button.h"
#include "framework/Edit.h"
#include "framework/TrackBar.h"
#include "framework/WindowHooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using namespace skinned;

// Presses at a point of the window's title clear of its buttons, moves by `by` in steps
// and releases; answers how far the window went.
POINT DragTitle(HWND window, POINT by)
{
    const RECT before = ScreenRect(window);
    const POINT from{before.left + 60, before.top + 10};
    MouseInput({{0, from}, {MOUSEEVENTF_LEFTDOWN, from}});
    for (int step = 1; step <= 4; ++step)
        MouseInput({{0, {from.x + by.x * step / 4, from.y + by.y * step / 4}}});
    MouseInput({{MOUSEEVENTF_LEFTUP, {from.x + by.x, from.y + by.y}}});
    // The press starts the platform's move loop, which takes the rest of the input.
    PumpUntil([&] {
        const RECT now = ScreenRect(window);
        return now.left != before.left || now.top != before.top;
    });
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    const RECT after = ScreenRect(window);
    return {after.left - before.left, after.top - before.top};
}

using WindowInput = SkinnedFormTest;

// What the form's window was like when the platform told it it was about to be shown.
class TShowingProbe : public TWindowHook {
public:
    std::function<void()> OnShowing;
    bool WndProc(TWindowMessage& message) override
    {
        if (message.Msg == WM_SHOWWINDOW && message.WParam && OnShowing)
            std::exchange(OnShowing, nullptr)();
        return false;
    }
};

TEST_F(WindowInput, AFormIsSkinnedAndFittedBeforeItsWindowIsFirstShown)
{
    auto* button = Add<TButton>(nullptr, 10, 10, 90, 26, L"确定");
    Form->HandleNeeded();
    bool seen = false, ready = false, visible = true, buttonSkinned = false;
    RECT atShowing{};
    TShowingProbe probe;
    probe.OnShowing = [&] {
        seen = true;
        const TFormSkin* skinned = Manager->FindForm(Form->Handle());
        ready = skinned && skinned->State() == fsReady;
        visible = IsWindowVisible(Form->Handle()) != FALSE;
        buttonSkinned = SkinOf(button) != nullptr;
        GetWindowRect(Form->Handle(), &atShowing);
    };
    const TWindowHookRegistration hook = AddWindowHook(Form->Handle(), &probe);
    ASSERT_NE(ShowSkinned(), nullptr);
    ASSERT_TRUE(seen) << "the window was told it is shown";
    EXPECT_FALSE(visible);
    EXPECT_TRUE(ready) << "the skin had attached and fitted the frame when the window was about to show";
    EXPECT_TRUE(buttonSkinned) << "and skinned its controls";
    const RECT settled = ScreenRect(Form->Handle());
    EXPECT_EQ(settled.right - settled.left, atShowing.right - atShowing.left) << "the window showed at its final width";
    EXPECT_EQ(settled.bottom - settled.top, atShowing.bottom - atShowing.top) << "and height";
}

TEST_F(WindowInput, DraggingTheSkinnedTitleMovesTheWindowAsTheNativeTitleDoes)
{
    const POINT by{100, 68};
    // The native twin first: the yardstick for what the same input does.
    Manager->SetEnabled(false);
    auto* native = new TForm(nullptr);
    native->SetBounds(600, 100, 400, 300);
    native->SetCaption(L"native");
    native->SetVisible(true);
    SetForegroundWindow(native->Handle());
    Pump();
    ASSERT_EQ(Manager->FindForm(native->Handle()), nullptr);
    const POINT nativeMove = DragTitle(native->Handle(), by);
    native->Free();
    Pump();
    ASSERT_EQ(nativeMove.x, by.x) << "the native window moved with the drag: the input reached it";
    ASSERT_EQ(nativeMove.y, by.y);

    Manager->SetEnabled(true);
    TFormSkin* skinned = ShowSkinned();
    ASSERT_NE(skinned, nullptr);
    HWND window = Form->Handle();
    const RECT r = ScreenRect(window);
    ASSERT_EQ(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(r.left + 60, r.top + 10)), HTCAPTION);
    // One drag per window: under Xvfb a second drag of the same window does not end.
    const POINT moved = DragTitle(window, by);
    EXPECT_EQ(moved.x, nativeMove.x);
    EXPECT_EQ(moved.y, nativeMove.y);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(skinned->State(), fsReady);
}

TEST_F(WindowInput, TheSkinRefreshMessageReSkinsTheFormKeepsItsFocusAndGoesNoFurther)
{
    // The form's own method counts what reaches it past the skin.
    int refreshesSeen = 0;
    TWndMethod own = Form->WindowProc;
    Form->WindowProc = [&, own](TMessage& m) {
        if (m.Msg == WM_SKINREFRESH)
            ++refreshesSeen;
        own(m);
    };
    Add<TTrackBar>(nullptr, 20, 20, 200, 30);
    Add<TTrackBar>(nullptr, 20, 60, 200, 30);
    auto* edit = Add<TEdit>(nullptr, 20, 100, 200, 24);
    TFormSkin* skinned = ShowSkinned();
    ASSERT_NE(skinned, nullptr);
    edit->SetFocus();
    Pump();
    ASSERT_EQ(GetFocus(), edit->Handle());
    SendMessageW(Form->Handle(), WM_SKINREFRESH, 0, 0);
    Pump();
    EXPECT_EQ(refreshesSeen, 0) << "the skin answered the message itself";
    EXPECT_EQ(GetFocus(), edit->Handle()) << "the focus stayed on the edit, not on a track bar";
    EXPECT_EQ(skinned->State(), fsReady);
    // Unskinned, the form's own method is its method again.
    Manager->SetPendingSkin(Skin);
    Manager->ScheduleAction(saSwitchOff, 1);
    Manager->ApplyPendingAction();
    Pump();
    SendMessageW(Form->Handle(), WM_SKINREFRESH, 0, 0);
    EXPECT_EQ(refreshesSeen, 1);
    Form->WindowProc = own;
}

}  // namespace
