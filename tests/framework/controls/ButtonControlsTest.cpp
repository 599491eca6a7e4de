// The framework's check boxes, radio buttons, glyph buttons, speed buttons and status
// panels: state and events from clicks and code, groups, owner drawing kept, panel
// alignment and bevels sent to the system status bar; the accelerator letters of captions.
#include "framework/Application.h"
#include "framework/controls/BitBtn.h"
#include "framework/controls/CheckBox.h"
#include "framework/Form.h"
#include "framework/controls/GlyphLayout.h"
#include "framework/controls/Panel.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/SpeedButton.h"
#include "framework/controls/StatusBar.h"
#include "framework/Text.h"

#include <gtest/gtest.h>

#include <commctrl.h>

namespace {

class ButtonControls : public ::testing::Test {
protected:
    // Each test builds a fresh 400x300 form, and TearDown frees it.
    void SetUp() override
    {
        Application->Initialize();
        Form = TCustomForm::Create<TForm>(nullptr);
        Form->SetBounds(100, 100, 400, 300);
    }
    void TearDown() override { Form->Free(); }
    // Creates a control owned by the form and parented to the given control, or to the form when
    // none is given.
    template <class T> T* Add(TWinControl* parent = nullptr)
    {
        T* control = new T(Form);
        control->SetParent(parent ? parent : Form);
        return control;
    }
    // Sends a press and release at (4,4) straight to the window procedure, so the click happens
    // synchronously without the input queue or a visible window.
    static void Click(HWND window)
    {
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    }
    TForm* Form = nullptr;
};

TEST_F(ButtonControls, CheckBoxStateFollowsClicksAndCodeFiresNothing)
{
    auto* box = Add<TCheckBox>();
    box->SetCaption(L"选中(&C)");
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    box->SetChecked(true);  // before the window exists
    const HWND w = box->Handle();
    EXPECT_EQ(SendMessageW(w, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Setting the state from code fires no OnClick.
    EXPECT_EQ(clicks, 0);
    // One click turns checked into unchecked and fires OnClick once.
    Click(w);
    EXPECT_EQ(box->State(), cbUnchecked);
    EXPECT_EQ(clicks, 1);
    // Grayed is reached by clicks only when allowed; by name as the skin reads it.
    box->SetAllowGrayed(true);
    Click(w);
    Click(w);
    // With AllowGrayed the cycle is unchecked, checked, grayed, so two clicks from unchecked end
    // at grayed and the count reaches 3.
    EXPECT_EQ(box->State(), cbGrayed);
    EXPECT_EQ(ReadEnumProp(box, L"State"), L"cbGrayed");
    // A grayed box reads as not checked.
    EXPECT_EQ(ReadEnumProp(box, L"Checked"), L"False");
    // The accelerator clicks it.
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, L'c', 0), 1);
    EXPECT_EQ(box->State(), cbUnchecked);
    EXPECT_EQ(clicks, 4);
    // The box on the right of the caption.
    auto* right = Add<TCheckBox>();
    // taLeftJustify puts the caption on the left, which the native button expresses as
    // BS_LEFTTEXT.
    right->SetAlignment(taLeftJustify);
    EXPECT_TRUE(GetWindowLongPtrW(right->Handle(), GWL_STYLE) & BS_LEFTTEXT);
}

// One rule for buttons, check boxes, radio buttons and menu items.
TEST(Accelerators, ACharacterChoosesTheCaptionWhoseLetterItIsInEitherCase)
{
    // Each row gives a caption, a key and whether that key picks the caption.
    const struct {
        const wchar_t* Caption;
        wchar_t Key;
        // Notable rows: "&&" is a literal ampersand, so in "A &&& B" the third "&" marks the
        // space. A trailing "&" marks nothing. Case folding also covers non-Latin letters such as
        // Ф/ф and é/É. An empty caption with key 0 is not chosen.
        bool Chosen;
    } cases[] = {
        {L"确定(&A)", L'a', true},       {L"确定(&A)", L'A', true},     {L"&ok", L'O', true},
        {L"&Open && close", L'c', false}, {L"A && B", L'&', false},    {L"A &&& B", L' ', true},
        {L"文件(&Ф)", L'ф', true},       {L"&é", L'É', true},          {L"&视", L'视', true},
        {L"确定(&A)", L'b', false},       {L"no letter", L'n', false},  {L"ends with &", L'&', false},
        {L"", 0, false},
    };
    // A failure prints the caption as UTF-8 and the key as its code.
    for (const auto& c : cases)
        EXPECT_EQ(IsAccelerator(c.Key, c.Caption), c.Chosen) << WideToUtf8(c.Caption) << " " << int(c.Key);
}

// a and b share the panel while elsewhere sits on the form, so they form two groups.
TEST_F(ButtonControls, RadioButtonsOfOneParentAreOneGroup)
{
    auto* panel = Add<TPanel>();
    auto* a = Add<TRadioButton>(panel);
    auto* b = Add<TRadioButton>(panel);
    auto* elsewhere = Add<TRadioButton>();
    a->SetChecked(true);
    elsewhere->SetChecked(true);
    // In a group only the checked button is a tab stop.
    EXPECT_TRUE(a->TabStop());
    EXPECT_FALSE(b->TabStop());
    Click(b->Handle());
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    // Clicking b clears a natively as well as in the framework state.
    EXPECT_EQ(SendMessageW(a->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // The tab stop moves with the check.
    EXPECT_TRUE(b->TabStop());
    EXPECT_TRUE(elsewhere->Checked()) << "another parent's button is another group";
    a->SetChecked(true);
    // Checking from code also clears the other button of the group.
    EXPECT_FALSE(b->Checked());
}

TEST_F(ButtonControls, GlyphButtonStaysOwnerDrawnAndDefault)
{
    auto* button = Add<TBitBtn>();
    button->SetCaption(L"播放");
    TBitmap glyph(32, 16, pf24bit);
    button->SetGlyph(&glyph);
    button->SetNumGlyphs(2);
    const HWND w = button->Handle();
    // BS_TYPEMASK isolates the button type from the other style bits.
    EXPECT_EQ(GetWindowLongPtrW(w, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    button->SetDefault(true);
    // Becoming the default button leaves the type owner-drawn.
    EXPECT_EQ(GetWindowLongPtrW(w, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_EQ(ReadEnumProp(button, L"Default"), L"True");
    EXPECT_EQ(ReadObjectProp<TBitmap>(button, L"Glyph")->Width(), 32);
    // The defaults, read by name: Margin -1 and Layout blGlyphLeft.
    EXPECT_EQ(ReadIntProp(button, L"Margin"), -1);
    EXPECT_EQ(ReadEnumProp(button, L"Layout"), L"blGlyphLeft");
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    // The owner-drawn button still turns a click into OnClick.
    Click(w);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonControls, SpeedButtonsOfOneGroupAreDownOneAtATime)
{
    auto* panel = Add<TPanel>();
    panel->SetBounds(0, 0, 200, 40);
    // a spans x 0..30 and b spans x 40..70, so the clicks at (45,5) land on b.
    auto* a = Add<TSpeedButton>(panel);
    auto* b = Add<TSpeedButton>(panel);
    a->SetBounds(0, 0, 30, 30);
    b->SetBounds(40, 0, 30, 30);
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    a->SetDown(true);
    // The panel needs a window of its own to receive the mouse messages sent below.
    panel->HandleNeeded();
    // The parent routes the mouse to its windowless children.
    SendMessageW(panel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(45, 5));
    SendMessageW(panel->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(45, 5));
    // Pressing b in group 1 puts b down and raises a, which was down before.
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    EXPECT_EQ(clicks, 1);
    // Down stays down without AllowAllUp.
    SendMessageW(panel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(45, 5));
    SendMessageW(panel->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(45, 5));
    // Without AllowAllUp, clicking the down button of a group leaves it down.
    EXPECT_TRUE(b->Down());
    b->SetAllowAllUp(true);
    SendMessageW(panel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(45, 5));
    SendMessageW(panel->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(45, 5));
    // With AllowAllUp the same click raises it, leaving the group all up.
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(ReadEnumProp(b, L"Flat"), L"False");
}

TEST_F(ButtonControls, GlyphPlacementCentresOrKeepsTheMargin)
{
    // Margin -1 centres glyph and text together. 16 + 4 spacing + 30 = 50, so the glyph starts at
    // (80 - 50) / 2 = 15, the text at 15 + 16 + 4 = 35, and the glyph's top is (24 - 16) / 2 = 4.
    const TGlyphPlacement centred = PlaceGlyph({0, 0, 80, 24}, {16, 16}, {30, 12}, blGlyphLeft, -1, 4);
    EXPECT_EQ(centred.Glyph.x, 15);  // (80 - 50) / 2
    EXPECT_EQ(centred.Text.left, 35);
    EXPECT_EQ(centred.Glyph.y, 4);
    // With the glyph at the bottom and margin 5, the glyph's top is 60 - 5 - 16 = 39. The 12-high
    // text ends 2 above it, so it starts at 39 - 2 - 12 = 25.
    const TGlyphPlacement below = PlaceGlyph({0, 0, 60, 60}, {16, 16}, {30, 12}, blGlyphBottom, 5, 2);
    EXPECT_EQ(below.Glyph.y, 39);
    EXPECT_EQ(below.Text.top, 25);
}

TEST_F(ButtonControls, StatusPanelsSendAlignmentBevelAndOwnerDrawing)
{
    auto* bar = Add<TStatusBar>();
    const HWND w = bar->Handle();
    TStatusPanel* left = bar->Panels().Add();
    TStatusPanel* centre = bar->Panels().Add();
    TStatusPanel* drawn = bar->Panels().Add();
    left->SetText(L"捕捉");
    left->SetBevel(pbRaised);
    centre->SetText(L"播放");
    centre->SetAlignment(taCenter);
    centre->SetBevel(pbNone);
    int drawnPanels = 0;
    bar->OnDrawPanel = [&](TCustomStatusBar*, TStatusPanel* panel, const RECT&) {
        if (panel == drawn)
            ++drawnPanels;
    };
    drawn->SetStyle(psOwnerDraw);
    wchar_t text[64] = {};
    // SB_GETTEXTW returns the text's drawing flags in its high word.
    const LRESULT first = SendMessageW(w, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(std::wstring(text), L"捕捉");
    // A raised bevel is sent as SBT_POPOUT.
    EXPECT_EQ(HIWORD(first) & SBT_POPOUT, SBT_POPOUT);
    const LRESULT second = SendMessageW(w, SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(text));
    // Centring is sent as one leading tab before the text.
    EXPECT_EQ(std::wstring(text), L"\t播放");
    // No bevel is sent as SBT_NOBORDERS.
    EXPECT_EQ(HIWORD(second) & SBT_NOBORDERS, SBT_NOBORDERS);
    // Right to left: the left alignment becomes right.
    left->SetBiDiMode(bdRightToLeft);
    SendMessageW(w, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
    // Right to left turns left alignment into right alignment, sent as two leading tabs.
    EXPECT_EQ(std::wstring(text), L"\t\t捕捉");
    Form->Show();
    // RDW_UPDATENOW paints at once, so OnDrawPanel has run by the next line.
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GE(drawnPanels, 1) << "the owner-drawn panel is drawn by OnDrawPanel";
    Form->Hide();
}

}  // namespace
