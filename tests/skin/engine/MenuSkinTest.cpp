// Popup menus drawn by the skin: items measured and drawn per state from the MenuItem
// picture, separators, owner-draw conversion that keeps the items' texts, the form's menus
// switched to the skin's handlers and back, popup windows framed from MenuBackground and
// driven by the keyboard, the window menu, and the clean-up of popup objects (skinning on
// and off, no GDI growth over many opens).
#include "skin/engine/SkinManager.h"
#include "skin/engine/SkinMessages.h"
#include "skin/engine/frames/FormSkin.h"
#include "skin/engine/menus/MenuBarSkin.h"
#include "skin/engine/menus/MenuItemPaint.h"
#include "skin/engine/menus/OwnerDrawMenus.h"
#include "skin/engine/menus/PopupMenuSkin.h"

#include "CraftedSkin.h"
#include "GdiCount.h"
#include "UserInput.h"
#include "MenuScript.h"
#include "MessagePump.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/ImageList.h"
#include "framework/Menus.h"

#include <gtest/gtest.h>
#include <winternl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Tests the skin engine's menus against a skin built in memory whose MenuItem and MenuBackground
// pictures use distinct colours, so a single pixel tells which frame, edge or colour was drawn.
// The fixture builds that skin from a TMenuLook, which derived fixtures change for a wider left
// margin or a menu-bar picture, and turns the skin manager on. On tear-down it frees the forms and
// skins and checks that the engine's GDI objects and failed deletes are back at their starting
// counts. Painter tests draw items straight onto bitmaps. The other tests show a skinned form,
// open a menu, drive it step by step with TMenuScript, and sample window pixels or count clicks.
constexpr COLORREF kBackground = RGB(10, 180, 10);  // inside of MenuBackground
constexpr COLORREF kBorder = RGB(90, 90, 20);       // its 3-pixel edge
constexpr COLORREF kSelected = RGB(0, 0, 200);      // MenuItem frame 4
constexpr COLORREF kLine = RGB(200, 0, 0);          // the line in MenuItem frame 2
constexpr COLORREF kMenuText = RGB(1, 2, 3), kHilightText = RGB(4, 5, 6), kShadow = RGB(7, 8, 9);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// Each of the five frames in menuitem.bmp is 20 by 12 pixels, so the strip built below is 100 by
// 12.
constexpr int kFrameWidth = 20, kFrameHeight = 12;

// The MenuItem strip: 1 normal (magenta: the background shows), 2 separator (magenta with a
// line in rows 8 and 9), 3 grey, 4 selected (solid), 5 grey.
COLORREF ItemStrip(int x, int y)
{
    // Integer division picks the zero-based frame: x = 25 gives case 1, the separator frame. Cases
    // 2 and 4 (frames 3 and 5) fall to the grey default.
    switch (x / kFrameWidth) {
    case 0: return kMagenta;
    // Only rows 8 and 9 of the separator frame are opaque. The rest is magenta, which Trans=1
    // makes transparent, so the popup background shows through it.
    case 1: return y == 8 || y == 9 ? kLine : kMagenta;
    case 3: return kSelected;
    default: return RGB(128, 128, 128);
    }
}

COLORREF MenuBackgroundPicture(int x, int y)
{
    // The 40-by-40 picture has a 3-pixel border, matching the 3-pixel margins written for
    // [MenuBackground]: (2, 20) is border and (3, 20) is inside. Tests sample 1 or 2 pixels in
    // from a popup's edge to land on kBorder.
    return x < 3 || y < 3 || x >= 37 || y >= 37 ? kBorder : kBackground;
}

// The members are an aggregate filled in order, so the brace lists in the derived fixtures, such
// as {20, false}, set LeftMargin first, then ShadowIsText, then BarPicture.
struct TMenuLook {
    int LeftMargin = 4;
    bool ShadowIsText = false;  // ButtonShadow the same colour as MenuText
    bool BarPicture = false;    // a menuBar picture with caps of 5 (left) and 13 (right)
};

// These are the same values written into TileLeftMenu and TileRightMenu. The right-to-left bar
// test expects the first entry to start this far, scaled, from the bar's end.
constexpr int kBarLeftCap = 5, kBarRightCap = 13;

// Appends this look's ini text and pictures to the plan. Every call adds menuitem.bmp and
// menubg.bmp, and only BarPicture adds a menuBar picture.
void AddMenuSections(crafted::TSkinPlan& plan, const TMenuLook& look)
{
    if (look.BarPicture) {
        // The menu-bar keys go into the personality section, not ExtraIni. The bar picture is a
        // 60-by-40 solid block tiled between the two caps.
        plan.PersonalityKeys += "menuBar=menubar.bmp\nTileMenu=1\nTileLeftMenu=" + std::to_string(kBarLeftCap) +
                         "\nTileRightMenu=" + std::to_string(kBarRightCap) + "\n";
        plan.ExtraPictures.push_back({"menubar.bmp", crafted::Bmp(60, 40, crafted::Solid(RGB(30, 30, 160)))});
    }
    // The MenuItem margins are LeftMargin, 2, 4 and 2, and Trans=1 turns magenta transparent.
    // Menu=250 250 250 is what an item lies on when no popup background is given. MenuText and
    // HilightText are kMenuText and kHilightText as decimal triples.
    plan.ExtraIni += "[MenuItem]\nImage=menuitem.bmp\nLeftWidth=" + std::to_string(look.LeftMargin) +
                     "\nTopHeight=2\nRightWidth=4\nBottomHeight=2\nTrans=1\n"
                     "[MenuBackground]\nImage=menubg.bmp\nLeftWidth=3\nTopHeight=3\nRightWidth=3\nBottomHeight=3\n"
                     "[Colours]\nMenu=250 250 250\nMenuText=1 2 3\nHilightText=4 5 6\nButtonShadow=" +
                     std::string(look.ShadowIsText ? "1 2 3" : "7 8 9") + "\n";
    plan.ExtraPictures.push_back({"menuitem.bmp", crafted::Bmp(5 * kFrameWidth, kFrameHeight, ItemStrip)});
    plan.ExtraPictures.push_back({"menubg.bmp", crafted::Bmp(40, 40, MenuBackgroundPicture)});
}

COLORREF PixelOf(TBitmap& bitmap, int x, int y)
{
    // Reads through the bitmap canvas's DC, so the result compares directly with the RGB constants
    // above.
    return GetPixel(bitmap.Canvas()->Handle(), x, y);
}

// Scans the half-open rectangle row by row, excluding right and bottom, and stops at the first
// match. An empty rectangle yields false.
bool HasPixel(TBitmap& bitmap, const RECT& area, COLORREF color)
{
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (PixelOf(bitmap, x, y) == color)
                return true;
    return false;
}

COLORREF WindowPixel(HWND window, POINT at)
{
    // GetWindowDC puts the origin at the window's top-left corner, non-client area included. That
    // is why the popup's border can be sampled, and why ItemRect gives window-relative
    // coordinates.
    const HDC dc = GetWindowDC(window);
    const COLORREF color = GetPixel(dc, at.x, at.y);
    ReleaseDC(window, dc);
    return color;
}

class MenuSkin : public testing::Test {
protected:
    void SetUp() override
    {
        // The baseline is taken after the manager registers but before any skin loads. Everything
        // the skins, forms and popups create must therefore be given back by TearDown.
        Application->Initialize();
        RegisterSkinManager();
        Baseline = EngineGdiObjects();
        FailedDeletes = FailedGdiDeletes();
        Skin = LoadSkin(Look());
        // A fatal assertion in SetUp skips the test body, so the tests may use Skin and Manager
        // without checking them.
        ASSERT_NE(Skin, nullptr);
        Manager = static_cast<TSkinManager*>(SkinManager());
        ASSERT_NE(Manager, nullptr);
        // Skinning is on before any form is shown, so ShowSkinned's activation skins the form.
        Manager->SetEnabled(true);
    }
    void TearDown() override
    {
        // Forms go first and the queue is pumped, so their destruction is handled while the
        // manager still exists. Skins are freed only after the manager is destroyed, and the GDI
        // counts are compared last.
        for (TForm* form : Forms)
            form->Free();
        Pump();
        DestroySkinManager();
        for (TSkinData* skin : Skins)
            skin->Free();
        SetSkinManagerFactory(nullptr);
        EXPECT_EQ(EngineGdiObjects(), Baseline) << "the engine's GDI objects are all given back";
        EXPECT_EQ(FailedGdiDeletes(), FailedDeletes) << "every DeleteObject succeeded";
    }
    // Read once in SetUp to build Skin. Derived fixtures override it to get a different skin for
    // every test they run.
    virtual TMenuLook Look() const { return {}; }

