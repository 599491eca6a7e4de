// The skinned frame at the window's display scale. Run in every prefix: the ordinary one
// (100%) and, through the SkinTests.SkinScale* entries, prefixes at 125%, 150% and 200%
// (LogPixels 120, 144, 192). The gallery's measures are checked against the skin's own at
// 100% multiplied by the window's scale: frame, title strip, title-button rectangles, the
// menu bar's first entry, hit tests at points taken from those measures, the window's
// shape against the border picture drawn at the scale, and at 200% the title buttons drawn
// from the pictures made at twice the size. The title buttons are also pressed with the
// system's mouse input.
#include "skin/ElementFrame.h"
#include "skin/engine/SkinGeometry.h"
#include "skin/engine/SkinManager.h"
#include "skin/engine/frames/FormSkin.h"
#include "skin/engine/menus/MenuBarSkin.h"
#include "tools/skin-gallery/GalleryForm.h"

#include "../SkinPixels.h"
#include "ShownGallery.h"
#include "SkinnedForm.h"
#include "skin/SkinData.h"
#include "framework/Application.h"
#include "framework/DisplayScale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A measure at the scale, against the same at 100%: the factor applied, within rounding.
void ExpectScaled(int scaled, int design, TDisplayScale scale, const std::string& what)
{
    const double exact = design * static_cast<double>(scale.Dpi) / kDesignDpi;
    EXPECT_LE(std::abs(scaled - exact), 1.0) << what << ": " << scaled << " at " << scale.Dpi << " dpi for " << design
                                            << " at 100%";
}

class SkinScale : public testing::Test {
protected:
    void SetUp() override
    {
        Gallery.Show();
        Manager = Gallery.Manager;
        Form = Gallery.Form;
        Skinned = Gallery.Skinned;
        ASSERT_NE(Skinned, nullptr) << "the gallery was not skinned";
        Scale = ScaleOf(Form->Handle());
        // The prefix's scale is the window's (an entry names the one it was made for).
        if (const char* expected = std::getenv("KIVORA_EXPECTED_LOGPIXELS")) {
            ASSERT_EQ(Scale.Dpi, std::atoi(expected));
        }
    }
    void TearDown() override { Gallery.Free(); }
    const TSkinElements& Elements() const { return Skinned->Skin()->Elements(); }
    RECT WindowRect() const
    {
        RECT r{};
        GetWindowRect(Form->Handle(), &r);
        return r;
    }
    const TWinSysButton* Button(int action) const
    {
        for (const auto& b : Skinned->TitleButtons())
            if (b->Element.Action == action && b->Visible)
                return b.get();
        return nullptr;
    }

    TShownGallery Gallery;
    TSkinManager* Manager = nullptr;
    TGalleryForm* Form = nullptr;
    TFormSkin* Skinned = nullptr;
    TDisplayScale Scale;
};

}  // namespace

