// Kivora at the display's scale: run by the KivoraSessionTests.DisplayScale* tests in
// prefixes whose display runs at 100%, 125%, 150% and 200% (KIVORA_EXPECTED_LOGPIXELS
// names it); skipped in the ordinary run. The windows are laid out at the scale: their
// client areas are the scale times their 100% sizes, every control's text fits it at the
// fonts of that resolution, the tool bar's buttons answer the mouse where they are shown,
// and the preview's video area is the camera frame scaled. (Laying out again on
// WM_DPICHANGED, which Wine never sends by itself, is tested with the framework.)
#include "KivoraDriver.h"
#include "../skin/engine/UserInput.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace kivora::test;
using namespace std::chrono_literals;

namespace {

// The client areas at 100%, measured in the ordinary prefix: the main window as designed,
// and the settings dialog once it has widened to the test devices' format texts.
constexpr SIZE kMainClient100{636, 548};
constexpr SIZE kSettingsClient100{406, 259};

int PrefixDpi()
{
    const char* dpi = std::getenv("KIVORA_EXPECTED_LOGPIXELS");
    return dpi ? std::atoi(dpi) : 0;
}

SIZE ClientSize(HWND window)
{
    RECT r{};
    GetClientRect(window, &r);
    return {r.right, r.bottom};
}

// Within 4% of the 100% size times the scale, in each direction the screen has room for:
// the system keeps a window no larger than the screen, so where the test screen is too
// small for the window at this scale (a 1024x768 screen at 200%) that direction is only
// checked to have grown to the screen.
void ExpectScaled(HWND window, SIZE at100, int dpi)
{
    RECT outer{};
    GetWindowRect(window, &outer);
    const SIZE client = ClientSize(window);
    const double factor = dpi / 96.0;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    std::printf("client %ldx%ld at %d dpi on a %dx%d screen\n", client.cx, client.cy, dpi, screenWidth, screenHeight);
    if (outer.right - outer.left < screenWidth)
        EXPECT_NEAR(client.cx, at100.cx * factor, at100.cx * factor * 0.04) << "width at " << dpi << " dpi";
    else
        EXPECT_GT(client.cx, at100.cx);
    if (outer.bottom - outer.top < screenHeight)
        EXPECT_NEAR(client.cy, at100.cy * factor, at100.cy * factor * 0.04) << "height at " << dpi << " dpi";
    else
        EXPECT_GT(client.cy, at100.cy);
}

} // namespace

TEST(DisplayScale, TheMainWindowAndTheSettingsDialogAreLaidOutAtTheScaleWithEveryTextWhole)
{
    const int dpi = PrefixDpi();
    if (!dpi)
        GTEST_SKIP() << "runs only in a prefix made for a display scale";
    TKivoraDriver kivora;
    ASSERT_TRUE(kivora.Started());
    ASSERT_TRUE(kivora.WaitFor(L"settled", L"yes"));
    EXPECT_EQ(kivora.Ask(L"dpi MainForm"), std::to_wstring(dpi));
    ExpectScaled(kivora.MainWindow(), kMainClient100, dpi);
    EXPECT_EQ(kivora.Ask(L"textfits MainForm"), L"");

    // The settings button pressed with the mouse where the scaled tool bar shows it.
    const auto number = [&](const std::wstring& query) { return std::stoi(kivora.Ask(L"prop MainForm." + query)); };
    POINT at{number(L"ToolBar.Left") + number(L"TB_SetupVideoCtrol.Left") + number(L"TB_SetupVideoCtrol.Width") / 2,
             number(L"ToolBar.Top") + number(L"TB_SetupVideoCtrol.Top") + number(L"TB_SetupVideoCtrol.Height") / 2};
    ClientToScreen(kivora.MainWindow(), &at);
    MouseInput({{0, at}, {MOUSEEVENTF_LEFTDOWN, at}, {MOUSEEVENTF_LEFTUP, at}});
    HWND dialog = kivora.WaitForWindow(L"Tfrm_Option");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(kivora.Ask(L"dpi frm_Option"), std::to_wstring(dpi));
    ExpectScaled(dialog, kSettingsClient100, dpi);
    EXPECT_EQ(kivora.Ask(L"textfits frm_Option"), L"");
    EXPECT_TRUE(kivora.CloseWindow(dialog));
}

TEST(DisplayScale, ThePreviewsVideoAreaIsTheCameraFrameAtTheScale)
{
    const int dpi = PrefixDpi();
    if (!dpi)
        GTEST_SKIP() << "runs only in a prefix made for a display scale";
    TKivoraDriver kivora;
    ASSERT_TRUE(kivora.Started());
    ASSERT_TRUE(kivora.Do(L"click MainForm.TB_Preview"));
    ASSERT_TRUE(kivora.WaitFor(L"mode", L"mmPreview"));
    ASSERT_TRUE(WaitUntil([&] { return kivora.Ask(L"frame") != L"none"; })) << "no frame reached the grabber";
    const std::wstring frame = kivora.Ask(L"frame");
    const int frameWidth = std::stoi(frame), frameHeight = std::stoi(frame.substr(frame.find(L'x') + 1));
    const int width = std::stoi(kivora.Ask(L"prop MainForm.VideoWindow.Width"));
    const int height = std::stoi(kivora.Ask(L"prop MainForm.VideoWindow.Height"));
    std::printf("a %dx%d frame shows in %dx%d at %d dpi\n", frameWidth, frameHeight, width, height, dpi);
    RECT outer{};
    GetWindowRect(kivora.MainWindow(), &outer);
    if (outer.bottom - outer.top < GetSystemMetrics(SM_CYSCREEN) - 40) {
        EXPECT_EQ(width, MulDiv(frameWidth, dpi, 96));
        EXPECT_EQ(height, MulDiv(frameHeight, dpi, 96));
    } else {
        // Too large for the screen at this scale: shown smaller, its aspect kept, the
        // whole window on the screen.
        EXPECT_NEAR(double(width) / height, double(frameWidth) / frameHeight, 0.02);
        EXPECT_LE(outer.bottom - outer.top, GetSystemMetrics(SM_CYSCREEN));
    }
}