    TSkinData* LoadSkin(const TMenuLook& look)
    {
        // The skin joins Skins before loading, so TearDown frees it even when loading fails and
        // nullptr is returned.
        auto* skin = new TSkinData(nullptr);
        Skins.push_back(skin);
        crafted::TSkinPlan plan;
        AddMenuSections(plan, look);
        return skin->LoadSkinFromBytes(crafted::Pack(plan)) ? skin : nullptr;
    }
    TForm* NewForm()
    {
        TForm* form = TCustomForm::Create<TForm>(nullptr);
        // Forms have no owner and are recorded so that TearDown frees them, together with every
        // menu and item they own.
        form->SetBounds(80, 80, 320, 240);
        Forms.push_back(form);
        return form;
    }
    // Shows the form; its activation skins it.
    TFormSkin* ShowSkinned(TForm& form)
    {
        form.Show();
        SetForegroundWindow(form.Handle());
        // Waits until the manager has a form skin for the window in state lsReady. The extra Pump
        // lets pending painting run, and a form never skinned yields nullptr, which callers assert
        // against.
        EXPECT_TRUE(PumpUntil([&] {
            TFormSkin* skinned = Manager->FindForm(form.Handle());
            return skinned && skinned->State() == lsReady;
        })) << "the form was not skinned";
        Pump();
        return Manager->FindForm(form.Handle());
    }
    // The skinned popup window showing menu, once it has painted.
    TPopupMenuSkin* PaintedPopup(HMENU menu) const
    {
        // All three conditions must hold: the same menu handle, a Background() (set once painted),
        // and a visible window. Script steps treat nullptr as "not yet" and return false.
        for (const auto& popup : Manager->PopupMenus())
            if (popup->MenuHandle() == menu && popup->Background() && IsWindowVisible(popup->Handle()))
                return popup.get();
        return nullptr;
    }
    // An item's rectangle in its popup window's coordinates.
    static RECT ItemRect(HMENU menu, int position, HWND popup)
    {
        RECT item{}, window{};
        // With no window given, GetMenuItemRect reports screen coordinates, and subtracting the
        // popup's origin makes them match WindowPixel and WM_PRINT bitmaps. The results are not
        // checked, so a failed call leaves an empty rectangle.
        GetMenuItemRect(nullptr, menu, static_cast<UINT>(position), &item);
        GetWindowRect(popup, &window);
        OffsetRect(&item, -window.left, -window.top);
        return item;
    }
    // A point near the right end of an item: only the item's frame is drawn there.
    static POINT FramePoint(const RECT& item) { return {item.right - 3, (item.top + item.bottom) / 2}; }

    TSkinData* Skin = nullptr;
    TSkinManager* Manager = nullptr;
    std::vector<TSkinData*> Skins;
    std::vector<TForm*> Forms;
    // The engine's GDI object count and failed-delete count seen in SetUp, compared again in
    // TearDown.
    long Baseline = 0;
    long FailedDeletes = 0;
};

class MenuSkinWideMargin : public MenuSkin {
protected:
    // LeftMargin 20: items must grow by that margin, and the glyph box moves right to x = 21.
    TMenuLook Look() const override { return {20, false}; }
};

class MenuSkinBarPicture : public MenuSkin {
protected:
    // Adds the menu-bar picture with caps of 5 and 13, so bar entries are laid out from those
    // caps.
    TMenuLook Look() const override { return {4, false, true}; }
};

std::unique_ptr<TMenuItem> Item(const std::wstring& caption, bool enabled = true, bool checked = false)
{
    // The item belongs to no menu, so anything it would take from a popup, such as bidi mode or
    // images, keeps its default. The unique_ptr frees it.
    auto item = std::make_unique<TMenuItem>(nullptr);
    item->SetCaption(caption);
    item->SetEnabled(enabled);
    item->SetChecked(checked);
    return item;
}

// An item of the form under parent, counting its clicks when asked.
TMenuItem* AddItem(TForm& form, TMenuItem* parent, const wchar_t* caption, int* clicks)
{
    // The form owns the item, so it is freed with the form. The click handler keeps the counter's
    // address and is set only when a counter is passed.
    auto* item = new TMenuItem(&form);
    item->SetCaption(caption);
    if (clicks)
        item->OnClick = [clicks](TObject*) { ++*clicks; };
    parent->Add(item);
    return item;
}

std::unique_ptr<TBitmap> Surface(int width, int height)
{
    auto bitmap = std::make_unique<TBitmap>(width, height);
    // Text on the surface is drawn in MenuFont, the font menus measure with, so captions fall
    // inside the rectangles the tests expect.
    bitmap->Canvas()->Font().Assign(MenuFont());
    return bitmap;
}

// Whether an item drawn on the whole of `surface` shows frame `frame` of the element's
// five-frame picture, scaled by its margins: the corners copied as they are and each row of
// the left and right edges taken from the same column of the frame's edge; where the frame
// is magenta, the background colour shows. `mismatch` names the first pixel that differs.
bool ShowsItemFrame(TBitmap& surface, const TDataSkinObject& element, int frame, COLORREF background,
                    std::string& mismatch)
{
    // The const_cast only lets PixelOf read the picture; nothing is written to it.
    TBitmap& picture = const_cast<TBitmap&>(element.Image);
    // The picture holds five frames side by side, so one frame is a fifth of its width and its
    // full height.
    const int fw = picture.Width() / 5, fh = picture.Height();
    const int w = surface.Width(), h = surface.Height();
    const TSkinMargins& m = element.Margins;
    const auto want = [&](int x, int y) {
        const COLORREF c = PixelOf(picture, fw * (frame - 1) + x, y);
        return c == kMagenta ? background : c;
    };
    const auto differs = [&](int x, int y, const char* what) {
        mismatch = std::string(what) + " pixel " + std::to_string(x) + "," + std::to_string(y);
        return false;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Only pixels in the left or right margin are compared; the middle, where caption and
            // glyph go, is skipped.
            const bool left = x < m.Left, right = x >= w - m.Right, top = y < m.Top, bottom = y >= h - m.Bottom;
            if (!left && !right)
                continue;
            // Left-margin columns map one to one. Right-margin columns map from the frame's right
            // end: with w = 150 and fw = 20, x = 148 reads frame column 18.
            const int sx = left ? x : fw - (w - x);
            // Corner pixels are compared exactly, top rows from the frame's top and bottom rows
            // counted up from the frame's bottom.
            if (top || bottom) {
                if (PixelOf(surface, x, y) != want(sx, top ? y : fh - (h - y)))
                    return differs(x, y, "corner");
                continue;
            }
            // Between the corners the edge may be stretched or tiled. A surface pixel passes if it
            // equals any middle-row pixel of the same frame column.
            bool fromTheEdge = false;
            for (int sy = m.Top; sy < fh - m.Bottom && !fromTheEdge; ++sy)
                fromTheEdge = PixelOf(surface, x, y) == want(sx, sy);
            if (!fromTheEdge)
                return differs(x, y, "edge");
        }
    // Every margin pixel matched; mismatch is left untouched.
    return true;
}

std::unique_ptr<TBitmap> BackgroundPicture()
{
    // A solid kBackground surface playing the popup background. Every painter test passes it with
    // origin (0, 0), so transparent item pixels must come out kBackground.
    auto picture = std::make_unique<TBitmap>(200, 80);
    picture->Canvas()->Brush().SetColor(static_cast<TColor>(kBackground));
    picture->Canvas()->FillRect({0, 0, 200, 80});
    return picture;
}

}  // namespace

