// Menu items' pictures, shortcut texts and default item: what the native menu carries and
// what an owner-drawn item measures.
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/ImageList.h"
#include "framework/Menus.h"
#include "framework/Properties.h"

#include <gtest/gtest.h>

namespace {

// Reads the native item's text by command id into a zero-filled 128-character buffer, so a failed
// read gives back an empty string and longer text comes back cut short.
std::wstring NativeText(HMENU menu, UINT command)
{
    wchar_t buffer[128]{};
    GetMenuStringW(menu, command, buffer, 128, MF_BYCOMMAND);
    return buffer;
}

// Receives the width and height that MeasureItem writes through its two reference arguments.
struct TSize {
    int cx = 0, cy = 0;
};

class MenusTest : public ::testing::Test {
protected:
    // Each test starts from a fresh popup holding one captioned item at position 0. The item is
    // created with the popup as owner, and TearDown frees only the popup.
    void SetUp() override
    {
        Application->Initialize();
        Popup = new TPopupMenu(nullptr);
        Item = new TMenuItem(Popup);
        Item->SetCaption(L"关闭");
        Popup->Items()->Add(Item);
    }
    void TearDown() override { Popup->Free(); }
    // Measures the item the way an owner-drawn menu would. The 10x10 bitmap only lends a canvas,
    // and its font is set to MenuFont() so the sizes follow that font rather than the bitmap's
    // default.
    TSize Measure()
    {
        TBitmap surface(10, 10);
        TCanvas& canvas = *surface.Canvas();
        canvas.Font().Assign(MenuFont());
        TSize size;
        Item->MeasureItem(canvas, size.cx, size.cy);
        return size;
    }
    TPopupMenu* Popup = nullptr;
    TMenuItem* Item = nullptr;
};

}  // namespace

TEST_F(MenusTest, ShortcutTextAndDefaultItemReachTheNativeMenu)
{
    Item->SetShortCutText(L"Alt+F4");
    Item->SetDefault(true);
    const HMENU menu = Popup->Handle();
    // The native text joins the caption and the shortcut text with a tab.
    EXPECT_EQ(NativeText(menu, Item->Command()), L"关闭\tAlt+F4");
    // FALSE asks for a command id rather than a position, and flags 0 use the default search.
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), Item->Command());
    // Owner-drawn, the native item keeps the text (its accelerator letter is found there).
    Popup->SetOwnerDraw(true);
    // The handle is fetched again after owner drawing is switched on, in case the native menu was
    // rebuilt.
    EXPECT_EQ(NativeText(Popup->Handle(), Item->Command()), L"关闭\tAlt+F4");
    EXPECT_EQ(ReadTextProp(Item, L"ShortCutText"), L"Alt+F4");
}

TEST_F(MenusTest, AnItemMeasuresRoomForItsShortcutAndItsMenusPictures)
{
    const TSize plain = Measure();
    Item->SetShortCutText(L"Shift+F4");
    const TSize withKey = Measure();
    // A shortcut widens the item but leaves its height alone.
    EXPECT_GT(withKey.cx, plain.cx);
    EXPECT_EQ(withKey.cy, plain.cy);
    auto* images = new TImageList(nullptr);
    images->SetWidth(40);
    images->SetHeight(36);
    Popup->SetImages(images);
    Item->SetImageIndex(0);
    const TSize withImages = Measure();
    // A 36-high picture makes the item at least 38 high.
    EXPECT_GE(withImages.cy, 36 + 2);
    // The 40-wide picture adds at least 24 beyond the width measured with the shortcut alone.
    EXPECT_GE(withImages.cx, withKey.cx + 40 - 16);
    // The menu forgets an image list that is freed first.
    images->Free();
    EXPECT_EQ(Popup->Images(), nullptr);
    // With the image list gone, the height falls back to the one measured before pictures.
    EXPECT_EQ(Measure().cy, withKey.cy);
}

