// A form designed in 100% units laid out at another resolution in one step (ScaleForDpi):
// every control's edges, fonts from their point sizes, the client size, the border width,
// the tool bar's buttons, the status bar's panels and the image lists; back at 100% the
// design comes back exactly. WM_DPICHANGED moves the window to the suggested place and
// lays it out again. Image lists take the double-size pictures at 175% and above.
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/ImageList.h"
#include "framework/controls/Button.h"
#include "framework/controls/Label.h"
#include "framework/controls/Panel.h"
#include "framework/controls/StatusBar.h"
#include "framework/controls/ToolBar.h"

#include <gtest/gtest.h>

namespace {

class TScaleProbe : public TForm {
    KIVORA_CLASS(TScaleProbe, TForm)
public:
    using TForm::TForm;
    TPanel* Band = nullptr;
    TButton* Button = nullptr;
    TLabel* Label = nullptr;
    TToolBar* Bar = nullptr;
    TStatusBar* Status = nullptr;
    TImageList* Images = nullptr;

protected:
    void CreateComponents() override
    {
        SetBorderStyle(bsSingle);
        SetClientWidth(300);
        SetClientHeight(200);
        SetBorderWidth(4);
        Font()->SetName(L"MS Sans Serif");
        Font()->SetSize(8);
        Images = new TImageList(this);
        Images->SetWidth(16);
        Images->SetHeight(16);
        TBitmap picture(16, 16);
        Images->AddMasked(picture, clFuchsia, [] { return std::make_unique<TBitmap>(32, 32); });
        Bar = new TToolBar(this);
        Bar->SetParent(this);
        Bar->SetAlign(alTop);
        Bar->SetHeight(30);
        Bar->SetButtonWidth(30);
        Bar->SetButtonHeight(28);
        Bar->SetImages(Images);
        (new TToolButton(this))->SetParent(Bar);
        Band = new TPanel(this);
        Band->SetParent(this);
        Band->SetBounds(0, 30, 300, 41);
        Button = new TButton(this);
        Button->SetParent(Band);
        Button->SetBounds(13, 7, 75, 25);  // odd edges: each is scaled, not the size
        Button->SetCaption(L"OK");
        Label = new TLabel(this);
        Label->SetParent(this);
        Label->SetAutoSize(false);
        Label->SetBounds(5, 80, 65, 13);
        Label->Font()->SetName(L"Tahoma");
        Label->Font()->SetSize(10);
        Status = new TStatusBar(this);
        Status->SetParent(this);
        Status->SetAlign(alBottom);
        Status->SetHeight(19);
        Status->Panels().Add()->SetWidth(100);
        Status->Panels().Add()->SetWidth(51);
    }
};

const TClassInfo& TScaleProbe::StaticClass()
{
    static const TClassInfo info(L"TScaleProbe", &TForm::StaticClass());
    return info;
}

class DisplayScaleLayout : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        Application->Initialize();
        Form = TCustomForm::Create<TScaleProbe>(nullptr);
        // Laid out at the screen's resolution once built: the design is taken back to
        // 100% first, so the expectations below hold in a prefix of any scale.
        Form->ScaleForDpi(kDesignDpi);
        Form->HandleNeeded();
    }
    void TearDown() override { Form->Free(); }
    TScaleProbe* Form = nullptr;
};

int At(int units, int dpi) { return MulDiv(units, dpi, kDesignDpi); }

TEST_P(DisplayScaleLayout, EveryPartOfTheDesignIsScaledAndComesBackExactly)
{
    const int dpi = GetParam();
    Form->ScaleForDpi(dpi);
    EXPECT_EQ(Form->PixelsPerInch(), dpi);
    EXPECT_EQ(Form->ClientWidth(), At(300, dpi));
    EXPECT_EQ(Form->ClientHeight(), At(200, dpi));
    EXPECT_EQ(Form->BorderWidth(), At(4, dpi));
    // The edges are scaled: left 13 and right 88, not the width 75.
    const RECT button = Form->Button->BoundsRect();
    EXPECT_EQ(button.left, At(13, dpi));
    EXPECT_EQ(button.right, At(88, dpi));
    EXPECT_EQ(button.bottom, At(32, dpi));
    EXPECT_EQ(Form->Band->Top(), At(30, dpi));
    EXPECT_EQ(Form->Band->Width(), At(300, dpi));
    // Fonts from their point sizes at the new resolution; a child following its parent's
    // font has the parent's.
    EXPECT_EQ(Form->Font()->Height(), -MulDiv(8, dpi, 72));
    EXPECT_EQ(Form->Button->Font()->Height(), -MulDiv(8, dpi, 72));
    EXPECT_EQ(Form->Label->Font()->Height(), -MulDiv(10, dpi, 72));
    EXPECT_EQ(Form->Label->Font()->Size(), 10);
    // What the tool bar, the status bar and the image list lay out themselves.
    EXPECT_EQ(Form->Bar->ButtonWidth(), At(30, dpi));
    EXPECT_EQ(Form->Bar->ButtonHeight(), At(28, dpi));
    EXPECT_EQ(Form->Bar->Height(), At(30, dpi));
    EXPECT_EQ(Form->Images->Width(), At(16, dpi));
    EXPECT_EQ(Form->Images->Count(), 1);
    EXPECT_EQ(Form->Status->Panels()[0]->Width(), At(100, dpi));
    EXPECT_EQ(Form->Status->Panels()[1]->Width(), At(51, dpi));
    EXPECT_EQ(Form->Status->Top() + Form->Status->Height(), Form->ClientHeight());

    Form->ScaleForDpi(kDesignDpi);
    EXPECT_EQ(Form->ClientWidth(), 300);
    EXPECT_EQ(Form->ClientHeight(), 200);
    EXPECT_EQ(Form->BorderWidth(), 4);
    EXPECT_EQ(Form->Button->BoundsRect().left, 13);
    EXPECT_EQ(Form->Button->Width(), 75);
    EXPECT_EQ(Form->Font()->Height(), -11);
    EXPECT_EQ(Form->Bar->ButtonWidth(), 30);
    EXPECT_EQ(Form->Images->Width(), 16);
    EXPECT_EQ(Form->Status->Panels()[1]->Width(), 51);
}

