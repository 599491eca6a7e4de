// What a user meets first in Kivora's dialogs: Esc and Enter typed on the keyboard (real
// input through the system's queue, not messages), and texts that show whole at the
// prefix's fonts.
#include "KivoraDriver.h"

#include "framework/Text.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace kivora::test;
using namespace std::chrono_literals;

namespace {

// A key pressed and released, as the keyboard gives it to the window that has the focus.
void Type(WORD key)
{
    // Two keyboard events for the same virtual key, down then up. SendInput puts them in the
    // system's input queue, so they reach whichever window has the focus, as typing would.
    INPUT keys[2]{};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = key;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

// Types the key into the window once it has the focus; true when the window then goes.
bool TypeAndSeeItClose(HWND window, WORD key)
{
    // A key typed before the window is in front would go to another window, so this waits first
    // and gives up after 10 seconds.
    if (!WaitUntil([&] { return GetForegroundWindow() == window; }, 10s))
        return false;
    Type(key);
    // A window counts as gone when it is destroyed or merely hidden.
    return WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, 10s);
}

HWND OpenSettings(TKivoraDriver& kivora)
{
    // Null when the click command fails or no settings window appears.
    return kivora.Do(L"click MainForm.TB_SetupVideoCtrol") ? kivora.WaitForWindow(L"Tfrm_Option") : nullptr;
}

std::vector<std::wstring> Lines(const std::wstring& text)
{
    // Splits on line feeds. getline adds no empty last entry for a trailing line feed.
    std::vector<std::wstring> lines;
    std::wistringstream in(text);
    for (std::wstring line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace

TEST(DialogKeys, EscCancelsTheSettingsAndEnterIsOk)
{
    TKivoraDriver kivora;
    ASSERT_TRUE(kivora.Started());
    // first is the row chosen before either pass. Each pass picks row 1 and waits until the dialog
    // reports it, so only the key decides whether the choice is kept.
    const std::wstring row = L"prop frm_Option.CB_VideoFormats.ItemIndex";
    const std::wstring first = kivora.Ask(row);
    for (const WORD key : {VK_ESCAPE, VK_RETURN}) {
        SCOPED_TRACE(key == VK_ESCAPE ? "Esc" : "Enter");
        HWND dialog = OpenSettings(kivora);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(kivora.Do(L"select frm_Option.CB_VideoFormats 1"));
        ASSERT_TRUE(kivora.WaitFor(row, L"1"));
        ASSERT_TRUE(TypeAndSeeItClose(dialog, key)) << "the dialog stays open; shown: "
                                                    << WideToUtf8(kivora.VisibleWindows());
        EXPECT_EQ(kivora.Ask(row), key == VK_ESCAPE ? first : L"1") << "Esc leaves the choice as it was, Enter takes it";
        // #32770 is the system's dialog class: no message box or other standard dialog may be left
        // on the screen after the key.
        EXPECT_FALSE(kivora.Shows(L"#32770")) << WideToUtf8(kivora.VisibleWindows());
    }
    EXPECT_TRUE(kivora.Quit());
}

TEST(DialogKeys, EscClosesTheAboutWindowAndTheViewer)
{
    TKivoraDriver kivora;
    ASSERT_TRUE(kivora.Started());
    ASSERT_TRUE(kivora.Do(L"click MainForm.About"));
    HWND about = kivora.WaitForWindow(L"TFlashWindow");
    ASSERT_TRUE(about);
    EXPECT_TRUE(TypeAndSeeItClose(about, VK_ESCAPE)) << "the about window stays open";

    // The snapshot needs an existing save folder and a frame in the grabber, so both are set up
    // before TB_Snap is clicked.
    const std::wstring folder = FreshFolder(L"kivora-esc-viewer");
    ASSERT_TRUE(kivora.ChangeSettings({L"text frm_Option.Edit_SaveDir " + folder}));
    ASSERT_TRUE(kivora.Do(L"click MainForm.TB_Preview"));
    ASSERT_TRUE(kivora.WaitFor(L"mode", L"mmPreview"));
    ASSERT_TRUE(WaitUntil([&] { return kivora.Ask(L"frame") != L"none"; })) << "no frame reached the grabber";
    ASSERT_TRUE(kivora.Do(L"click MainForm.TB_Snap"));
    HWND viewer = kivora.WaitForWindow(L"TShowImageForm");
    ASSERT_TRUE(viewer) << WideToUtf8(kivora.VisibleWindows());
    EXPECT_TRUE(TypeAndSeeItClose(viewer, VK_ESCAPE)) << "the viewer stays open";
    EXPECT_EQ(kivora.Ask(L"mode"), L"mmPreview") << "Esc in the viewer only closes it";
    EXPECT_TRUE(kivora.Quit());
}

TEST(SettingsDialog, EveryRowOfEveryBoxAndEveryButtonShowsWhole)
{
    TKivoraDriver kivora;
    ASSERT_TRUE(kivora.Started());
    HWND dialog = OpenSettings(kivora);
    ASSERT_TRUE(dialog);
    // The dialog's font (宋体 9 pt), as the prefix maps it.
    HDC dc = GetDC(nullptr);
    // A negative height asks for the character height in pixels: 9 points at 96 dots per inch is
    // MulDiv(9, 96, 72) = 12.
    HFONT font = CreateFontW(-MulDiv(9, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             GB2312_CHARSET, 0, 0, 0, 0, L"宋体");
    HGDIOBJ old = SelectObject(dc, font);
    const auto width = [&](const std::wstring& text) {
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    // A drop-down list box shows its row beside its button, inside its border.
    const int boxFrame = GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXEDGE) + 2;
    for (const wchar_t* box :
         {L"CB_VideoCapFilters", L"CB_VideoFormats", L"CB_AudioCapFilters", L"CB_AudioFormats", L"CB_InputLines"}) {
        const std::wstring name = std::wstring(L"frm_Option.") + box;
        const int boxWidth = std::stoi(kivora.Ask(L"prop " + name + L".Width"));
        for (const std::wstring& text : Lines(kivora.Ask(L"items " + name)))
            EXPECT_LE(width(text) + boxFrame, boxWidth) << WideToUtf8(name + L": " + text);
    }
    for (const wchar_t* button :
         {L"Btn_Video_Property", L"Btn_Audio_Property", L"Btn_SaveDir", L"Btn_OK", L"Btn_Cancel"}) {
        const std::wstring name = std::wstring(L"frm_Option.") + button;
        std::wstring caption = kivora.Ask(L"prop " + name + L".Caption");
        // The & marks the access key and is not drawn, so it is removed before measuring. 8 pixels
        // are left for the button's border.
        std::erase(caption, L'&');
        EXPECT_LE(width(caption) + 8, std::stoi(kivora.Ask(L"prop " + name + L".Width"))) << WideToUtf8(caption);
    }
    const std::wstring folder = kivora.Ask(L"prop frm_Option.Edit_SaveDir.Text");
    EXPECT_LE(width(folder) + 8, std::stoi(kivora.Ask(L"prop frm_Option.Edit_SaveDir.Width"))) << WideToUtf8(folder);
    // Whatever it grew to, the dialog stays on the screen.
    RECT window{};
    // Only the width is checked, against the whole screen's width.
    GetWindowRect(dialog, &window);
    EXPECT_LE(window.right - window.left, GetSystemMetrics(SM_CXSCREEN));
    // The old font is put back before the new one is deleted, since a font still selected into a
    // device context should not be deleted. The screen DC is released last.
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    EXPECT_TRUE(kivora.CloseWindow(dialog));
    EXPECT_TRUE(kivora.Quit());
}
