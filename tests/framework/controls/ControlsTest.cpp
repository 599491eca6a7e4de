// The controls the program's forms use: combo boxes, actions with menus and tool
// buttons, buttons with modal results, status bars, and their properties by name.
#include "framework/Application.h"
#include "framework/controls/Button.h"
#include "framework/controls/ComboBox.h"
#include "framework/Form.h"
#include "framework/controls/Label.h"
#include "framework/Menus.h"
#include "framework/controls/Panel.h"
#include "framework/controls/StatusBar.h"
#include "framework/controls/ToolBar.h"

#include <gtest/gtest.h>

namespace {

// Each test builds a fresh 400x300 form, and TearDown frees it.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application->Initialize();
        Form = TCustomForm::Create<TForm>(nullptr);
        Form->SetBounds(100, 100, 400, 300);
    }
    void TearDown() override { Form->Free(); }
    // Creates a control owned by the form and parented to it.
    template <class T> T* Add()
    {
        T* control = new T(Form);
        control->SetParent(Form);
        return control;
    }
    TForm* Form = nullptr;
};

TEST_F(ControlsTest, ComboBoxFiresOnChangeForTheUserButNotForCode)
{
    auto* box = Add<TComboBox>();
    box->SetStyle(csDropDownList);
    for (const wchar_t* item : {L"视频格式 A", L"视频格式 B", L"视频格式 C"})
        box->Items()->Add(item);
    int changes = 0;
    box->OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, box);
        ++changes;
    };
    box->SetItemIndex(1); // before the window exists
    HWND window = box->Handle();
    EXPECT_EQ(box->ItemIndex(), 1);
    box->SetItemIndex(2); // with the window
    EXPECT_EQ(SendMessageW(window, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(box->Text(), L"视频格式 C");
    // Neither setting of ItemIndex from code fired OnChange.
    EXPECT_EQ(changes, 0);

    // The user picks another row with the keyboard.
    SendMessageW(window, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(box->ItemIndex(), 1);
    EXPECT_EQ(changes, 1);

    box->Items()->Clear();
    // Clearing the items leaves no selection, and that change does not fire OnChange either.
    EXPECT_EQ(box->ItemIndex(), -1);
    EXPECT_EQ(changes, 1);
    wchar_t name[32];
    GetClassNameW(window, name, 32);
    // The native window carries the framework's class name.
    EXPECT_STREQ(name, L"TComboBox");
}

// The width of a row in the box's own font.
int RowWidth(HWND box, const std::wstring& row)
{
    // The box's own font is selected into the box's DC so the width matches what the list draws.
    // The old object is selected back before the DC is released.
    HDC dc = GetDC(box);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, row.c_str(), static_cast<int>(row.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    return size.cx;
}

TEST_F(ControlsTest, ComboBoxListIsAsWideAsItsLongestRowWithinTheScreen)
{
    auto* box = Add<TComboBox>();
    box->SetStyle(csDropDownList);
    box->SetBounds(10, 10, 120, 21);
    // The form is made visible so the drop-down can really open and be measured.
    Form->SetVisible(true);
    HWND window = box->Handle();
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // The list window is looked up once and reused for every case below.
    ASSERT_TRUE(GetComboBoxInfo(window, &info));
    const int boxWidth = 120, screen = GetSystemMetrics(SM_CXSCREEN);
    const struct {
        const char* name;
        std::wstring row;
    } cases[] = {
        {"short rows: the box's width", L"PCM"},
        {"a long row: all of it", L"Audio - PCM, PCM, 44100 Hertz, 16 Bits, 2 Channels"},
        {"a row wider than the screen: the screen's width", std::wstring(400, L'W')},
    };
    for (const auto& c : cases) {
        box->Items()->Clear();
        // Each case pairs a short row with the case's row, so the longest row decides the list's
        // width.
        box->Items()->Add(L"PCM");
        box->Items()->Add(c.row);
        box->SetItemIndex(0);
        SendMessageW(window, CB_SHOWDROPDOWN, TRUE, 0);
        RECT list{};
        // The list's width is read while it is dropped down, and the list is closed again before
        // the checks.
        GetWindowRect(info.hwndList, &list);
        SendMessageW(window, CB_SHOWDROPDOWN, FALSE, 0);
        const int width = list.right - list.left, row = RowWidth(window, c.row);
        EXPECT_GE(width, boxWidth) << c.name;
        EXPECT_LE(width, screen) << c.name;
        // The width is checked against the row's text width only when the row fits on the screen;
        // wider rows are bounded by the screen instead.
        if (row < screen) {
            EXPECT_GE(width, row) << c.name << ": the longest row is cut";
        }
        if (row < boxWidth) {
            // When every row is narrower than the box, the list is exactly as wide as the box.
            EXPECT_EQ(width, boxWidth) << c.name;
        }
    }
}

// A key as the keyboard gives it (the system's input queue), then the application's own
// loop runs until the condition holds or a second has passed.
template <class F> bool TypeUntil(WORD key, F done)
{
    INPUT keys[2]{};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = key;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    // SendInput feeds the system queue, so the keys reach whatever window has the keyboard focus
    // in the foreground.
    SendInput(2, keys, sizeof(INPUT));
    const DWORD start = GetTickCount();
    // The unsigned tick subtraction stays correct even if the tick count wraps during the wait.
    // The loop gives up after 1000 ms.
    while (!done() && GetTickCount() - start < 1000) {
        Application->ProcessMessages();
        Sleep(5);
    }
    // One more pump delivers anything the key caused after the condition came true.
    Application->ProcessMessages();
    // Returns whether the condition finally holds, so the caller can tell "nothing happened" from
    // the wrong thing happening.
    return done();
}

TEST_F(ControlsTest, EnterAndEscPressTheDefaultAndCancelButtonsUnlessADroppedListTakesThem)
{
    auto* box = Add<TComboBox>();
    box->SetStyle(csDropDownList);
    box->SetBounds(10, 10, 150, 21);
    box->Items()->Add(L"640 x 480");
    box->Items()->Add(L"320 x 240");
    box->SetItemIndex(0);
    auto* ok = Add<TButton>();
    ok->SetBounds(10, 100, 75, 25);
    ok->SetDefault(true);
    auto* cancel = Add<TButton>();
    cancel->SetBounds(100, 100, 75, 25);
    cancel->SetCancel(true);
    int oks = 0, cancels = 0;
    ok->OnClick = [&](TObject*) { ++oks; };
    cancel->OnClick = [&](TObject*) { ++cancels; };
    Form->SetVisible(true);
    // The form must be in the foreground for the synthesized keys to reach it.
    SetForegroundWindow(Form->Handle());
    Application->ProcessMessages();

    const struct {
        const char* name;
        TWinControl* focus;
        bool dropped;
        WORD key;
        int oks, cancels;
    } cases[] = {
        {"Enter in a box: the default button", box, false, VK_RETURN, 1, 0},
        {"Esc in a box: the cancel button", box, false, VK_ESCAPE, 0, 1},
        {"Esc in a dropped-down box: only the list closes", box, true, VK_ESCAPE, 0, 0},
        {"Enter in a dropped-down box: only the list closes", box, true, VK_RETURN, 0, 0},
        {"Enter on a focused button: that button", cancel, false, VK_RETURN, 0, 1},
    };
    for (const auto& c : cases) {
        oks = cancels = 0;
        // Focus is set natively on the control each case names.
        SetFocus(c.focus->Handle());
        if (c.dropped)
            SendMessageW(box->Handle(), CB_SHOWDROPDOWN, TRUE, 0);
        const bool acted = TypeUntil(c.key, [&] {
            // Done when a button fired or, in a dropped-down case, when the list has closed.
            // Closing is the expected result there, since no button should fire.
            return oks + cancels > 0 || (c.dropped && !SendMessageW(box->Handle(), CB_GETDROPPEDSTATE, 0, 0));
        });
        EXPECT_TRUE(acted) << c.name << ": nothing happened";
        Application->ProcessMessages();
        EXPECT_EQ(oks, c.oks) << c.name;
        EXPECT_EQ(cancels, c.cancels) << c.name;
        // Closes any list still open so the next case starts from a closed box.
        SendMessageW(box->Handle(), CB_SHOWDROPDOWN, FALSE, 0);
    }
}

TEST_F(ControlsTest, ActionCheckMarkReachesLinkedMenuItemsAndToolButtons)
{
    auto* action = new TAction(Form);
    action->SetCaption(L"FullScreen");
    int executed = 0;
    action->OnExecute = [&](TObject*) { ++executed; };
    auto* popup = new TPopupMenu(Form);
    auto* own = new TMenuItem(Form);
    own->SetAction(action);
    // Set after the action, this caption stays the item's own and is not replaced by the action's.
    own->SetCaption(L"全屏"); // its own caption wins over the action's
    auto* follower = new TMenuItem(Form);
    follower->SetAction(action);
    popup->Items()->Add(own);
    popup->Items()->Add(follower);
    auto* bar = Add<TToolBar>();
    auto* button = new TToolButton(Form);
    button->SetParent(bar);
    button->SetAction(action);
    HMENU menu = popup->Handle();

    action->SetChecked(true);
    EXPECT_TRUE(own->Checked());
    EXPECT_TRUE(follower->Checked());
    // A checked action shows as a down tool button.
    EXPECT_TRUE(button->Down());
    EXPECT_TRUE(GetMenuState(menu, own->Command(), MF_BYCOMMAND) & MF_CHECKED);
    action->SetCaption(L"Full screen");
    EXPECT_EQ(own->Caption(), L"全屏");
    // A caption change on the action reaches only the item that has no caption of its own.
    EXPECT_EQ(follower->Caption(), L"Full screen");
    action->SetChecked(false);
    EXPECT_FALSE(own->Checked());
    EXPECT_FALSE(GetMenuState(popup->Handle(), own->Command(), MF_BYCOMMAND) & MF_CHECKED);

    // A menu command reaching the form runs the action; so does the tool button.
    SendMessageW(Form->Handle(), WM_COMMAND, MAKEWPARAM(own->Command(), 0), 0);
    EXPECT_EQ(executed, 1);
    TBBUTTON tb{};
    // TB_GETBUTTON at index 0 gives the tool button's command id.
    ASSERT_TRUE(SendMessageW(bar->Handle(), TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&tb)));
    // The notification is sent as the toolbar would send it, with BN_CLICKED and the toolbar
    // window in lParam.
    SendMessageW(Form->Handle(), WM_COMMAND, MAKEWPARAM(tb.idCommand, BN_CLICKED), reinterpret_cast<LPARAM>(bar->Handle()));
    EXPECT_EQ(executed, 2);

    // Freeing the action clears the links.
    action->Free();
    // Freeing the action leaves no link to it in the menu item or the tool button.
    EXPECT_EQ(own->Action(), nullptr);
    EXPECT_EQ(button->Action(), nullptr);
}

TEST_F(ControlsTest, ButtonWithModalResultEndsAModalForm)
{
    auto* ok = Add<TButton>();
    ok->SetCaption(L"确定(&A)");
    ok->SetModalResult(mrOk);
    int clicks = 0;
    ok->OnClick = [&](TObject*) { ++clicks; };
    // The posted BM_CLICK runs only once the modal loop pumps messages. The button's mrOk then
    // ends ShowModal.
    Form->OnShow = [&](TObject*) { PostMessageW(ok->Handle(), BM_CLICK, 0, 0); };
    EXPECT_EQ(Form->ShowModal(), mrOk);
    EXPECT_EQ(clicks, 1);
    // Its accelerator clicks it too.
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, L'a', 0), 1);
    EXPECT_EQ(clicks, 2);
    // A letter that no caption owns answers 0.
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, L'x', 0), 0);
}

