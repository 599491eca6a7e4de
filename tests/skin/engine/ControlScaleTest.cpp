// Skinned controls at the display scale of the prefix they run in (100% in the ordinary
// prefix; 125%, 150% and 200% through the SkinTests.ControlScale* entries): each control's
// skinned parts measure their 100% size times the scale, the skinned parts never cover the
// text the control draws beside them, from 175% up the marks are the pictures drawn at twice
// the size, and a press on a skinned scroll arrow steps the window as the arrow it shows.
#include "skin/engine/controls/CheckMarks.h"
#include "skin/engine/controls/ScrollBarCover.h"
#include "skin/engine/controls/SkinScrollbar.h"

#include "SkinnedForm.h"
#include "../SkinPixels.h"
#include "skin/SkinData.h"
#include "skin/engine/SkinMessages.h"
#include "framework/DisplayScale.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/Memo.h"
#include "framework/controls/RadioButton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using skinned::ScreenPicture;
using skinned::ScreenRect;

class ControlScale : public skinned::SkinnedFormTest {
protected:
    TDisplayScale Scale() const { return ScaleOf(Form->Handle()); }
    // A length of 100% units at the form's scale, unrounded: what a measure is held to.
    double Scaled(int units) const { return units * Scale().Dpi / 96.0; }
};

bool SamePixel(const TBitmap& a, const TBitmap& b, int x, int y)
{
    return PixelAt(a, x, y) == PixelAt(b, x, y);
}

// The smallest rectangle holding every pixel of `picture` inside `area` that differs from
// the colour at `background`; empty when none does.
RECT InkBox(const TBitmap& picture, const RECT& area, POINT background)
{
    const TPixel ground = PixelAt(picture, background.x, background.y);
    RECT box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (!(PixelAt(picture, x, y) == ground)) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    if (box.right <= box.left)
        return {};
    return box;
}

// Whether column x of the picture holds any pixel unlike the colour at `background`.
bool InkInColumn(const TBitmap& picture, int x, POINT background)
{
    const TPixel ground = PixelAt(picture, background.x, background.y);
    for (int y = 0; y < picture.Height(); ++y)
        if (!(PixelAt(picture, x, y) == ground))
            return true;
    return false;
}

// The mark's strip and its frame count for a check box or a radio button.
struct TMarkStrip {
    const TBitmap* Strip;
    const TBitmap* Twin;
    int Frames;
};

TMarkStrip MarkStrip(const TSkinData& skin, bool radio)
{
    const auto& b = skin.Elements().Buttons;
    return radio ? TMarkStrip{&b.RadioImage, &b.RadioImage2x, b.RadioFrameCount}
                 : TMarkStrip{&b.CheckImage, &b.CheckImage2x, b.CheckFrameCount};
}

}  // namespace

// One table per control kind: the skinned part as measured on the screen (or, for the
// scroll bar's cover, as it was laid out for its last paint) against its 100% size times
// the scale, within a pixel of rounding.
TEST_F(ControlScale, SkinnedPartsMeasureTheir100PercentSizeTimesTheScale)
{
    auto* check = Add<TCheckBox>(nullptr, 8, 8, 300, 64, L"选中 checked");
    auto* radio = Add<TRadioButton>(nullptr, 8, 80, 300, 64, L"视频 video");
    auto* memo = Add<TMemo>(nullptr, 320, 8, 280, 300);
    memo->SetScrollBars(ssVertical);
    std::vector<std::wstring> lines(200, L"第 行 line");
    memo->SetLines(lines);
    ShowSkinned();

    struct TRow {
        std::string Part;
        double Want;
        int Got;
    };
    std::vector<TRow> rows;
    for (const bool isRadio : {false, true}) {
        TWinControl* control = isRadio ? static_cast<TWinControl*>(radio) : check;
        const TMarkStrip m = MarkStrip(*Skin, isRadio);
        ASSERT_FALSE(m.Strip->Empty());
        const auto picture = ScreenPicture(Form->Handle(), ScreenRect(control->Handle()));
        // The mark lies in the native box's area at the left; the control's top-left corner
        // shows the parent's colour around it.
        const RECT area{0, 0, static_cast<LONG>(std::lround(Scaled(16))), picture->Height()};
        const RECT ink = InkBox(*picture, area, {0, 0});
        const std::string kind = isRadio ? "radio mark " : "check mark ";
        rows.push_back({kind + "width", Scaled(m.Strip->Width() / m.Frames), static_cast<int>(ink.right - ink.left)});
        rows.push_back({kind + "height", Scaled(m.Strip->Height()), static_cast<int>(ink.bottom - ink.top)});
    }

    auto* scroll = As<TSkinScrollbar>(SkinOf(memo));
    ASSERT_NE(scroll, nullptr);
    TWScrollbar* cover = scroll->VertBar();
    ASSERT_TRUE(cover && cover->Shown());
    ScreenPicture(Form->Handle(), ScreenRect(cover->Handle()));  // painted at least once
    using TForDpi = int(WINAPI*)(int, UINT);
    const auto forDpi =
        reinterpret_cast<TForDpi>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi"));
    ASSERT_NE(forDpi, nullptr);
    rows.push_back({"scroll arrow length", Scaled(forDpi(SM_CXHSCROLL, 96)), cover->ArrowSize()});
    SCROLLBARINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetScrollBarInfo(memo->Handle(), OBJID_VSCROLL, &info));
    rows.push_back({"scroll bar thickness (the system's)", static_cast<double>(info.rcScrollBar.right - info.rcScrollBar.left),
                    cover->Thickness()});

    for (const TRow& row : rows)
        EXPECT_NEAR(row.Got, row.Want, 1.0) << row.Part << " at " << Scale().Dpi << " dpi";
}