// The skin's measures as the geometry gives them at each common scale: each is its 100%
// value times the scale, within rounding, and at 100% exactly the skin's.
TEST(SkinGeometryTable, EveryMetricScalesByTheFactor)
{
    Application->Initialize();
    TSkinData skin(nullptr);
    ASSERT_TRUE(skin.LoadSkinFromResource(L"SKINSTREAM"));
    const TSkinElements& e = skin.Elements();
    const TSkinGeometry design(e, {});
    EXPECT_EQ(design.Frame(bkSizeable), FrameThicknessOf(e, bkSizeable));
    for (const int dpi : {96, 120, 144, 168, 192, 288}) {
        const TDisplayScale scale{dpi};
        const TSkinGeometry g(e, scale);
        const TFrameThickness f = g.Frame(bkSizeable), f1 = design.Frame(bkSizeable);
        ExpectScaled(f.Left, f1.Left, scale, "left border");
        ExpectScaled(f.Top, f1.Top, scale, "title strip");
        ExpectScaled(f.Right, f1.Right, scale, "right border");
        ExpectScaled(f.Bottom, f1.Bottom, scale, "bottom border");
        EXPECT_EQ(g.Frame(bkNone), TFrameThickness{});
        for (const auto& b : e.SysButtons) {
            const SIZE size = g.ButtonSize(*b), size1 = design.ButtonSize(*b);
            ExpectScaled(size.cx, size1.cx, scale, b->Name + " width");
            ExpectScaled(size.cy, size1.cy, scale, b->Name + " height");
            const TButtonPlace place = g.ButtonPlace(*b), place1 = design.ButtonPlace(*b);
            EXPECT_EQ(place.Align, b->Align);
            ExpectScaled(place.X, place1.X, scale, b->Name + " x");
            ExpectScaled(place.Y, place1.Y, scale, b->Name + " y");
        }
        ExpectScaled(g.TitleText().Left, e.Title.Margins.Left, scale, "TextShift");
        ExpectScaled(g.TitleText().Top, e.Title.Margins.Top, scale, "TextShiftVert");
        ExpectScaled(g.TitleText().Right, e.Title.Margins.Right, scale, "TextRightClip");
        ExpectScaled(g.TextBackLeft(), e.Title.TextBackLeft, scale, "TextBackLeft");
        ASSERT_TRUE(e.MenuBar);
        ExpectScaled(g.MenuBarMargins().Left, e.MenuBar->Margins.Left, scale, "menu bar margin");
        // Pictures: the twin from 175% up.
        EXPECT_EQ(g.PictureOf(e.BorderTop).IsTwin(), dpi >= 168 && skin.HasTwins()) << dpi;
    }
}

TEST_F(SkinScale, FrameTitleButtonsMenuBarAndHitTestsFollowTheWindowsScale)
{
    const TSkinGeometry design(Elements(), {});
    const TFrameThickness frame = Skinned->Frame(), frame1 = design.Frame(Skinned->BorderKind());
    ExpectScaled(frame.Left, frame1.Left, Scale, "left border");
    ExpectScaled(frame.Top, frame1.Top, Scale, "title strip height");
    ExpectScaled(frame.Right, frame1.Right, Scale, "right border");
    ExpectScaled(frame.Bottom, frame1.Bottom, Scale, "bottom border");

    // The client area sits inside the scaled frame and the menu bar.
    const RECT r = WindowRect();
    const int width = r.right - r.left, height = r.bottom - r.top;
    POINT origin{0, 0};
    ClientToScreen(Form->Handle(), &origin);
    EXPECT_EQ(origin.x - r.left, frame.Left);
    EXPECT_EQ(origin.y - r.top, frame.Top + Skinned->MenuHeight());

    // Title buttons: size and offsets of their 100% measures scaled.
    int rightAligned = 0;
    for (const auto& b : Skinned->TitleButtons()) {
        const TDataSkinSysButton& e = b->Element;
        if (!b->Visible || e.Image.Empty() || e.Align != 1)
            continue;
        ++rightAligned;
        const SIZE size1 = design.ButtonSize(e);
        ExpectScaled(b->Rect.right - b->Rect.left, size1.cx, Scale, e.Name + " width");
        ExpectScaled(b->Rect.bottom - b->Rect.top, size1.cy, Scale, e.Name + " height");
        ExpectScaled(width - b->Rect.left, e.XCoord, Scale, e.Name + " from the right edge");
        ExpectScaled(b->Rect.top, e.YCoord, Scale, e.Name + " from the top");
        EXPECT_LE(b->Rect.bottom, frame.Top) << e.Name << " inside the title strip";
    }
    EXPECT_GE(rightAligned, 2) << "the gallery shows minimize and close";

    // The menu bar's first entry starts after the bar picture's margin and gap, scaled.
    ASSERT_NE(Skinned->MenuBar(), nullptr);
    const TMenuBtn& first = *Skinned->MenuBar()->Items().front();
    ExpectScaled(first.Rect.left - frame.Left, Elements().MenuBar->Margins.Left + 4, Scale, "first menu entry");

    // Hit tests at points taken from the scaled measures.
    const auto hit = [&](int x, int y) {
        return SendMessageW(Form->Handle(), WM_NCHITTEST, 0, MAKELPARAM(r.left + x, r.top + y));
    };
    const int sizingEdge = Scale.Scale(kTitleSizingEdge);
    const struct {
        const char* Where;
        int X, Y;
        LRESULT Expected;
    } points[] = {
        {"title strip middle", width / 2, frame.Top / 2, HTCAPTION},
        {"title strip just below the sizing edge", width / 2, sizingEdge + 1, HTCAPTION},
        {"title strip's last row", width / 2, frame.Top - 1, HTCAPTION},
        {"menu bar", first.Rect.left + 2, frame.Top + Skinned->MenuHeight() / 2, HTMENU},
        {"client", width / 2, frame.Top + Skinned->MenuHeight() + 20, HTCLIENT},
    };
    for (const auto& p : points)
        EXPECT_EQ(hit(p.X, p.Y), p.Expected) << p.Where << " at (" << p.X << ", " << p.Y << ")";
    // The borders (fixed on the gallery) and the top edge keep the platform's answer.
    const POINT platforms[] = {{width / 2, 0}, {frame.Left / 2, height / 2}, {width - 1 - frame.Right / 2, height / 2},
                               {width / 2, height - 1 - frame.Bottom / 2}};
    for (const POINT p : platforms) {
        const LRESULT answer = hit(p.x, p.y);
        EXPECT_TRUE(answer != HTCAPTION && answer != HTCLIENT && answer != HTMENU) << p.x << ", " << p.y;
    }
    for (const int action : {0, 2}) {
        const TWinSysButton* b = Button(action);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(hit((b->Rect.left + b->Rect.right) / 2, (b->Rect.top + b->Rect.bottom) / 2), HTCAPTION);
        EXPECT_EQ(Skinned->ButtonAt({(b->Rect.left + b->Rect.right) / 2, (b->Rect.top + b->Rect.bottom) / 2}), b);
    }
}