TEST_F(MenuSkin, ARightToLeftMenuDrawsItsItemsMirrored)
{
    // Glyph box 16 wide, 1 + the left margin (4) in from the item's edge; the caption
    // 3 pixels beside it; the shortcut 11 pixels in from the other edge.
    struct TCase {
        const char* Name;
        TBiDiMode Mode;
        RECT Mark, Caption, Shortcut;  // where the check mark, caption and shortcut show
        RECT NoCaption;                // where the caption does not
    };
    const TCase cases[] = {
        {"left to right", bdLeftToRight, {5, 0, 21, 20}, {24, 0, 60, 20}, {160, 0, 189, 20}, {110, 0, 150, 20}},
        {"right to left", bdRightToLeft, {179, 0, 195, 20}, {130, 0, 176, 20}, {11, 0, 40, 20}, {50, 0, 90, 20}},
    };
    const auto background = BackgroundPicture();
    const TMenuItemPainter painter(*Skin);
    for (const TCase& c : cases) {
        // A new popup per case gives the item its bidi mode through its parent menu. Freeing the
        // popup frees the item it owns.
        auto* popup = new TPopupMenu(nullptr);
        popup->SetBiDiMode(c.Mode);
        auto* item = new TMenuItem(popup);
        item->SetCaption(L"播放");
        item->SetShortCutText(L"F5");
        item->SetChecked(true);
        popup->Items()->Add(item);
        const auto surface = Surface(200, 20);
        painter.DrawMenuItem(*item, *surface->Canvas(), {0, 0, 200, 20}, false, {background.get(), {0, 0}});
        // The check mark is drawn in the platform's button-text colour, not a skin colour.
        const COLORREF mark = ColorToRGB(clBtnText);
        EXPECT_TRUE(HasPixel(*surface, c.Mark, mark)) << c.Name << ": the check mark";
        EXPECT_TRUE(HasPixel(*surface, c.Caption, kMenuText)) << c.Name << ": the caption";
        EXPECT_TRUE(HasPixel(*surface, c.Shortcut, kMenuText)) << c.Name << ": the shortcut";
        // A middle strip free of text shows that caption and shortcut sit at opposite ends and are
        // not drawn across the whole item.
        EXPECT_FALSE(HasPixel(*surface, c.NoCaption, kMenuText)) << c.Name << ": nothing between them";
        popup->Free();
    }
}

TEST_F(MenuSkin, ItemsAreDrawnWithTheFrameAndTextColourOfTheirState)
{
    // A second skin whose ButtonShadow equals MenuText. LoadSkin records it, so TearDown frees it.
    TSkinData* shadowIsText = LoadSkin({4, true});
    ASSERT_NE(shadowIsText, nullptr);
    struct TCase {
        const char* Name;
        TSkinData* Skin;
        bool Selected, Enabled;
        COLORREF Frame, Text;
    };
    // Disabled items use ButtonShadow whether or not they are selected, while the frame still
    // follows selection. When ButtonShadow equals MenuText, disabled text falls back to the
    // platform's button-shadow colour.
    const TCase cases[] = {
        {"normal", Skin, false, true, kBackground, kMenuText},
        {"selected", Skin, true, true, kSelected, kHilightText},
        {"disabled", Skin, false, false, kBackground, kShadow},
        {"disabled, selected", Skin, true, false, kSelected, kShadow},
        {"disabled, shadow colour = text colour", shadowIsText, false, false, kBackground,
         static_cast<COLORREF>(ColorToRGB(clBtnShadow))},
    };
    const auto background = BackgroundPicture();
    for (const TCase& c : cases) {
        const auto item = Item(L"播放文件", c.Enabled);
        const auto surface = Surface(120, 20);
        const TMenuItemPainter painter(*c.Skin);
        painter.DrawMenuItem(*item, *surface->Canvas(), {0, 0, 120, 20}, c.Selected, {background.get(), {0, 0}});
        // (117, 10) is FramePoint of this 120-by-20 item. Frame 1 is magenta there, so kBackground
        // shows; frame 4 is solid kSelected.
        EXPECT_EQ(PixelOf(*surface, 117, 10), c.Frame) << c.Name << ": the frame of the state";
        // TextColor must agree with the colour actually drawn, checked on the next line.
        EXPECT_EQ(ColorToRGB(painter.TextColor(*item, c.Selected)), c.Text) << c.Name;
        EXPECT_TRUE(HasPixel(*surface, {20, 0, 110, 20}, c.Text)) << c.Name << ": the caption in its colour";
    }
}

TEST_F(MenuSkin, SeparatorsShowTheSeparatorFramesLineOverTheBackground)
{
    const auto background = BackgroundPicture();
    const TMenuItemPainter painter(*Skin);
    const auto line = Item(L"-");
    // A short separator shows the frame's bottom rows (8..11 of 12 at height 4... here 8
    // rows: frame rows 4..11, so the line at rows 4 and 5); a tall one the frame stretched.
    struct TCase {
        int Height;
        std::vector<int> LineRows, BackgroundRows;
    };
    // At height 8 the frame's last 8 rows (4..11) are drawn, so frame rows 8 and 9 land on rows 4
    // and 5. At 24 the 12 rows are doubled, so rows 8 and 9 become rows 16 to 19.
    const TCase cases[] = {{8, {4, 5}, {0, 3, 6, 7}}, {24, {16, 17, 18, 19}, {0, 10, 15, 20, 23}}};
    for (const TCase& c : cases) {
        const auto surface = Surface(100, c.Height);
        painter.DrawMenuItem(*line, *surface->Canvas(), {0, 0, 100, c.Height}, false, {background.get(), {0, 0}});
        // The line is checked at x = 1 and 98, inside the margins, as well as mid-width, so it
        // must span the whole item.
        for (int row : c.LineRows)
            for (int x : {1, 50, 98})
                EXPECT_EQ(PixelOf(*surface, x, row), kLine) << "height " << c.Height << " row " << row << " x " << x;
        for (int row : c.BackgroundRows)
            EXPECT_EQ(PixelOf(*surface, 50, row), kBackground) << "height " << c.Height << " row " << row;
    }
}

TEST_F(MenuSkin, WithoutAPopupBackgroundAnItemLiesOnTheMenuColour)
{
    const auto item = Item(L"拍照");
    const auto surface = Surface(100, 20);
    // An empty TItemBackground means no popup background, so the magenta frame pixels take the
    // skin's Menu colour, 250, 250, 250.
    TMenuItemPainter(*Skin).DrawMenuItem(*item, *surface->Canvas(), {0, 0, 100, 20}, false, {});
    EXPECT_EQ(PixelOf(*surface, 97, 10), RGB(250, 250, 250));
}