// The combo box's face (one picture with the button in its right part) puts its button
// where the system's is at the box's scale, where the box takes its clicks: the face's
// right part is the system's button and its edge, within the edge's width.
TEST_F(ControlScale, ComboFaceButtonLiesOnTheSystemsButton)
{
    auto* combo = Add<TComboBox>(nullptr, 8, 8, 300, 40);
    combo->SetStyle(csDropDownList);
    ShowSkinned();
    const TDataSkinBorder* button = Skin->Elements().ComboButton.get();
    ASSERT_TRUE(button && button->Style == 2) << "Kivora's skin composes its combo faces";
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(combo->Handle(), &info));
    RECT client{};
    GetClientRect(combo->Handle(), &client);
    const int system = client.right - info.rcButton.left;
    const int face = Scale().Scale(button->Margins.Right);
    EXPECT_NEAR(face, system, Scaled(3)) << "the face's button is " << face << " pixels wide, the system's "
                                         << system << ", at " << Scale().Dpi << " dpi";
}

// The box area the skin fills with the parent's colour ends before the caption the control
// draws itself: the caption's columns are the native control's, untouched.
TEST_F(ControlScale, MarksNeverCoverTheCaption)
{
    auto* check = Add<TCheckBox>(nullptr, 8, 8, 300, 64, L"选中 Checked caption");
    auto* radio = Add<TRadioButton>(nullptr, 8, 80, 300, 64, L"视频 Video caption");
    ShowSkinned();
    for (TWinControl* control : {static_cast<TWinControl*>(check), static_cast<TWinControl*>(radio)}) {
        const HWND window = control->Handle();
        const RECT screen = ScreenRect(window);
        SendMessageW(window, WM_SKINENABLE, 0, 0);
        const auto native = ScreenPicture(Form->Handle(), screen);
        SendMessageW(window, WM_SKINENABLE, 1, 0);
        const auto skinned = ScreenPicture(Form->Handle(), screen);
        // The native box, then a gap of background, then the caption.
        const POINT ground{native->Width() - 1, 0};
        int x = 0;
        while (x < native->Width() && !InkInColumn(*native, x, ground))
            ++x;
        while (x < native->Width() && InkInColumn(*native, x, ground))
            ++x;
        while (x < native->Width() && !InkInColumn(*native, x, ground))
            ++x;
        const int captionStart = x;
        ASSERT_LT(captionStart, native->Width()) << "the native control shows a caption";
        const TMarkPlace place = PlaceMark({0, 0, native->Width(), native->Height()}, 1, 1, false, false, Scale());
        EXPECT_LE(place.Fill.right, captionStart) << "the skin's box area reaches into the caption at " << Scale().Dpi;
        int differing = 0;
        for (int cx = captionStart; cx < native->Width(); ++cx)
            for (int y = 0; y < native->Height(); ++y)
                differing += SamePixel(*native, *skinned, cx, y) ? 0 : 1;
        EXPECT_EQ(differing, 0) << "the caption's pixels are the native control's";
    }
}