TEST_F(ControlsTest, ToolBarCustomDrawReachesTheEventThroughTheForm)
{
    auto* bar = Add<TToolBar>();
    auto* button = new TToolButton(Form);
    button->SetParent(bar);
    TToolButton* drawn = nullptr;
    TCustomDrawState drawnState;
    bar->OnCustomDrawButton = [&](TToolBar* sender, TToolButton* b, TCustomDrawState state, bool& defaultDraw) {
        EXPECT_EQ(sender, bar);
        EXPECT_NE(sender->Canvas()->Handle(), nullptr);
        drawn = b;
        drawnState = state;
        defaultDraw = false;
    };
    TBBUTTON tb{};
    ASSERT_TRUE(SendMessageW(bar->Handle(), TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&tb)));
    // A memory DC compatible with the screen stands as the drawing surface of the faked
    // notification.
    TMemoryDC dc(CreateCompatibleDC(nullptr));
    NMTBCUSTOMDRAW draw{};
    // The notification goes to the form with the toolbar as sender, so the form must route it back
    // to the toolbar.
    draw.nmcd.hdr.hwndFrom = bar->Handle();
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.hdc = dc.get();
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    // At the prepaint stage the toolbar asks for per-item notifications.
    EXPECT_EQ(SendMessageW(Form->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&draw)), CDRF_NOTIFYITEMDRAW);
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(tb.idCommand);
    draw.nmcd.uItemState = CDIS_HOT | CDIS_SELECTED;
    // Because the handler clears defaultDraw, the item stage answers CDRF_SKIPDEFAULT.
    EXPECT_EQ(SendMessageW(Form->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&draw)), CDRF_SKIPDEFAULT);
    EXPECT_EQ(drawn, button);
    // The native CDIS_HOT and CDIS_SELECTED bits arrive as cdsHot and cdsSelected.
    EXPECT_EQ(drawnState, (TCustomDrawState{cdsHot, cdsSelected}));
}