TEST_F(MenuSkinWideMargin, ItemsAreWiderByTheLeftMarginAndTheirGlyphStartsAfterIt)
{
    TFormMenus menus(*Manager, nullptr);
    menus.SetSkin(Skin);
    auto* popup = new TPopupMenu(nullptr);
    auto* item = new TMenuItem(popup);
    item->SetCaption(L"全屏");
    item->SetChecked(true);
    popup->Items()->Add(item);
    struct TCase {
        const char* Name;
        bool Images;
        // Both measure methods share the signature, so one table drives popup items and drop-down
        // items alike through a pointer to member.
        void (TFormMenus::*Measure)(TObject*, TCanvas*, int&, int&);
        int Added;
    };
    // Each case expects the width to grow by the left margin, 20, plus a further amount that
    // depends on the kind of item and on whether the popup has images. The height stays unchanged.
    const TCase cases[] = {
        {"popup item", false, &TFormMenus::MeasurePopupItem, 20 + 35},
        {"popup item with images", true, &TFormMenus::MeasurePopupItem, 20 + 12},
        {"drop-down item", false, &TFormMenus::MeasureMenuItem, 20 + 35},
        {"drop-down item with images", true, &TFormMenus::MeasureMenuItem, 20 + 10},
    };
    auto* images = new TImageList(nullptr);
    for (const TCase& c : cases) {
        // The images are set on the popup, and the item is measured under its parent popup's
        // setting.
        popup->SetImages(c.Images ? images : nullptr);
        int width = 100, height = 20;
        (menus.*c.Measure)(item, nullptr, width, height);
        EXPECT_EQ(width, 100 + c.Added) << c.Name;
        EXPECT_EQ(height, 20) << c.Name;
    }
    // Cleared before drawing, so the glyph box holds a check mark rather than an image.
    popup->SetImages(nullptr);
    // The check mark (the platform's button-text colour) lies in the glyph box from x = 21.
    const auto surface = Surface(140, 20);
    const auto background = BackgroundPicture();
    TMenuItemPainter(*Skin).DrawMenuItem(*item, *surface->Canvas(), {0, 0, 140, 20}, false,
                                         {background.get(), {0, 0}});
    const COLORREF mark = ColorToRGB(clBtnText);
    // The glyph box starts at 1 + 20 = 21 and is 16 wide, so the mark lies in 21..37 and nowhere
    // left of it.
    EXPECT_TRUE(HasPixel(*surface, {21, 0, 37, 20}, mark));
    EXPECT_FALSE(HasPixel(*surface, {0, 0, 21, 20}, mark));
    images->Free();
    popup->Free();
}