// The window's shape is cut from the frame as drawn at the scale: along the title strip's
// corner pieces, a pixel is in the shape exactly when the top border picture drawn at the
// window's size and scale is not magenta there (Kivora's strip has none: the whole scaled
// strip is in the shape, and the shape reaches the scaled window's far corner).
TEST_F(SkinScale, TheShapeMatchesTheBorderPictureAtTheScale)
{
    const TDataSkinBorder& top = Elements().BorderTop;
    const TFrameThickness frame = Skinned->Frame();
    const RECT r = WindowRect();
    const int width = r.right - r.left;
    const int frames = std::max(top.FrameCount, 1);
    const auto drawn = RenderElementFrame(width - frame.Left - frame.Right, frame.Top, ElementPicture(top, Scale),
                                          top.Margins, top.Tile != 1, {frames, 1, true});
    TGdiHandle<HRGN> region(CreateRectRgn(0, 0, 0, 0));
    const bool shaped = GetWindowRgn(Form->Handle(), region.get()) != ERROR;
    const int corner = std::min(Scale.Scale(std::max(top.Margins.Left, top.Margins.Right)) + 2, drawn->Width() / 2);
    std::vector<int> columns;
    for (int x = 0; x < corner; ++x)
        columns.insert(columns.end(), {x, drawn->Width() - 1 - x});
    int outside = 0;
    for (int y = 0; y < frame.Top; ++y)
        for (const int x : columns) {
            const bool magenta = PixelAt(*drawn, x, y) == (TPixel{255, 0, 255});
            outside += magenta;
            const bool inShape = !shaped || PtInRegion(region.get(), frame.Left + x, y);
            EXPECT_EQ(inShape, !(magenta && top.Trans == 1)) << "(" << frame.Left + x << ", " << y << ")";
        }
    if (shaped) {
        EXPECT_TRUE(PtInRegion(region.get(), width - 1, r.bottom - r.top - 1));
        EXPECT_FALSE(PtInRegion(region.get(), width, r.bottom - r.top));
    }
    (void)outside;
}