TEST_F(ControlsTest, StatusBarPanelsReachTheWindow)
{
    auto* bar = Add<TStatusBar>();
    bar->Panels().Add()->SetWidth(100);
    bar->Panels().Add()->SetWidth(300);
    bar->Panels()[1]->SetText(L"文件保存在: C:\\视频");
    HWND window = bar->Handle();
    int edges[4] = {};
    // SB_GETPARTS returns the number of parts, 2 here, and writes their right edges.
    EXPECT_EQ(SendMessageW(window, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)), 2);
    // The first part ends at the first panel's width, 100.
    EXPECT_EQ(edges[0], 100);
    wchar_t text[64] = {};
    SendMessageW(window, SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"文件保存在: C:\\视频");
    EXPECT_EQ(bar->Align(), alBottom);
    // A status bar aligns to the bottom by default and ends at the client area's bottom.
    EXPECT_EQ(bar->Top() + bar->Height(), Form->ClientHeight());
}

TEST_F(ControlsTest, PropertiesOfRealControlsByName)
{
    auto* button = Add<TButton>();
    button->SetCaption(L"视频属性");
    auto* bar = Add<TToolBar>();
    auto* status = Add<TStatusBar>();
    status->SetSimpleText(L"ready");
    auto* panel = Add<TPanel>();
    auto* label = new TLabel(Form);
    label->SetParent(panel);
    label->SetCaption(L"视频设备：");

    EXPECT_EQ(ReadTextProp(button, L"Caption"), L"视频属性");
    // Property names are matched regardless of case.
    EXPECT_EQ(ReadTextProp(status, L"simpletext"), L"ready");
    EXPECT_EQ(ReadEnumProp(bar, L"Flat"), L"False");
    EXPECT_TRUE(WriteProp(bar, L"Flat", L"True"));
    EXPECT_TRUE(bar->Flat());
    // Boolean values are matched regardless of case as well.
    EXPECT_TRUE(WriteProp(status, L"SizeGrip", L"false"));
    EXPECT_FALSE(status->SizeGrip());
    EXPECT_EQ(ReadObjectProp<TFont>(button, L"Font"), button->Font());
    // A popup menu that was never set reads as nullptr.
    EXPECT_EQ(ReadObjectProp<TFont>(button, L"PopupMenu"), nullptr);
    // An event property reads as empty text both as an enum and as plain text.
    EXPECT_EQ(ReadEnumProp(bar, L"OnCustomDrawButton"), L"");
    EXPECT_EQ(GetPropText(bar, L"OnCustomDrawButton"), L"");
    // A property the panel lacks reads as 0.
    EXPECT_EQ(ReadIntProp(panel, L"Margin"), 0); // missing
    // An integer property is written from its text.
    EXPECT_TRUE(WriteProp(label, L"Tag", L"99"));
    EXPECT_EQ(label->Tag(), 99);
    EXPECT_TRUE(panel->Is<TCustomPanel>());
    EXPECT_TRUE(status->Is<TCustomStatusBar>());
    EXPECT_EQ(label->Parent(), panel);
    // The label sizes itself to its caption, so its width is above 0.
    EXPECT_GT(label->Width(), 0); // sized to its text
}