TEST_F(MenuSkin, OwnerDrawnItemsKeepTheirTextsAtEveryLevel)
{
    const HMENU root = CreatePopupMenu();
    const HMENU more = CreatePopupMenu();
    // A tab separates caption from shortcut; MakeRawItem splits the text there into Caption
    // "&Open" and ShortCutText "Ctrl+O".
    AppendMenuW(root, MF_STRING, 5001, L"&Open\tCtrl+O");
    AppendMenuW(root, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(root, MF_STRING | MF_GRAYED | MF_CHECKED, 5003, L"已停用");
    AppendMenuW(root, MF_POPUP, reinterpret_cast<UINT_PTR>(more), L"&More");
    AppendMenuW(more, MF_STRING, 5002, L"近期文件");
    // Converting only the root must reach the sub-menu too; the loop below checks every item of
    // both menus.
    MakeOwnerDraw(root);
    const auto text = [](HMENU menu, UINT id) {
        wchar_t buffer[64]{};
        // Looked up by command after conversion: owner-draw items must still give back their
        // original strings.
        GetMenuStringW(menu, id, buffer, 64, MF_BYCOMMAND);
        return std::wstring(buffer);
    };
    EXPECT_EQ(text(root, 5001), L"&Open\tCtrl+O");
    EXPECT_EQ(text(more, 5002), L"近期文件");
    for (HMENU menu : {root, more})
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            EXPECT_TRUE(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_OWNERDRAW);
    // The temporary items drawn for native ones carry their text, key, state.
    const auto open = MakeRawItem(root, 5001);
    EXPECT_EQ(open->Caption(), L"&Open");
    EXPECT_EQ(open->ShortCutText(), L"Ctrl+O");
    const auto stopped = MakeRawItem(root, 5003);
    EXPECT_EQ(stopped->Caption(), L"已停用");
    EXPECT_FALSE(stopped->Enabled());
    EXPECT_TRUE(stopped->Checked());
    // The separator was appended with id 0, so asking for command 0 finds it, and its raw item is
    // a line.
    EXPECT_TRUE(MakeRawItem(root, 0)->IsLine());
    // DestroyMenu also destroys the attached sub-menu, so more is not destroyed separately.
    DestroyMenu(root);

    // A framework menu switched to owner-drawing keeps its captions in the native menu.
    auto* popup = new TPopupMenu(nullptr);
    auto* item = new TMenuItem(popup);
    item->SetCaption(L"录制电影");
    popup->Items()->Add(item);
    // Switched after the item is added; the native text is read back through the item's Command
    // id.
    popup->SetOwnerDraw(true);
    EXPECT_EQ(text(popup->Handle(), item->Command()), L"录制电影");
    popup->Free();
}

TEST_F(MenuSkin, AFormsMenusGetTheSkinsHandlersAndLoseThemAgain)
{
    TForm* form = NewForm();
    auto* popup = new TPopupMenu(form);
    auto* parent = new TMenuItem(form);
    parent->SetCaption(L"&More");
    auto* child = new TMenuItem(form);
    child->SetCaption(L"近期文件");
    parent->Add(child);
    popup->Items()->Add(parent);
    auto* excluded = new TPopupMenu(form);  // Tag 199: 199 mod 100 is the skin's DisableTag
    excluded->SetTag(199);
    auto* excludedItem = new TMenuItem(form);
    excluded->Items()->Add(excludedItem);
    auto* main = new TMainMenu(form);
    auto* file = new TMenuItem(form);
    auto* open = new TMenuItem(form);
    auto* own = new TMenuItem(form);
    own->OnDrawItem = [](TObject*, TCanvas*, RECT, bool) {};
    file->Add(open);
    file->Add(own);
    main->Items()->Add(file);

    // Held in a unique_ptr so it can be destroyed below while its handlers are still set.
    auto menus = std::make_unique<TFormMenus>(*Manager, nullptr);
    menus->SetSkin(Skin);
    menus->SetPopupMenusOwnerDraw(form, true);
    menus->SetMainMenusOwnerDraw(form, true);
    EXPECT_TRUE(popup->OwnerDraw());
    // OwnsHandlers reports the handlers this TFormMenus installed, so an item with its own drawing
    // handler can be told apart.
    EXPECT_TRUE(menus->OwnsHandlers(*parent) && menus->OwnsHandlers(*child));
    EXPECT_FALSE(excluded->OwnerDraw());
    EXPECT_FALSE(excludedItem->OnDrawItem.Assigned());
    EXPECT_TRUE(main->OwnerDraw());
    EXPECT_FALSE(file->OnDrawItem.Assigned()) << "the menu bar draws the top level";
    EXPECT_TRUE(menus->OwnsHandlers(*open));
    EXPECT_TRUE(own->OnDrawItem.Assigned() && !menus->OwnsHandlers(*own)) << "an item's own drawing is kept";

    menus->SetPopupMenusOwnerDraw(form, false);
    menus->SetMainMenusOwnerDraw(form, false);
    EXPECT_FALSE(popup->OwnerDraw() || main->OwnerDraw());
    for (TMenuItem* item : {parent, child, open, own})
        EXPECT_FALSE(item->OnDrawItem.Assigned() || item->OnMeasureItem.Assigned());

    // Freed while its handlers are set: none is left pointing at it.
    menus->SetPopupMenusOwnerDraw(form, true);
    menus.reset();
    EXPECT_FALSE(parent->OnDrawItem.Assigned() || child->OnMeasureItem.Assigned());
}

TEST_F(MenuSkin, ContextMenuIsFramedFromTheSkinAndFollowsTheKeyboard)
{
    TForm* form = NewForm();
    auto* popup = new TPopupMenu(form);
    int alpha = 0, beta = 0, inner = 0;
    // Items go on the form, so they are freed with it; only items given a counter get a click
    // handler.
    const auto add = [&](TMenuItem* parent, const wchar_t* caption, int* clicks) {
        return AddItem(*form, parent, caption, clicks);
    };
    add(popup->Items(), L"&Alpha", &alpha);
    add(popup->Items(), L"-", nullptr);
    add(popup->Items(), L"&Beta 拍照", &beta)->SetChecked(true);
    TMenuItem* sub = add(popup->Items(), L"&Sub", nullptr);
    add(sub, L"&Inner", &inner);
    ASSERT_NE(ShowSkinned(*form), nullptr);
    // ShowSkinned must have switched the form's popup menus to owner drawing.
    ASSERT_TRUE(popup->OwnerDraw());

    // Down to Alpha, down past the line to Beta, down to Sub, right into it, Enter.
    TPopupMenuSkin* shown = nullptr;
    const auto key = [&](HWND window, WPARAM vk) { PostMessageW(window, WM_KEYDOWN, vk, 0); };
    // Samples the frame point of the item at position in the shown popup, through the window DC.
    const auto itemPixel = [&](int position) {
        return WindowPixel(shown->Handle(), FramePoint(ItemRect(popup->Handle(), position, shown->Handle())));
    };
    {
        // Each step runs while the popup's modal loop is going. A step that returns false, here
        // because the popup has not painted yet, is tried again, and Popup returns only once the
        // menu has closed.
        TMenuScript script({
            [&] {
                shown = PaintedPopup(popup->Handle());
                if (!shown)
                    return false;
                RECT window{};
                GetWindowRect(shown->Handle(), &window);
                const int width = window.right - window.left, height = window.bottom - window.top;
                // Points 1 or 2 pixels in from the top-left, right and bottom edges all fall in
                // the 3-pixel MenuBackground border.
                for (POINT edge : {POINT{1, 1}, POINT{width - 2, height / 2}, POINT{width / 2, height - 2}})
                    EXPECT_EQ(WindowPixel(shown->Handle(), edge), kBorder) << edge.x << "," << edge.y;
                EXPECT_EQ(itemPixel(0), kBackground) << "a normal item shows the background";
                key(shown->Handle(), VK_DOWN);
                return true;
            },
            [&] {
                EXPECT_EQ(itemPixel(0), kSelected) << "the selected item's frame";
                key(shown->Handle(), VK_DOWN);
                return true;
            },
            [&] {
                EXPECT_EQ(itemPixel(0), kBackground) << "left again";
                EXPECT_EQ(itemPixel(2), kSelected) << "the line is passed over";
                key(shown->Handle(), VK_DOWN);
                // Down moves to Sub and Right opens its sub-menu. The next step waits for that
                // sub-menu's own popup object, and Enter there runs Inner.
                key(shown->Handle(), VK_RIGHT);
                return true;
            },
            [&] {
                TPopupMenuSkin* opened = PaintedPopup(sub->Handle());
                if (!opened)
                    return false;
                EXPECT_NE(opened, shown) << "the sub-menu has a popup object of its own";
                key(opened->Handle(), VK_RETURN);
                return true;
            },
        });
        popup->Popup(200, 200);
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(inner, 1);
    // The accelerator letter runs its item; Escape runs nothing.
    for (const WPARAM press : {WPARAM('b'), WPARAM(VK_ESCAPE)}) {
        TMenuScript script({[&] {
            shown = PaintedPopup(popup->Handle());
            if (!shown)
                return false;
            // The letter goes as WM_CHAR so it works as an accelerator: 'b' matches &Beta. Escape
            // goes as WM_KEYDOWN.
            PostMessageW(shown->Handle(), press == VK_ESCAPE ? WM_KEYDOWN : WM_CHAR, press, 0);
            return true;
        }});
        popup->Popup(200, 200);
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(alpha, 0);
    EXPECT_EQ(beta, 1);
    // Once every menu has closed, the manager drops all of its popup objects; MenuKind still holds
    // the kind of the last menu.
    EXPECT_TRUE(PumpUntil([&] { return Manager->PopupMenus().empty(); }));
    EXPECT_EQ(Manager->MenuKind, mkContext);
}

TEST_F(MenuSkin, AltSpaceOpensTheSkinnedWindowMenuWhoseItemsActOnTheWindow)
{
    TForm* form = NewForm();
    form->SetBorderIcons({biSystemMenu, biMinimize, biMaximize});
    TFormSkin* skinned = ShowSkinned(*form);
    ASSERT_NE(skinned, nullptr);
    // The form skin holds its own popup for the window menu, and the script below drives that
    // popup.
    ASSERT_NE(skinned->SystemPopup(), nullptr);
    TMenuScript script({[&] {
        const HMENU menu = skinned->SystemPopup()->Handle();
        TPopupMenuSkin* shown = PaintedPopup(menu);
        if (!shown)
            return false;
        EXPECT_EQ(Manager->MenuKind, mkWindowMenu);
        EXPECT_EQ(GetMenuItemCount(menu), 5);
        // Position 0 is Restore, greyed because the window is neither minimised nor maximised.
        EXPECT_TRUE(GetMenuState(menu, 0, MF_BYPOSITION) & MF_GRAYED) << "Restore, for a normal window";
        // The captions as drawn, without letters of their own; no item is the default.
        const TMenuItem& items = *skinned->SystemPopup()->Items();
        // Five items: Restore, Maximize, Minimize, a separator, Close. The captions are padded
        // with spaces, and only Close has a shortcut text.
        const wchar_t* captions[] = {L" Restore ", L" Maximize ", L" Minimize ", L"-", L" Close "};
        for (int i = 0; i < items.Count() && i < 5; ++i) {
            EXPECT_EQ(items.Items(i)->Caption(), captions[i]);
            EXPECT_FALSE(items.Items(i)->Default()) << i;
        }
        EXPECT_EQ(items.Items(4)->ShortCutText(), L"Alt+F4");
        return true;
    }, [&] {
        // Down until Minimize (the third item) is selected, then Enter.
        const HMENU menu = skinned->SystemPopup()->Handle();
        TPopupMenuSkin* shown = PaintedPopup(menu);
        if (!shown)
            return false;
        // This step posts one Down per run and returns false until position 2, Minimize, is
        // highlighted. Only then does it press Enter.
        if (!(GetMenuState(menu, 2, MF_BYPOSITION) & MF_HILITE)) {
            PostMessageW(shown->Handle(), WM_KEYDOWN, VK_DOWN, 0);
            return false;
        }
        PostMessageW(shown->Handle(), WM_KEYDOWN, VK_RETURN, 0);
        return true;
    }});
    // SC_KEYMENU with a space is what Alt+Space sends. SendMessageW returns only after the window
    // menu has closed.
    SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_KEYMENU, ' ');
    EXPECT_TRUE(script.Finished());
    // Choosing Minimize must reach the window as a real minimise.
    EXPECT_TRUE(PumpUntil([&] { return IsIconic(form->Handle()) != FALSE; })) << "Minimize ran";
}

TEST_F(MenuSkin, PopupObjectsGoWithTheirWindowsWhetherSkinningIsOnOrOff)
{
    TForm* form = NewForm();
    ASSERT_NE(ShowSkinned(*form), nullptr);
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"播放文件");
    // A native menu opened with TrackPopupMenu still gets a skin popup object. In the second round
    // skinning is turned off while the menu is open, and the object must go in both rounds.
    for (const bool switchOff : {false, true}) {
        HWND popupWindow = nullptr;
        TMenuScript script({[&] {
            // Waits until exactly one popup object exists, the one for this menu's window.
            if (Manager->PopupMenus().size() != 1)
                return false;
            popupWindow = Manager->PopupMenus().front()->Handle();
            if (switchOff)
                Manager->SetEnabled(false);
            // EndMenu closes the menu, and TrackPopupMenu then returns.
            EndMenu();
            return true;
        }});
        TrackPopupMenu(menu, TPM_RETURNCMD, 100, 100, 0, form->Handle(), nullptr);
        ASSERT_TRUE(script.Finished());
        EXPECT_TRUE(PumpUntil([&] { return Manager->PopupMenus().empty(); })) << "skinning off: " << switchOff;
        // Turned back on so the next round and TearDown start with skinning enabled.
        Manager->SetEnabled(true);
    }
    DestroyMenu(menu);
}

TEST_F(MenuSkin, AThousandPopupOpensLeaveNoGdiObjectBehind)
{
    TForm* form = NewForm();
    auto* popup = new TPopupMenu(form);
    for (const wchar_t* caption : {L"播放文件", L"-", L"活动视频", L"录制电影"}) {
        auto* item = new TMenuItem(form);
        item->SetCaption(caption);
        popup->Items()->Add(item);
    }
    // Position 1 is the line, so these are the third and fourth items: one drawn with a mark, one
    // disabled.
    popup->Items()->Items(2)->SetChecked(true);  // the check mark is drawn each time
    popup->Items()->Items(3)->SetEnabled(false);
    ASSERT_NE(ShowSkinned(*form), nullptr);
    // One open first: whatever is made once (fonts, caches) exists before counting.
    const auto openOnce = [&] {
        TMenuScript script({[&] {
            if (!PaintedPopup(popup->Handle()))
                return false;
            EndMenu();
            return true;
        }});
        popup->Popup(150, 150);
        return script.Finished();
    };
    ASSERT_TRUE(openOnce());
    Pump();
    // Two counts are taken after the warm-up open: the engine's own objects, and a process-wide
    // snapshot that Check compares later.
    const long engineObjects = EngineGdiObjects();
    const TGdiCount processObjects;
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(openOnce()) << "open " << i;
    Pump();
    EXPECT_EQ(EngineGdiObjects(), engineObjects);
    EXPECT_TRUE(processObjects.Check()) << "the opens";
    EXPECT_TRUE(Manager->PopupMenus().empty());
}

TEST_F(MenuSkin, KivorasSkinLetsTheGutterShowAndDrawsSeparatorsAsLines)
{
    auto* kivora = new TSkinData(nullptr);
    Skins.push_back(kivora);
    // Loads the Kivora skin from the test's resource and checks that its MenuItem element has
    // Trans set to 1.
    ASSERT_TRUE(kivora->LoadSkinFromResource(L"SKINSTREAM"));
    ASSERT_TRUE(kivora->Elements().MenuItem);
    EXPECT_EQ(kivora->Elements().MenuItem->Trans, 1);
    const TMenuItemPainter painter(*kivora);
    constexpr COLORREF gutter = RGB(1, 99, 1);
    // A solid gutter colour under the item: wherever the element's frame is magenta, this colour
    // must come through.
    auto background = std::make_unique<TBitmap>(200, 40);
    background->Canvas()->Brush().SetColor(static_cast<TColor>(gutter));
    background->Canvas()->FillRect({0, 0, 200, 40});
    const TItemBackground under{background.get(), {0, 0}};
    const auto item = Item(L"活动视频");
    // A normal item shows frame 1, all magenta: the gutter stays; a selected one frame 4.
    for (const bool selected : {false, true}) {
        const auto surface = Surface(150, 22);
        painter.DrawMenuItem(*item, *surface->Canvas(), {0, 0, 150, 22}, selected, under);
        std::string mismatch;
        EXPECT_TRUE(ShowsItemFrame(*surface, *kivora->Elements().MenuItem, selected ? 4 : 1, gutter, mismatch))
            << "selected " << selected << ": " << mismatch;
    }
    const auto line = Item(L"-");
    const auto surface = Surface(150, 8);
    painter.DrawMenuItem(*line, *surface->Canvas(), {0, 0, 150, 8}, false, under);
    int lineRows = 0;
    for (int row = 0; row < 8; ++row)
        lineRows += PixelOf(*surface, 75, row) != gutter;
    EXPECT_GE(lineRows, 1) << "a line is drawn";
    EXPECT_LE(lineRows, 2) << "a thin line, not a highlighted slice";
}

TEST_F(MenuSkin, PausedSkinningKeepsPopupsOfSkinnedFormsFramedAndSwitchedOffLeavesThemNative)
{
    TForm* form = NewForm();
    ASSERT_NE(ShowSkinned(*form), nullptr);
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"全屏");
    // Returns how many skinned popups there were while the menu was open and painted.
    const auto openAndCount = [&] {
        std::size_t skinned = 0;
        int ticks = 0;
        TMenuScript script({[&] {
            // The step returns false on its first four runs and reads the popup count on the
            // fifth, after the menu has had time to show and paint.
            if (++ticks < 5)  // the menu window is shown and painted by now
                return false;
            skinned = Manager->PopupMenus().size();
            EndMenu();
            return true;
        }});
        TrackPopupMenu(menu, TPM_RETURNCMD, 100, 100, 0, form->Handle(), nullptr);
        EXPECT_TRUE(script.Finished());
        return skinned;
    };
    Manager->SetEnabled(false);  // what the application does around its full-screen picture
    // Paused skinning still frames popups of a form that is already skinned, so one popup object
    // exists.
    EXPECT_EQ(openAndCount(), 1u);
    // A switch-off action is scheduled and applied at once. The manager then holds no forms, and a
    // menu opened afterwards gets no popup object.
    Manager->SetPendingSkin(Skin);  // switched off: every form gets its native look back
    Manager->ScheduleAction(saSwitchOff, 1);
    Manager->ApplyPendingAction();
    ASSERT_TRUE(Manager->Forms().empty());
    EXPECT_EQ(openAndCount(), 0u);
    DestroyMenu(menu);
}

