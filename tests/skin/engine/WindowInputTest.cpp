// Skinned framework forms driven as a user and the skin engine drive them: dragging the
// skinned title with the mouse through the system's input queue (SendInput) moves the
// window by as much as the same drag moves a window with the native frame, and dragging
// its edge sizes it as the native edge does; the form's
// window method answers the skin's refresh message itself and keeps the focus where it was.
// A form is skinned, its controls too, and its frame fitted before its window is first on
// the screen.
#include "SkinnedForm.h"

#include "skin/engine/SkinMessages.h"
#include "framework/controls/Button.h"
#include "framework/controls/Edit.h"
#include "framework/controls/TrackBar.h"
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

// Presses on the window's right edge, then moves right by dx in steps and releases, one
// step per tick of a timer that the size loop itself dispatches (the input comes while the
// loop runs, as a hand's would); answers how much wider the window got. A size loop that
// has not ended two seconds later is ended with Escape and counts as not ended.
struct TEdgeDrag {
    POINT From{};
    int Dx = 0;
    int Step = 0;
    bool Escaped = false;
};
TEdgeDrag gEdgeDrag;

int DragRightEdge(HWND window, int dx, bool& ended)
{
    const RECT before = ScreenRect(window);
    gEdgeDrag = {{before.right - 2, (before.top + before.bottom) / 2}, dx, 0, false};
    const UINT_PTR steps = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) {
        TEdgeDrag& d = gEdgeDrag;
        ++d.Step;
        if (d.Step <= 4)
            MouseInput({{0, {d.From.x + d.Dx * d.Step / 4, d.From.y}}});
        else if (d.Step == 5)
            MouseInput({{MOUSEEVENTF_LEFTUP, {d.From.x + d.Dx, d.From.y}}});
        else if (d.Step == 70 && GetCapture()) {
            d.Escaped = true;
            TapKey(VK_ESCAPE);
        }
    });
    MouseInput({{0, gEdgeDrag.From}, {MOUSEEVENTF_LEFTDOWN, gEdgeDrag.From}});
    PumpUntil([&] { return gEdgeDrag.Step > 8 && !GetCapture(); }, std::chrono::milliseconds(4000));
    KillTimer(nullptr, steps);
    ended = !gEdgeDrag.Escaped;
    const RECT after = ScreenRect(window);
    return (after.right - after.left) - (before.right - before.left);
}

// A window with the native frame where the skinned one will be, shown and active: the
// yardstick for what the same input does. Skinning is off while it is made.
TForm* ShowNativeTwin(TSkinManager& manager)
{
    manager.SetEnabled(false);
    auto* native = new TForm(nullptr);
    native->SetBounds(600, 100, 400, 300);
    native->SetCaption(L"native");
    native->SetVisible(true);
    SetForegroundWindow(native->Handle());
    Pump();
    return native;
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
        ready = skinned && skinned->State() == lsReady;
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
    TForm* native = ShowNativeTwin(*Manager);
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
    EXPECT_EQ(skinned->State(), lsReady);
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
    EXPECT_EQ(skinned->State(), lsReady);
    // Unskinned, the form's own method is its method again.
    Manager->SetPendingSkin(Skin);
    Manager->ScheduleAction(saSwitchOff, 1);
    Manager->ApplyPendingAction();
    Pump();
    SendMessageW(Form->Handle(), WM_SKINREFRESH, 0, 0);
    EXPECT_EQ(refreshesSeen, 1);
    Form->WindowProc = own;
}

TEST_F(WindowInput, DraggingTheSkinnedEdgeSizesTheWindowAsTheNativeEdgeDoes)
{
    TForm* native = ShowNativeTwin(*Manager);
    bool nativeEnded = false;
    const int nativeWider = DragRightEdge(native->Handle(), 80, nativeEnded);
    native->Free();
    Pump();
    EXPECT_TRUE(nativeEnded) << "the native size loop ended with the release";
    ASSERT_EQ(nativeWider, 80) << "the native window was sized by the drag: the input reached it";

    Manager->SetEnabled(true);
    TFormSkin* skinned = ShowSkinned();
    ASSERT_NE(skinned, nullptr);
    HWND window = Form->Handle();
    const RECT r = ScreenRect(window);
    ASSERT_EQ(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(r.right - 2, (r.top + r.bottom) / 2)), HTRIGHT);
    bool ended = false;
    EXPECT_EQ(DragRightEdge(window, 80, ended), nativeWider);
    EXPECT_TRUE(ended);
    EXPECT_EQ(skinned->State(), lsReady);
}

}  // namespace
