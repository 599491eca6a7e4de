// Which controls get which skinning object, beyond the common kinds: controls of other
// libraries known only by class name (and a published property or two), a tool button's
// menu item drawn by the skinned menu drawing, a tool bar's button faces stretched and its
// skin switched off and on like any other control's.
#include "SkinnedForm.h"

#include "CraftedSkin.h"
#include "skin/engine/SkinMessages.h"
#include "skin/engine/controls/SkinBox.h"
#include "skin/engine/controls/SkinComBox.h"
#include "skin/engine/controls/SkinEdit.h"
#include "skin/engine/controls/SkinScrollbar.h"
#include "skin/engine/menus/OwnerDrawMenus.h"
#include "framework/controls/Memo.h"
#include "framework/Menus.h"
#include "framework/Properties.h"
#include "framework/controls/ToolBar.h"

using namespace skinned;

namespace {

TMenuItem* AddMenuItem(TComponent* owner, TMenuItem* parent, const wchar_t* caption)
{
    auto* made = new TMenuItem(owner);
    made->SetCaption(caption);
    parent->Add(made);
    return made;
}

// A control of another library that the engine knows by its class name only.
#define FOREIGN_CONTROL(Name, Base)                                   \
    class Name : public Base {                                         \
        KIVORA_CLASS(Name, Base)                                       \
    public:                                                            \
        using Base::Base;                                              \
    };                                                                 \
    const TClassInfo& Name::StaticClass()                              \
    {                                                                  \
        static const TClassInfo info(L## #Name, &Base::StaticClass()); \
        return info;                                                   \
    }

FOREIGN_CONTROL(TRichEdit, TMemo)
FOREIGN_CONTROL(TwwDBRichEdit, TMemo)
FOREIGN_CONTROL(TdxDBMemo, TMemo)
FOREIGN_CONTROL(TdxTreeList, TWinControl)
FOREIGN_CONTROL(TdxDBTreeList, TWinControl)
FOREIGN_CONTROL(TdxDBGrid, TWinControl)

enum TDateTimeKind { dtkDate, dtkTime };
KIVORA_ENUM_NAMES(TDateTimeKind, L"dtkDate", L"dtkTime")

// A date-time picker: a time picker is an edit, a date picker drops a calendar down.
class TDateTimePicker : public TWinControl {
    KIVORA_CLASS(TDateTimePicker, TWinControl)
public:
    using TWinControl::TWinControl;
    TDateTimeKind Kind() const { return FKind; }
    void SetKind(TDateTimeKind kind) { FKind = kind; }

private:
    TDateTimeKind FKind = dtkDate;
};

const TClassInfo& TDateTimePicker::StaticClass()
{
    static const TClassInfo info(L"TDateTimePicker", &TWinControl::StaticClass(),
                                 {EnumProp(L"Kind", &TDateTimePicker::Kind, &TDateTimePicker::SetKind)});
    return info;
}

// An edit of another library, with a number of buttons beside its text.
class TDCEdit : public TWinControl {
    KIVORA_CLASS(TDCEdit, TWinControl)
public:
    using TWinControl::TWinControl;
    int NumButtons() const { return FNumButtons; }
    void SetNumButtons(int count) { FNumButtons = count; }

private:
    int FNumButtons = 0;
};

const TClassInfo& TDCEdit::StaticClass()
{
    static const TClassInfo info(L"TDCEdit", &TWinControl::StaticClass(),
                                 {IntProp(L"NumButtons", &TDCEdit::NumButtons, &TDCEdit::SetNumButtons)});
    return info;
}

class ControlAttachment : public SkinnedFormTest {};

TEST_F(ControlAttachment, ControlsOfOtherLibrariesAreKnownByClassName)
{
    auto* timePicker = Add<TDateTimePicker>(nullptr, 8, 8, 120, 21);
    timePicker->SetKind(dtkTime);
    auto* datePicker = Add<TDateTimePicker>(nullptr, 140, 8, 120, 21);
    auto* noButtons = Add<TDCEdit>(nullptr, 8, 40, 120, 21);
    auto* oneButton = Add<TDCEdit>(nullptr, 140, 40, 120, 21);
    oneButton->SetNumButtons(1);
    auto* twoButtons = Add<TDCEdit>(nullptr, 280, 40, 120, 21);
    twoButtons->SetNumButtons(2);
    // Rich edits, memos and grids of other libraries get skinned bars even while their
    // window has no scroll-bar style yet.
    auto* rich = Add<TRichEdit>(nullptr, 8, 80, 120, 60);
    auto* wwRich = Add<TwwDBRichEdit>(nullptr, 140, 80, 120, 60);
    auto* dxMemo = Add<TdxDBMemo>(nullptr, 280, 80, 120, 60);
    auto* treeList = Add<TdxTreeList>(nullptr, 8, 150, 120, 60);
    auto* dbTreeList = Add<TdxDBTreeList>(nullptr, 140, 150, 120, 60);
    auto* grid = Add<TdxDBGrid>(nullptr, 280, 150, 120, 60);
    ShowSkinned();

    const struct {
        TComponent* Control;
        const TClassInfo* Expected;  // null: left alone
    } table[] = {
        {timePicker, &TSkinEdit::StaticClass()},      {datePicker, &TSkinComBox::StaticClass()},
        {noButtons, &TSkinEdit::StaticClass()},       {oneButton, &TSkinComBox::StaticClass()},
        {twoButtons, nullptr},                        {rich, &TSkinScrollbar::StaticClass()},
        {wwRich, &TSkinScrollbar::StaticClass()},     {dxMemo, &TSkinScrollbar::StaticClass()},
        {treeList, &TSkinScrollbar::StaticClass()},   {dbTreeList, &TSkinScrollbar::StaticClass()},
        {grid, &TSkinScrollbar::StaticClass()},
    };
    for (const auto& row : table) {
        TSkinControl* object = SkinOf(row.Control);
        if (!row.Expected) {
            EXPECT_EQ(object, nullptr) << row.Control->ClassName();
            continue;
        }
        ASSERT_NE(object, nullptr) << row.Control->ClassName();
        EXPECT_EQ(&object->ClassType(), row.Expected) << row.Control->ClassName();
    }
}

TEST_F(ControlAttachment, ToolButtonMenuItemAndItsSubItemsAreDrawnByTheSkin)
{
    // A popup menu the skin leaves alone (DisableTag 99): only the tool button's item and
    // the items below it are drawn by the skin.
    auto* popup = new TPopupMenu(Form);
    popup->SetTag(99);
    const auto item = [&](TMenuItem* parent, const wchar_t* caption) { return AddMenuItem(Form, parent, caption); };
    TMenuItem* play = item(popup->Items(), L"播放(&P)");
    TMenuItem* pause = item(play, L"暂停");
    TMenuItem* deeper = item(item(play, L"速度"), L"2x");
    TMenuItem* other = item(popup->Items(), L"其他");
    HMENU before = popup->Handle();  // built before the form is skinned
    ASSERT_NE(before, nullptr);
    auto* toolBar = Add<TToolBar>(nullptr, 0, 0, 480, 30);
    auto* button = new TToolButton(Form);
    button->SetParent(toolBar);
    button->SetMenuItem(play);
    TFormSkin* skinned = ShowSkinned();
    ASSERT_NE(skinned, nullptr);

    EXPECT_EQ(SkinOf(button), nullptr) << "a tool button gets no object of its own";
    const TFormMenus& menus = skinned->Menus();
    for (TMenuItem* drawn : {play, pause, deeper})
        EXPECT_TRUE(menus.OwnsHandlers(*drawn)) << drawn->Caption();
    EXPECT_FALSE(menus.OwnsHandlers(*other));
    // The popup shows the tool button's item owner-drawn, the others as they were.
    const auto ownerDrawn = [&](int position) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE;
        EXPECT_TRUE(GetMenuItemInfoW(popup->Handle(), static_cast<UINT>(position), TRUE, &info));
        return (info.fType & MFT_OWNERDRAW) != 0;
    };
    EXPECT_TRUE(ownerDrawn(0));
    EXPECT_FALSE(ownerDrawn(1));

    // Skinning switched off: the items draw themselves again.
    Manager->SetPendingSkin(Skin);
    Manager->ScheduleAction(saSwitchOff, 1);
    ASSERT_TRUE(PumpUntil([&] { return !Manager->TimerEnabled(); }));
    Pump();
    for (TMenuItem* drawn : {play, pause, deeper})
        EXPECT_FALSE(drawn->OnDrawItem.Assigned()) << drawn->Caption();
    EXPECT_FALSE(ownerDrawn(0));
}

TEST_F(ControlAttachment, ToolBarMenuItemsAndTheirSubItemsAreDrawnByTheSkin)
{
    // A menu that goes with a tool bar, not the form's bar.
    auto* menu = new TMainMenu(Form);
    const auto item = [&](TMenuItem* parent, const wchar_t* caption) { return AddMenuItem(Form, parent, caption); };
    TMenuItem* file = item(menu->Items(), L"文件(&F)");
    TMenuItem* open = item(file, L"打开");
    TMenuItem* recent = item(item(file, L"最近"), L"a.wmv");
    TMenuItem* help = item(menu->Items(), L"帮助(&H)");
    auto* toolBar = Add<TToolBar>(nullptr, 0, 0, 480, 30);
    toolBar->SetMenu(menu);
    EXPECT_EQ(ReadObjectProp<TMainMenu>(toolBar, L"Menu"), menu) << "published by name";
    TFormSkin* skinned = ShowSkinned();
    ASSERT_NE(skinned, nullptr);
    for (TMenuItem* drawn : {file, open, recent, help})
        EXPECT_TRUE(skinned->Menus().OwnsHandlers(*drawn)) << drawn->Caption();

    // Skinning switched off: the items draw themselves again.
    Manager->SetPendingSkin(Skin);
    Manager->ScheduleAction(saSwitchOff, 1);
    ASSERT_TRUE(PumpUntil([&] { return !Manager->TimerEnabled(); }));
    Pump();
    for (TMenuItem* drawn : {file, open, recent, help})
        EXPECT_FALSE(drawn->OnDrawItem.Assigned()) << drawn->Caption();
    // The tool bar forgets a menu that is freed.
    menu->Free();
    EXPECT_EQ(toolBar->Menu(), nullptr);
}

TEST_F(ControlAttachment, ToolBarSkinFollowsSkinEnable)
{
    auto* toolBar = Add<TToolBar>(nullptr, 0, 0, 480, 30);
    auto* ownDrawn = Add<TToolBar>(nullptr, 0, 40, 480, 30);
    int ownDraws = 0;
    ownDrawn->OnCustomDrawButton = [&](TToolBar*, TToolButton*, TCustomDrawState, bool&) { ++ownDraws; };
    for (TToolBar* bar : {toolBar, ownDrawn}) {
        auto* button = new TToolButton(Form);
        button->SetParent(bar);
    }
    ShowSkinned();
    const TColor face = static_cast<TColor>(Skin->Elements().ColorButtonFace);
    for (TToolBar* bar : {toolBar, ownDrawn}) {
        TSkinControl* object = SkinOf(bar);
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(bar->Flat());
        ASSERT_EQ(bar->Color(), face);
        SendMessageW(bar->Handle(), WM_SKINENABLE, 0, 0);
        EXPECT_FALSE(object->SkinActive());
        EXPECT_FALSE(bar->Flat()) << "switched off, the bar has its own look";
        EXPECT_EQ(bar->Color(), clBtnFace);
        EXPECT_EQ(bar->OnCustomDrawButton.Assigned(), bar == ownDrawn) << "its own drawing stays";
        SendMessageW(bar->Handle(), WM_SKINENABLE, 1, 0);
        EXPECT_TRUE(object->SkinActive());
        EXPECT_TRUE(bar->Flat());
        EXPECT_EQ(bar->Color(), face);
        EXPECT_TRUE(bar->OnCustomDrawButton.Assigned());
    }
    bool defaultDraw = true;
    const int drawn = ownDraws;
    ownDrawn->OnCustomDrawButton(ownDrawn, nullptr, {}, defaultDraw);
    EXPECT_EQ(ownDraws, drawn + 1);
    // Switched off when skinning ends, the bar stays as it was before.
    SendMessageW(toolBar->Handle(), WM_SKINENABLE, 0, 0);
    Manager->FindForm(Form->Handle())->Controls().FreeAll();
    EXPECT_FALSE(toolBar->Flat());
    EXPECT_EQ(toolBar->Color(), clBtnFace);
    EXPECT_FALSE(toolBar->OnCustomDrawButton.Assigned());
}

// A button face strip of 5 frames, 10 pixels wide each: the left half of every frame
// dark, the right half light; the skin asks for its centre to be tiled.
class ToolButtonFace : public SkinnedFormTest {
protected:
    static constexpr COLORREF kDark = RGB(0, 0, 120), kLight = RGB(0, 200, 0);
    bool LoadSkin(TSkinData& skin) override
    {
        crafted::TSkinPlan plan;
        plan.ExtraIni = "[Buttons]\nBitmap=tb.bmp\nTile=1\n";
        plan.ExtraPictures.push_back(
            {"tb.bmp", crafted::Bmp(50, 20, [](int x, int) { return x % 10 < 5 ? kDark : kLight; })});
        return skin.LoadSkinFromBytes(crafted::Pack(plan));
    }
};

TEST_F(ToolButtonFace, ToolButtonPicturesAreStretchedNotTiled)
{
    auto* toolBar = Add<TToolBar>(nullptr, 0, 0, 480, 40);
    toolBar->SetButtonWidth(62);
    auto* button = new TToolButton(Form);
    button->SetParent(toolBar);
    TFormSkin* skinned = ShowSkinned();
    ASSERT_NE(skinned, nullptr);
    ASSERT_EQ(Skin->Elements().Buttons.Tile, 1);
    const RECT bounds = button->BoundsRect();
    ASSERT_GE(bounds.right - bounds.left, 60);
    TBitmap target(bounds.right + 10, bounds.bottom + 10, pf24bit);
    {
        const TCanvasDCScope lend(*toolBar->Canvas(), target.Canvas()->Handle());
        TCustomDrawState hot;
        hot.Include(cdsHot);
        bool defaultDraw = false;
        skinned->Controls().DrawToolButton(toolBar, button, hot, defaultDraw);
        EXPECT_TRUE(defaultDraw) << "the bar still draws the picture and caption over the face";
    }
    // Stretched, the frame's dark half fills the button's left half: 17 pixels in is dark
    // (tiled it would be light), 40 pixels in is light (tiled it would be dark).
    const int left = bounds.left + 1, middle = (bounds.top + bounds.bottom) / 2;
    HDC dc = target.Canvas()->Handle();
    EXPECT_EQ(GetPixel(dc, left + 17, middle), kDark);
    EXPECT_EQ(GetPixel(dc, left + 40, middle), kLight);
}

}  // namespace