TEST_F(MenuSkin, APopupPrintedIntoABitmapHasItsBorderBackgroundAndItems)
{
    TForm* form = NewForm();
    auto* popup = new TPopupMenu(form);
    for (const wchar_t* caption : {L"播放文件", L"拍照"}) {
        auto* item = new TMenuItem(form);
        item->SetCaption(caption);
        popup->Items()->Add(item);
    }
    ASSERT_NE(ShowSkinned(*form), nullptr);
    std::unique_ptr<TBitmap> printed;
    RECT firstItem{};
    TMenuScript script({
        [&] {
            TPopupMenuSkin* shown = PaintedPopup(popup->Handle());
            if (!shown)
                return false;
            // The first Down selects the first item, so the printed picture shows its selected
            // frame.
            PostMessageW(shown->Handle(), WM_KEYDOWN, VK_DOWN, 0);  // the first item selected
            return true;
        },
        [&] {
            TPopupMenuSkin* shown = PaintedPopup(popup->Handle());
            RECT window{};
            GetWindowRect(shown->Handle(), &window);
            // Sized to the whole window, so bitmap coordinates match ItemRect's window-relative
            // ones.
            printed = std::make_unique<TBitmap>(window.right - window.left, window.bottom - window.top);
            // The flags ask for the non-client border, the client area and the background, all
            // into the bitmap's DC.
            SendMessageW(shown->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(printed->Canvas()->Handle()),
                         PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
            firstItem = ItemRect(popup->Handle(), 0, shown->Handle());
            EndMenu();
            return true;
        },
    });
    popup->Popup(200, 200);
    ASSERT_TRUE(script.Finished());
    ASSERT_TRUE(printed);
    const int width = printed->Width(), height = printed->Height();
    for (POINT edge : {POINT{1, 1}, POINT{width - 2, height / 2}, POINT{width / 2, height - 2}})
        EXPECT_EQ(PixelOf(*printed, edge.x, edge.y), kBorder) << edge.x << "," << edge.y;
    EXPECT_EQ(PixelOf(*printed, FramePoint(firstItem).x, FramePoint(firstItem).y), kSelected);
    // A 4-pixel strip just below the first item; 2 rows into it lies the second item, unselected,
    // so its frame shows kBackground.
    const RECT second = {firstItem.left, firstItem.bottom, firstItem.right, firstItem.bottom + 4};
    EXPECT_EQ(PixelOf(*printed, FramePoint(second).x, second.top + 2), kBackground);
}

namespace {

// A form with a menu bar: File (Open, a line, Exit), Edit (Copy) and Help (no sub-menu).
struct TMenuBarForm {
    TForm* Form = nullptr;
    TMainMenu* Menu = nullptr;
    TMenuItem *File = nullptr, *Edit = nullptr, *Help = nullptr;
    // Click counters for Open, Copy and Help; Help has no sub-menu, so pressing its entry runs it
    // directly.
    int Opened = 0, Copied = 0, Helped = 0;

    explicit TMenuBarForm(TForm* form) : Form(form)
    {
        Menu = new TMainMenu(form);
        const auto add = [&](TMenuItem* parent, const wchar_t* caption, int* clicks) {
            return AddItem(*form, parent, caption, clicks);
        };
        File = add(Menu->Items(), L"&File", nullptr);
        add(File, L"&Open", &Opened);
        add(File, L"-", nullptr);
        add(File, L"E&xit", nullptr);
        Edit = add(Menu->Items(), L"&Edit", nullptr);
        add(Edit, L"&Copy", &Copied);
        Help = add(Menu->Items(), L"&Help", &Helped);
        // Setting the menu on the form is what the skin later takes over as its drawn bar.
        form->SetMenu(Menu);
    }
};

}  // namespace

TEST_F(MenuSkin, TheMenuBarIsDrawnInTheFrameAndGivenBackWhenUnskinned)
{
    TMenuBarForm bar(NewForm());
    // The client area under the platform's frame and menu bar, skinning off.
    Manager->SetEnabled(false);
    bar.Form->Show();
    Pump();
    RECT before{};
    GetClientRect(bar.Form->Handle(), &before);
    ShowWindow(bar.Form->Handle(), SW_HIDE);
    Manager->SetEnabled(true);
    TFormSkin* skinned = ShowSkinned(*bar.Form);
    ASSERT_NE(skinned, nullptr);
    ASSERT_NE(skinned->MenuBar(), nullptr);
    EXPECT_EQ(GetMenu(bar.Form->Handle()), nullptr) << "the platform's bar is gone";
    // The skin's bar is as tall as the platform's menu bar, which is why the client area keeps its
    // size.
    EXPECT_EQ(skinned->MenuHeight(), GetSystemMetrics(SM_CYMENU));
    RECT after{};
    GetClientRect(bar.Form->Handle(), &after);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom) << "the client area keeps its size";
    const auto& entries = skinned->MenuBar()->Items();
    ASSERT_EQ(entries.size(), 3u);
    // Every entry must lie within the bar strip, from the frame's top down by MenuHeight, each
    // starting where the previous one ends.
    const int top = skinned->Frame().Top;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RECT& r = entries[i]->Rect;
        EXPECT_GT(r.right, r.left) << i;
        EXPECT_GE(r.top, top) << i;
        EXPECT_LE(r.bottom, top + skinned->MenuHeight()) << i;
        if (i > 0) {
            EXPECT_EQ(r.left, entries[i - 1]->Rect.right) << "side by side";
        }
    }
    // A lower-case 'e' finds &Edit; no entry has Q as its letter yet.
    EXPECT_EQ(skinned->MenuBar()->AccelItem(L'e'), entries[1].get());
    EXPECT_EQ(skinned->MenuBar()->AccelItem(L'q'), nullptr);
    // A changed menu reaches the bar although the window has no menu of its own now.
    bar.Edit->SetCaption(L"编辑(&Q)");
    ASSERT_EQ(skinned->MenuBar()->Items().size(), 3u);
    EXPECT_EQ(skinned->MenuBar()->Items()[1]->Caption, L"编辑(&Q)");
    EXPECT_NE(skinned->MenuBar()->AccelItem(L'q'), nullptr);

    Manager->SetPendingSkin(Skin);
    Manager->ScheduleAction(saSwitchOff, 1);
    Manager->ApplyPendingAction();
    // After switch-off the window has its native menu again, and its client area is as tall as
    // before skinning.
    EXPECT_EQ(GetMenu(bar.Form->Handle()), bar.Menu->Handle()) << "the menu is given back";
    GetClientRect(bar.Form->Handle(), &after);
    EXPECT_EQ(after.bottom, before.bottom);
}

