// The main window as a user first meets it: the first frame on the screen is already the
// skinned one at its final size, and a key or a click given the moment the window shows is
// honoured. Real input through the system's queue (SendInput), as a user's hands give it,
// sent as soon as the window is seen: the program is started anew for every try.
#include "KivoraDriver.h"
#include "TestProcess.h"
#include "../skin/engine/UserInput.h"
#include "skin/engine/SkinMessages.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

using namespace kivora::test;
using namespace std::chrono_literals;

namespace {

constexpr int kTries = 10;

// The main window of a starting Kivora at the first moment it is seen visible, with what
// it looked like then.
struct TFirstSight {
    HWND Window = nullptr;
    RECT Rect{};
    LONG_PTR Style = 0;
};

// Watches the started program without pause until its main window is visible (and, when
// asked, also the foreground window, which keys go to).
TFirstSight FirstSight(TProcess& kivora, bool foreground)
{
    TFirstSight sight;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < deadline) {
        for (HWND window : TopLevelWindows(kivora.Id(), L"TMainForm")) {
            if (!IsWindowVisible(window) || (foreground && GetForegroundWindow() != window))
                continue;
            sight.Window = window;
            GetWindowRect(window, &sight.Rect);
            sight.Style = GetWindowLongPtrW(window, GWL_STYLE);
            return sight;
        }
        Sleep(0);
    }
    return sight;
}

SIZE SizeOf(const RECT& r)
{
    return {r.right - r.left, r.bottom - r.top};
}

// Where a skinned title-bar button sits, from the window's top-right corner, read from a
// settled main window of the test build (same program, same skin).
POINT TitleButtonOffset(TKivoraDriver& kivora, int action)
{
    std::wistringstream answer(kivora.Ask(L"titlebutton " + std::to_wstring(action)));
    POINT offset{-1, -1};
    answer >> offset.x >> offset.y;
    return offset;
}

enum TOutcome { ocProgramEnds, ocMinimized };

struct TFirstInput {
    const char* Name;
    int ButtonAction;  // the title-bar button clicked; -1: the keys Alt+F4
    TOutcome Outcome;
};

// Test names show the input by name rather than its bytes.
void PrintTo(const TFirstInput& input, std::ostream* out)
{
    *out << input.Name;
}

class FirstInput : public ::testing::TestWithParam<TFirstInput> {};

} // namespace

TEST(FirstFrame, TheMainWindowShowsSkinnedAtItsFinalSize)
{
    TProcess kivora(L"Kivora.exe", L"");
    const TFirstSight sight = FirstSight(kivora, false);
    ASSERT_TRUE(sight.Window) << "Kivora's main window did not appear";
    // The skin takes the native caption away when it attaches: already gone when the
    // window is first visible.
    EXPECT_EQ(sight.Style & WS_CAPTION, 0) << "the main window showed with its native caption";
    // The window keeps the size it showed with: watched for a while after it appeared.
    const SIZE first = SizeOf(sight.Rect);
    std::vector<SIZE> changes;
    const auto until = std::chrono::steady_clock::now() + 1500ms;
    while (std::chrono::steady_clock::now() < until) {
        RECT now{};
        GetWindowRect(sight.Window, &now);
        const SIZE size = SizeOf(now);
        const SIZE last = changes.empty() ? first : changes.back();
        if (size.cx != last.cx || size.cy != last.cy)
            changes.push_back(size);
        Sleep(0);
    }
    for (const SIZE& size : changes)
        ADD_FAILURE() << "the main window showed at " << first.cx << "x" << first.cy << " and then became " << size.cx
                      << "x" << size.cy;
    DWORD_PTR skinned = 0;
    EXPECT_TRUE(SendMessageTimeoutW(sight.Window, WM_SKINQUERY, 0, 0, SMTO_NORMAL, 10000, &skinned) &&
                skinned == 1);
    PostMessageW(sight.Window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(kivora.WaitForExit(30s));
}

TEST_P(FirstInput, IsHonouredEveryTimeWhenGivenTheMomentTheMainWindowShows)
{
    const TFirstInput& input = GetParam();
    POINT offset{};
    if (input.ButtonAction >= 0) {
        TKivoraDriver settled;
        ASSERT_TRUE(settled.Started());
        offset = TitleButtonOffset(settled, input.ButtonAction);
        ASSERT_GE(offset.x, 0) << "the main window has no skinned title-bar button " << input.ButtonAction;
        ASSERT_TRUE(settled.Quit());
    }
    int honoured = 0;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        TProcess kivora(L"Kivora.exe", L"");
        // Keys go to the active window: they are given once the window is visible and in
        // front; a click goes by where it lands, the moment the window is visible.
        const TFirstSight sight = FirstSight(kivora, input.ButtonAction < 0);
        ASSERT_TRUE(sight.Window) << "Kivora's main window did not appear";
        if (input.ButtonAction < 0) {
            KeyInput({{VK_MENU, true}, {VK_F4, true}, {VK_F4, false}, {VK_MENU, false}});
        } else {
            const POINT at{sight.Rect.right - offset.x, sight.Rect.top + offset.y};
            MouseInput({{0, at}, {MOUSEEVENTF_LEFTDOWN, at}, {MOUSEEVENTF_LEFTUP, at}});
        }
        bool done = false;
        if (input.Outcome == ocProgramEnds) {
            done = kivora.WaitForExit(10s);
        } else {
            done = WaitUntil([&] { return IsIconic(sight.Window) != FALSE; }, 10s);
            PostMessageW(sight.Window, WM_CLOSE, 0, 0);
        }
        honoured += done ? 1 : 0;
        if (!done)
            std::printf("  try %d: not honoured\n", attempt + 1);
        if (!kivora.WaitForExit(30s))
            ADD_FAILURE() << "Kivora did not end after try " << attempt + 1;
    }
    EXPECT_EQ(honoured, kTries) << input.Name << " was honoured in " << honoured << " of " << kTries << " tries";
}

INSTANTIATE_TEST_SUITE_P(FirstFrame, FirstInput,
                         ::testing::Values(TFirstInput{"AltF4", -1, ocProgramEnds},
                                           TFirstInput{"CloseButton", 0, ocProgramEnds},
                                           TFirstInput{"MinimizeButton", 2, ocMinimized}),
                         [](const ::testing::TestParamInfo<TFirstInput>& info) { return info.param.Name; });