TEST_F(MenusTest, TheApplicationFindsAnOwnerDrawnItemByItsAcceleratorLetter)
{
    auto* open = new TMenuItem(Popup);
    open->SetCaption(L"&Open && close");
    Popup->Items()->Add(open);
    Popup->SetOwnerDraw(true);
    // Sends WM_MENUCHAR to the application window with the key in the low word, MF_POPUP in the
    // high word and the menu handle in lParam. This is the path an owner-drawn menu takes to find
    // its accelerator.
    const auto menuChar = [&](wchar_t key) {
        return SendMessageW(Application->Handle(), WM_MENUCHAR, MAKEWPARAM(key, MF_POPUP),
                            reinterpret_cast<LPARAM>(Popup->Handle()));
    };
    // Position 1 is the "&Open && close" item, since Item sits at 0. Lower and upper case choose
    // it alike.
    EXPECT_EQ(menuChar(L'o'), MAKELRESULT(1, MNC_EXECUTE));
    EXPECT_EQ(menuChar(L'O'), MAKELRESULT(1, MNC_EXECUTE));
    EXPECT_EQ(HIWORD(menuChar(L'c')), MNC_IGNORE) << "&& is an ampersand, not an accelerator";
    open->SetEnabled(false);
    // A disabled item is not chosen even though its letter matches.
    EXPECT_EQ(HIWORD(menuChar(L'o')), MNC_IGNORE);
}

TEST(MenuSeparators, ADropDownShowsOneSeparatorBetweenItemsAndKeepsItsMenuHandle)
{
    TMainMenu menu(nullptr);
    auto* entry = new TMenuItem(&menu);
    entry->SetCaption(L"&File");
    menu.Items()->Add(entry);
    std::vector<TMenuItem*> items;
    // Two leading, two middle and one trailing separator around A and B, so every rule of the tidy
    // gets exercised.
    for (const wchar_t* caption : {L"-", L"A", L"-", L"-", L"B", L"-"}) {
        items.push_back(new TMenuItem(&menu));
        items.back()->SetCaption(caption);
        entry->Add(items.back());
    }
    // Builds the native menus before tidying, so the test can check that tidying keeps the
    // drop-down's existing handle.
    menu.Handle();
    const HMENU dropDown = entry->Handle();
    ASSERT_NE(dropDown, nullptr);
    const auto shown = [&] {
        std::wstring captions;
        for (TMenuItem* item : items)
            if (item->Visible())
                captions += item->Caption();
        return captions;
    };
    TidySeparators(*entry);
    EXPECT_EQ(shown(), L"A-B");
    // Of the run at indexes 2 and 3, index 2 is hidden and index 3 stays.
    EXPECT_FALSE(items[2]->Visible()) << "of a run the last separator shows";
    EXPECT_TRUE(items[3]->Visible());
    EXPECT_EQ(entry->Handle(), dropDown) << "the drop-down's handle stays valid";
    // The native drop-down holds only what shows: A, one separator and B.
    EXPECT_EQ(GetMenuItemCount(dropDown), 3);
    // B hidden: the separator before it would end the drop-down and goes too; shown again,
    // the separator comes back between the items.
    items[4]->SetVisible(false);
    TidySeparators(*entry);
    EXPECT_EQ(shown(), L"A");
    // With B hidden, index 3 would end the drop-down, so it goes too and only A remains natively.
    EXPECT_EQ(GetMenuItemCount(dropDown), 1);
    items[4]->SetVisible(true);
    TidySeparators(*entry);
    EXPECT_EQ(shown(), L"A-B");
    EXPECT_EQ(GetMenuItemCount(dropDown), 3);
    EXPECT_EQ(entry->Handle(), dropDown);
    // The menu's items are where their commands say.
    EXPECT_EQ(GetMenuItemID(dropDown, 0), items[1]->Command());
    EXPECT_EQ(GetMenuItemID(dropDown, 2), items[4]->Command());
}