INSTANTIATE_TEST_SUITE_P(Scales, DisplayScaleLayout, ::testing::Values(120, 144, 192));

TEST_F(DisplayScaleLayout, DpiChangedMovesTheWindowToTheSuggestedPlaceAndLaysItOutAgain)
{
    Form->Show();
    RECT suggested{40, 60, 40 + 480, 60 + 360};
    SendMessageW(Form->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT window{};
    GetWindowRect(Form->Handle(), &window);
    EXPECT_EQ(window.left, 40);
    EXPECT_EQ(window.top, 60);
    EXPECT_EQ(Form->PixelsPerInch(), 144);
    RECT client{};
    GetClientRect(Form->Handle(), &client);
    EXPECT_EQ(client.right, 450);
    EXPECT_EQ(client.bottom, 300);
    EXPECT_EQ(Form->Button->Left(), At(13, 144));
    EXPECT_EQ(Form->Label->Font()->Height(), -MulDiv(10, 144, 72));
    // The system's font size of the child window follows too.
    const auto font = reinterpret_cast<HFONT>(SendMessageW(Form->Button->Handle(), WM_GETFONT, 0, 0));
    LOGFONTW shown{};
    GetObjectW(font, sizeof shown, &shown);
    EXPECT_EQ(shown.lfHeight, -MulDiv(8, 144, 72));
}

// The colour an image list draws its first picture in, at its middle.
COLORREF ShownColour(TImageList& images)
{
    TBitmap canvas(images.Width(), images.Height());
    ImageList_Draw(images.Handle(), 0, canvas.Canvas()->Handle(), 0, 0, ILD_NORMAL);
    GdiFlush();
    const std::uint8_t* p = canvas.ScanLine(images.Height() / 2) + 3 * (images.Width() / 2);
    return RGB(p[2], p[1], p[0]);
}

// The double-size pictures are drawn only once a scale needs them (a start at 100% draws
// none), and only once.
TEST(DisplayScaleImages, TheDoubleSizePicturesAreTakenFrom175PercentTheOthersStretched)
{
    TImageList images(nullptr);
    images.SetWidth(8);
    images.SetHeight(8);
    TBitmap picture(8, 8);
    picture.Canvas()->Brush().SetColor(clRed);
    picture.Canvas()->FillRect(RECT{0, 0, 8, 8});
    int drawn = 0;
    images.Add(picture, [&drawn] {
        ++drawn;
        auto doubleSize = std::make_unique<TBitmap>(16, 16);
        doubleSize->Canvas()->Brush().SetColor(clBlue);
        doubleSize->Canvas()->FillRect(RECT{0, 0, 16, 16});
        return doubleSize;
    });
    const struct {
        int Dpi, Size;
        COLORREF Colour;
        int Drawn;
    } kCases[] = {{96, 8, RGB(255, 0, 0), 0},   {144, 12, RGB(255, 0, 0), 0}, {156, 13, RGB(255, 0, 0), 0},
                  {168, 14, RGB(0, 0, 255), 1}, {192, 16, RGB(0, 0, 255), 1}, {96, 8, RGB(255, 0, 0), 1}};
    for (const auto& c : kCases) {
        images.ChangeScale(c.Dpi, images.PixelsPerInch());
        SCOPED_TRACE(c.Dpi);
        EXPECT_EQ(images.Width(), c.Size);
        EXPECT_EQ(images.Count(), 1);
        EXPECT_EQ(ShownColour(images), c.Colour);
        EXPECT_EQ(drawn, c.Drawn);
    }
}

} // namespace