// At 200% the title buttons are the pictures made at twice the size, pixel for pixel; at
// 100% the 100% pictures. (At 125% and 150% the 100% pictures are scaled.)
TEST_F(SkinScale, TitleButtonsAreDrawnFromTheTwinsAtTwoHundredPercent)
{
    // The pointer away from the buttons: they show their normal look.
    const RECT r = WindowRect();
    MouseInput({{0, {r.left + 40, r.bottom - 40}}});
    Pump();
    const TWinSysButton* close = Button(0);
    ASSERT_NE(close, nullptr);
    const TDataSkinSysButton& e = close->Element;
    const int frames = std::max(e.FrameCount, 1);
    const auto screen = skinned::ScreenPicture(Form->Handle(), r);
    if (Scale.Dpi == 2 * kDesignDpi) {
        ASSERT_TRUE(Skinned->Skin()->HasTwins());
        ASSERT_FALSE(e.Image2x.Empty());
        // The twin is not merely the 100% picture doubled, or this would prove nothing.
        TBitmap doubled(e.Image.Width() * 2, e.Image.Height() * 2);
        StretchBlt(doubled.Canvas()->Handle(), 0, 0, doubled.Width(), doubled.Height(),
                   const_cast<TBitmap&>(e.Image).Canvas()->Handle(), 0, 0, e.Image.Width(), e.Image.Height(), SRCCOPY);
        std::string same;
        EXPECT_FALSE(ShowsStripFrame(doubled, 0, 0, e.Image2x, frames, 1, &same));
        std::string mismatch;
        EXPECT_TRUE(ShowsStripFrame(*screen, close->Rect.left, close->Rect.top, e.Image2x, frames, 1, &mismatch))
            << mismatch;
    } else if (Scale.IsDesign()) {
        std::string mismatch;
        EXPECT_TRUE(ShowsStripFrame(*screen, close->Rect.left, close->Rect.top, e.Image, frames, 1, &mismatch))
            << mismatch;
    }
}

// The title buttons pressed and released with the system's mouse input at their scaled
// places: minimize minimizes, and close asks the window to close (caught here, so that the
// program's main form is not closed).
TEST_F(SkinScale, TitleButtonsAnswerTheMouse)
{
    struct TCloseCatcher : TWindowHook {
        int Closes = 0;
        bool WndProc(TWindowMessage& m) override
        {
            if (m.Msg != WM_SYSCOMMAND || (m.WParam & 0xFFF0) != SC_CLOSE)
                return false;
            ++Closes;
            m.Result = 0;
            return true;
        }
    } catcher;
    const auto click = [&](const TWinSysButton& b) {
        const RECT r = WindowRect();
        const POINT at{r.left + (b.Rect.left + b.Rect.right) / 2, r.top + (b.Rect.top + b.Rect.bottom) / 2};
        MouseInput({{0, at}});
        Pump();
        MouseInput({{MOUSEEVENTF_LEFTDOWN, at}});
        Pump();
        MouseInput({{MOUSEEVENTF_LEFTUP, at}});
    };
    const TWinSysButton* minimize = Button(2);
    ASSERT_NE(minimize, nullptr);
    click(*minimize);
    EXPECT_TRUE(PumpUntil([&] { return IsIconic(Form->Handle()) != FALSE; })) << "minimized";
    ShowWindow(Form->Handle(), SW_RESTORE);
    SetForegroundWindow(Form->Handle());
    ASSERT_TRUE(PumpUntil([&] { return !IsIconic(Form->Handle()) && Skinned->State() == lsReady; }));
    Pump();
    const TWindowHookRegistration hook = AddWindowHook(Form->Handle(), &catcher);
    const TWinSysButton* close = Button(0);
    ASSERT_NE(close, nullptr);
    click(*close);
    EXPECT_TRUE(PumpUntil([&] { return catcher.Closes == 1; })) << "closed";
}