// From 175% up a skin with pictures drawn at twice the size shows them: at 200% the mark
// on the screen is the twin's frame pixel for pixel, not the 100% picture stretched.
TEST_F(ControlScale, MarksAreDrawnFromTheTwinAt200Percent)
{
    if (!Scale().PrefersDoubleArt())
        GTEST_SKIP() << "the twin is drawn from 175% up; this prefix runs at " << Scale().Dpi << " dpi";
    auto* check = Add<TCheckBox>(nullptr, 8, 8, 300, 64, L"选中");
    check->SetState(cbChecked);
    ShowSkinned();
    const TMarkStrip m = MarkStrip(*Skin, false);
    ASSERT_FALSE(m.Twin->Empty()) << "Kivora's skin carries its marks at twice the size";
    const auto picture = ScreenPicture(Form->Handle(), ScreenRect(check->Handle()));
    const int frame = CheckFrameIndex({true, false, false}, m.Frames);
    const int width = m.Twin->Width() / m.Frames, height = m.Twin->Height();
    const TMarkPlace place = PlaceMark({0, 0, picture->Width(), picture->Height()}, width, height, false, false, Scale());
    std::string mismatch;
    EXPECT_TRUE(ShowsStripFrame(*picture, place.Mark.left, place.Mark.top, *m.Twin, m.Frames, frame, &mismatch))
        << mismatch;

    // The test tells the two apart: the 100% frame stretched to the twin's size differs.
    TBitmap stretched(width, height, pf24bit);
    SetStretchBltMode(stretched.Canvas()->Handle(), COLORONCOLOR);
    StretchBlt(stretched.Canvas()->Handle(), 0, 0, width, height, const_cast<TBitmap&>(*m.Strip).Canvas()->Handle(),
               (m.Strip->Width() / m.Frames) * (frame - 1), 0, m.Strip->Width() / m.Frames, m.Strip->Height(), SRCCOPY);
    TBitmap twinFrame(width, height, pf24bit);
    BitBlt(twinFrame.Canvas()->Handle(), 0, 0, width, height, const_cast<TBitmap&>(*m.Twin).Canvas()->Handle(),
           width * (frame - 1), 0, SRCCOPY);
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            differing += SamePixel(stretched, twinFrame, x, y) ? 0 : 1;
    EXPECT_GT(differing, 0) << "the twin is not the 100% mark stretched";
}

// A user's press near the inner end of the skinned down arrow (as long as the system's
// arrow at the scale) steps one line: the arrow shown is the arrow that takes the press.
TEST_F(ControlScale, PressOnTheSkinnedArrowStepsOneLine)
{
    auto* memo = Add<TMemo>(nullptr, 8, 8, 300, 300);
    memo->SetScrollBars(ssVertical);
    std::vector<std::wstring> lines(300, L"第 行 line");
    memo->SetLines(lines);
    ShowSkinned();
    TWScrollbar* cover = As<TSkinScrollbar>(SkinOf(memo))->VertBar();
    ASSERT_TRUE(cover && cover->Shown());
    UpdateWindow(cover->Handle());
    ScreenPicture(Form->Handle(), ScreenRect(cover->Handle()));
    const HWND window = memo->Handle();
    const auto firstLine = [&] { return static_cast<int>(SendMessageW(window, EM_GETFIRSTVISIBLELINE, 0, 0)); };
    ASSERT_EQ(firstLine(), 0);
    const RECT r = ScreenRect(cover->Handle());
    ASSERT_GT(cover->ArrowSize(), 4);
    // Inside the drawn arrow, beyond where a 100% arrow would end when the scale is larger.
    const POINT arrow{(r.left + r.right) / 2, r.bottom - cover->ArrowSize() + 2};
    MouseInput({{MOUSEEVENTF_LEFTDOWN, arrow}, {MOUSEEVENTF_LEFTUP, arrow}});
    EXPECT_TRUE(PumpUntil([&] { return firstLine() != 0 && !cover->Pressed(); }));
    EXPECT_EQ(firstLine(), 1) << "one line, not a page, at " << Scale().Dpi << " dpi";
}