TEST_F(ControlsTest, PopupMenuOnAnotherFormIsClearedWhenThatFormGoes)
{
    auto* other = TCustomForm::Create<TForm>(nullptr);
    // The menu is owned by the other form, not by the test's form.
    auto* menu = new TPopupMenu(other);
    auto* panel = Add<TPanel>();
    panel->SetPopupMenu(menu);
    other->Free();
    // Freeing the owning form frees the menu, and the panel's reference to it is cleared.
    EXPECT_EQ(panel->PopupMenu(), nullptr);
}

TEST_F(ControlsTest, MouseEnterAndLeaveReachTheControl)
{
    auto* panel = Add<TPanel>();
    panel->SetBounds(10, 10, 100, 50);
    std::vector<UINT> seen;
    TWndMethod old = panel->WindowProc;
    // Wraps the panel's procedure to record enter and leave, then hands every message on to the
    // old procedure.
    panel->WindowProc = [&](TMessage& m) {
        if (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE)
            seen.push_back(m.Msg);
        old(m);
    };
    SendMessageW(panel->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    // A second move inside the panel adds no second enter.
    SendMessageW(panel->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(6, 5));
    SendMessageW(panel->Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(seen, (std::vector<UINT>{CM_MOUSEENTER, CM_MOUSELEAVE}));
    // The old procedure is put back before the lambda's captured locals go out of scope, since the
    // form freed in TearDown may still send the panel messages.
    panel->WindowProc = old;
}

} // namespace