TEST_F(MenuSkin, ReplacingFreeingOrRemovingTheFormsMenuReachesTheSkinnedBar)
{
    TMenuBarForm bar(NewForm());
    TFormSkin* skinned = ShowSkinned(*bar.Form);
    ASSERT_TRUE(skinned && skinned->MenuBar());
    HWND window = bar.Form->Handle();
    const auto captions = [&] {
        std::vector<std::wstring> texts;
        for (const auto& entry : skinned->MenuBar()->Items())
            texts.push_back(entry->Caption);
        return texts;
    };
    // Another menu in the form's place (its items its own): the bar shows it.
    auto* tools = new TMainMenu(bar.Form);
    auto* toolsEntry = new TMenuItem(tools);
    toolsEntry->SetCaption(L"&Tools");
    tools->Items()->Add(toolsEntry);
    auto* run = new TMenuItem(tools);
    run->SetCaption(L"&Run");
    toolsEntry->Add(run);
    // Setting another menu while skinned must make the bar show it and keep it off the window.
    bar.Form->SetMenu(tools);
    Pump();
    ASSERT_NE(skinned->MenuBar(), nullptr);
    EXPECT_EQ(captions(), std::vector<std::wstring>{L"&Tools"});
    EXPECT_EQ(skinned->MenuBar()->FrameworkMenu(), tools);
    EXPECT_EQ(skinned->MenuBar()->Items()[0]->SourceItem, toolsEntry);
    EXPECT_EQ(GetMenu(window), nullptr) << "the skin keeps the new menu off the window too";
    // That menu freed while the bar shows it: the bar holds nothing of it, and a press on
    // its entry opens nothing.
    tools->Free();
    EXPECT_EQ(skinned->MenuBar()->FrameworkMenu(), nullptr);
    ASSERT_EQ(skinned->MenuBar()->Items().size(), 1u);
    const TMenuBtn& orphan = *skinned->MenuBar()->Items()[0];
    EXPECT_EQ(orphan.SourceItem, nullptr);
    RECT r{};
    GetWindowRect(window, &r);
    // Entry rectangles are window-relative, so the window's screen origin is added; y is 2 pixels
    // below the entry's top.
    SendMessageW(window, WM_NCLBUTTONDOWN, HTMENU,
                 MAKELPARAM(r.left + (orphan.Rect.left + orphan.Rect.right) / 2, r.top + orphan.Rect.top + 2));
    Pump();
    EXPECT_FALSE(skinned->MenuBar()->DroppedDown());
    // The first menu back, then none: the bar goes and the client area takes its strip.
    bar.Form->SetMenu(bar.Menu);
    Pump();
    ASSERT_NE(skinned->MenuBar(), nullptr);
    EXPECT_EQ(captions(), (std::vector<std::wstring>{L"&File", L"&Edit", L"&Help"}));
    RECT windowBefore{}, clientBefore{};
    GetWindowRect(window, &windowBefore);
    GetClientRect(window, &clientBefore);
    // With no menu, the bar goes. The window keeps its height and the client area grows by the
    // bar's height, SM_CYMENU.
    bar.Form->SetMenu(nullptr);
    Pump();
    EXPECT_EQ(skinned->MenuBar(), nullptr);
    EXPECT_EQ(skinned->MenuHeight(), 0);
    RECT windowAfter{}, clientAfter{};
    GetWindowRect(window, &windowAfter);
    GetClientRect(window, &clientAfter);
    EXPECT_EQ(windowAfter.bottom - windowAfter.top, windowBefore.bottom - windowBefore.top);
    EXPECT_EQ(clientAfter.bottom, clientBefore.bottom + GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(GetMenu(window), nullptr);
    // A menu again: the skin draws its bar.
    bar.Form->SetMenu(bar.Menu);
    Pump();
    ASSERT_NE(skinned->MenuBar(), nullptr);
    EXPECT_EQ(skinned->MenuHeight(), GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(captions().size(), 3u);
    GetClientRect(window, &clientAfter);
    EXPECT_EQ(clientAfter.bottom, clientBefore.bottom);
}

TEST_F(MenuSkin, AltWithALetterOpensItsDropDownAndTheArrowsMoveToTheNeighbour)
{
    TMenuBarForm bar(NewForm());
    TFormSkin* skinned = ShowSkinned(*bar.Form);
    ASSERT_TRUE(skinned && skinned->MenuBar());
    HWND fileWindow = nullptr;
    // The first step waits for File's drop-down and presses Right; the second waits for Edit's and
    // presses Enter on Copy.
    TMenuScript script({
        [&] {
            TPopupMenuSkin* file = PaintedPopup(bar.File->Handle());
            if (!file)
                return false;
            EXPECT_EQ(Manager->MenuKind, mkDropDown);
            EXPECT_TRUE(skinned->MenuBar()->DroppedDown());
            fileWindow = file->Handle();
            PostMessageW(fileWindow, WM_KEYDOWN, VK_RIGHT, 0);
            return true;
        },
        [&] {
            TPopupMenuSkin* edit = PaintedPopup(bar.Edit->Handle());
            if (!edit)
                return false;
            PostMessageW(edit->Handle(), WM_KEYDOWN, VK_RETURN, 0);  // Copy, selected first
            return true;
        },
    });
    SetForegroundWindow(bar.Form->Handle());
    // AltChord is called with 'F', the letter of &File, and the first step expects File's
    // drop-down to open as a result.
    AltChord('F');
    EXPECT_TRUE(PumpUntil([&] { return script.Finished(); }));
    EXPECT_TRUE(PumpUntil([&] { return bar.Copied == 1; })) << "Copy ran";
    EXPECT_EQ(bar.Opened, 0);
    // Choosing Copy closed the drop-down, so the bar shows none dropped.
    EXPECT_FALSE(skinned->MenuBar()->DroppedDown());
}

TEST_F(MenuSkinBarPicture, ARightToLeftBarLaysItsEntriesOutFromTheRightEdge)
{
    for (const TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        TMenuBarForm bar(NewForm());
        bar.Menu->SetBiDiMode(mode);
        // Edit is hidden, so Help must sit right next to File, with no room between them.
        bar.Edit->SetVisible(false);
        TFormSkin* skinned = ShowSkinned(*bar.Form);
        ASSERT_TRUE(skinned && skinned->MenuBar());
        RECT window{};
        GetWindowRect(bar.Form->Handle(), &window);
        // The bar runs from the frame's left inset to the window width less the frame's right
        // inset.
        const int barLeft = skinned->Frame().Left, barRight = (window.right - window.left) - skinned->Frame().Right;
        const auto& entries = skinned->MenuBar()->Items();
        ASSERT_EQ(entries.size(), 3u);
        const RECT& file = entries[0]->Rect;
        const RECT& help = entries[2]->Rect;
        EXPECT_TRUE(IsRectEmpty(&entries[1]->Rect)) << "a hidden entry takes no room";
        // The bar picture's cap and the gap after it, both in 100% units, at the form's scale.
        const TSkinGeometry& geometry = skinned->Geometry();
        if (mode == bdRightToLeft) {
            // Right to left, File ends before the bar's right end by the right cap plus a gap of
            // 8. Left to right, it starts after the left cap plus a gap of 4. Both are converted
            // by Px to the form's scale.
            EXPECT_EQ(file.right, barRight - (geometry.Px(kBarRightCap) + geometry.Px(8))) << "the first entry at the right";
            EXPECT_EQ(help.right, file.left) << "the next one left of it";
        } else {
            EXPECT_EQ(file.left, barLeft + geometry.Px(kBarLeftCap) + geometry.Px(4));
            EXPECT_EQ(help.left, file.right);
        }
        // The entries are found where they are drawn.
        EXPECT_EQ(skinned->MenuBar()->ItemAt({(file.left + file.right) / 2, (file.top + file.bottom) / 2}),
                  entries[0].get());
    }
}

TEST_F(MenuSkin, InARightToLeftMenuTheArrowKeysPointTheOtherWay)
{
    TMenuBarForm bar(NewForm());
    bar.Menu->SetBiDiMode(bdRightToLeft);
    TFormSkin* skinned = ShowSkinned(*bar.Form);
    ASSERT_TRUE(skinned && skinned->MenuBar());
    // File is the rightmost entry, Edit left of it: Left goes on to Edit, Right back.
    TMenuScript script({
        [&] {
            TPopupMenuSkin* file = PaintedPopup(bar.File->Handle());
            if (!file)
                return false;
            PostMessageW(file->Handle(), WM_KEYDOWN, VK_LEFT, 0);
            return true;
        },
        [&] {
            TPopupMenuSkin* edit = PaintedPopup(bar.Edit->Handle());
            if (!edit)
                return false;
            PostMessageW(edit->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
            return true;
        },
        [&] {
            // The third step waits for File's drop-down again, reached by Right, and then closes
            // the menu without choosing.
            if (!PaintedPopup(bar.File->Handle()))
                return false;
            EndMenu();
            return true;
        },
    });
    SetForegroundWindow(bar.Form->Handle());
    AltChord('F');
    EXPECT_TRUE(PumpUntil([&] { return script.Finished(); }));
    Pump();
    EXPECT_EQ(bar.Copied + bar.Opened, 0);
    EXPECT_FALSE(skinned->MenuBar()->DroppedDown());
}

TEST_F(MenuSkin, PressingAnEntryDropsItDownAndTheMouseSwitchesToAnother)
{
    TMenuBarForm bar(NewForm());
    TFormSkin* skinned = ShowSkinned(*bar.Form);
    ASSERT_TRUE(skinned && skinned->MenuBar());
    RECT window{};
    GetWindowRect(bar.Form->Handle(), &window);
    // Entry rectangles are window-relative; the window's screen origin turns their centres into
    // screen points.
    const auto screenCentre = [&](const TMenuBtn& entry) {
        return POINT{window.left + (entry.Rect.left + entry.Rect.right) / 2,
                     window.top + (entry.Rect.top + entry.Rect.bottom) / 2};
    };
    const auto& entries = skinned->MenuBar()->Items();
    // An entry without a sub-menu runs its item.
    const POINT help = screenCentre(*entries[2]);
    // Help has no sub-menu, so pressing its entry runs its click at once without a drop-down.
    SendMessageW(bar.Form->Handle(), WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(help.x, help.y));
    EXPECT_TRUE(PumpUntil([&] { return bar.Helped == 1; }));
    TMenuScript script({
        [&] {
            TPopupMenuSkin* file = PaintedPopup(bar.File->Handle());
            if (!file)
                return false;
            const POINT edit = screenCentre(*entries[1]);
            // The posted move carries no position, so only the cursor, placed over Edit just
            // before, says where the mouse is.
            SetCursorPos(edit.x, edit.y);
            PostMessageW(file->Handle(), WM_MOUSEMOVE, 0, 0);
            return true;
        },
        [&] {
            TPopupMenuSkin* edit = PaintedPopup(bar.Edit->Handle());
            if (!edit)
                return false;
            PostMessageW(edit->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
            return true;
        },
    });
    const POINT file = screenCentre(*entries[0]);
    SetCursorPos(file.x, file.y);
    // The cursor is placed on File before the press. SendMessageW returns only once the drop-down
    // loop has ended, which is why the script is checked right after.
    SendMessageW(bar.Form->Handle(), WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(file.x, file.y));
    EXPECT_TRUE(script.Finished());
    Pump();
    EXPECT_EQ(bar.Copied + bar.Opened, 0) << "Escape chose nothing";
    EXPECT_FALSE(skinned->MenuBar()->DroppedDown()) << "Escape closed the drop-down and left nothing lit";
}

TEST_F(MenuSkin, ManyDropDownsOfTheMenuBarLeaveNoGdiObjectBehind)
{
    TMenuBarForm bar(NewForm());
    // Open is checked, so each drop-down also draws a check mark.
    bar.File->Items(0)->SetChecked(true);
    TFormSkin* skinned = ShowSkinned(*bar.Form);
    ASSERT_TRUE(skinned && skinned->MenuBar());
    const auto dropOnce = [&] {
        TMenuScript script({[&] {
            if (!PaintedPopup(bar.File->Handle()))
                return false;
            EndMenu();
            return true;
        }});
        // Clicking the bar's first entry drops File down. The step closes it with EndMenu, and the
        // Pump lets the clean-up finish.
        skinned->ClickItem(*skinned->MenuBar()->Items().front());
        Pump();
        return script.Finished();
    };
    ASSERT_TRUE(dropOnce());
    // Counted after the first drop-down, so anything made once is already there; 200 more must add
    // nothing.
    const long engineObjects = EngineGdiObjects();
    const TGdiCount processObjects;
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(dropOnce()) << "drop-down " << i;
    EXPECT_EQ(EngineGdiObjects(), engineObjects);
    EXPECT_TRUE(processObjects.Check()) << "the drop-downs";
}
