// The title strip as Kivora's skin draws it, read back from the screen: the window icon
// blended with the title by its own alpha (no trace of the skin's transparent colour), one
// icon per title with the caption clear of it, and nothing else between them.
#include "SkinnedForm.h"

#include "framework/Handles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using skinned::Pixels;
using skinned::ScreenRect;

constexpr int kIconSize = 16;

// A blue disc whose edge fades out over two pixels, like the soft edge of Kivora's lens.
TIconHandle SoftEdgedIcon()
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kIconSize;
    info.bmiHeader.biHeight = -kIconSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    TGdiHandle<HBITMAP> colour(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            const double r = std::hypot(x + 0.5 - kIconSize / 2.0, y + 0.5 - kIconSize / 2.0);
            const double a = std::clamp((kIconSize / 2.0 - r) / 2.0, 0.0, 1.0);
            pixels[y * kIconSize + x] = static_cast<std::uint32_t>(a * 255) << 24 | 0x2878E6;
        }
    const std::vector<std::uint8_t> zeros(kIconSize * kIconSize / 8, 0);
    TGdiHandle<HBITMAP> mask(CreateBitmap(kIconSize, kIconSize, 1, 1, zeros.data()));
    ICONINFO icon{TRUE, 0, 0, mask.get(), colour.get()};
    return TIconHandle(CreateIconIndirect(&icon));
}

struct TStrip {
    std::vector<std::uint8_t> Bytes;  // 24-bit rows, blue first
    int Width = 0, Height = 0;
    const std::uint8_t* At(int x, int y) const { return &Bytes[(y * Width + x) * 3]; }
};

TStrip TitleStrip(HWND window, const TFormSkin& skin)
{
    const RECT r = ScreenRect(window);
    TStrip strip;
    strip.Width = r.right - r.left;
    strip.Height = skin.Frame().Top;
    strip.Bytes = Pixels(window, {r.left, r.top, r.right, r.top + strip.Height});
    return strip;
}

// Pixels that read as the transparent colour (magenta or a blend of it).
int MagentaLike(const TStrip& strip)
{
    int count = 0;
    for (int y = 0; y < strip.Height; ++y)
        for (int x = 0; x < strip.Width; ++x) {
            const std::uint8_t* p = strip.At(x, y);
            count += p[2] > 150 && p[0] > 150 && p[1] < 100;
        }
    return count;
}

// The first column in [from, to) where a row of the strip changes colour: -1 when every row
// is one colour there (the strip's own background, nothing drawn on it).
int FirstDrawnColumn(const TStrip& strip, int from, int to)
{
    for (int x = from + 1; x < to; ++x)
        for (int y = 0; y < strip.Height; ++y)
            if (!std::equal(strip.At(x, y), strip.At(x, y) + 3, strip.At(from, y)))
                return x;
    return -1;
}

const TWinSysButton* IconButton(const TFormSkin& skin)
{
    for (const auto& button : skin.TitleButtons())
        if (button->Visible && button->ShowsWindowIcon())
            return button.get();
    return nullptr;
}

class TitleLook : public skinned::SkinnedFormTest {};

TEST_F(TitleLook, TheWindowIconBlendsWithTheTitleAndTheCaptionStandsClearOfIt)
{
    const TIconHandle icon = SoftEdgedIcon();
    ASSERT_TRUE(icon);
    TFormSkin* skin = ShowSkinned();
    ASSERT_NE(skin, nullptr);
    SendMessageW(Form->Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon.get()));
    Pump();
    const TWinSysButton* button = IconButton(*skin);
    ASSERT_NE(button, nullptr) << "a main window shows its icon";
    const TStrip strip = TitleStrip(Form->Handle(), *skin);

    EXPECT_EQ(MagentaLike(strip), 0) << "the icon's soft edge was blended with the transparent colour";
    const std::uint8_t* centre = strip.At(button->Rect.left + kIconSize / 2, button->Rect.top + kIconSize / 2);
    EXPECT_GT(centre[0], 200) << "the icon itself is drawn (blue " << int(centre[0]) << ")";

    const RECT& text = skin->TitleTextRect();
    EXPECT_GE(text.left, button->Rect.right + 4) << "the caption keeps a gap after the icon";
    EXPECT_EQ(FirstDrawnColumn(strip, button->Rect.right, text.left), -1)
        << "nothing but the title's background between the icon and the caption (a second emblem?)";
}

TEST_F(TitleLook, ADialogTitleHasNoIconAndItsCaptionClearOfTheBorder)
{
    Form->SetBorderStyle(bsDialog);
    TFormSkin* skin = ShowSkinned();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(IconButton(*skin), nullptr);
    const TStrip strip = TitleStrip(Form->Handle(), *skin);
    EXPECT_EQ(MagentaLike(strip), 0);

    const RECT& text = skin->TitleTextRect();
    const int border = skin->Frame().Left;
    EXPECT_GE(text.left, border + 6) << "the caption keeps a margin from the border";
    EXPECT_EQ(FirstDrawnColumn(strip, border, text.left), -1)
        << "nothing but the title's background before the caption (an emblem reading as an icon?)";
}

}  // namespace
