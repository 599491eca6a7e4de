// The controls that scroll, slide, step and page: scroll bars, track bars, list boxes,
// memos, spin edits and up-downs, progress bars, and tab and page controls. Each is driven
// the way a user drives it (keys and clicks reach the system control, which tells the
// parent) and checked on the framework object and on the window.
#include "framework/Application.h"
#include "framework/controls/Edit.h"
#include "framework/Form.h"
#include "framework/controls/GroupBox.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/Memo.h"
#include "framework/controls/PageControl.h"
#include "framework/controls/ProgressBar.h"
#include "framework/controls/ScrollBar.h"
#include "framework/controls/SpinEdit.h"
#include "framework/controls/TrackBar.h"
#include "framework/controls/UpDown.h"

#include <commctrl.h>

#include <gtest/gtest.h>

namespace {

class ScrollAndPageControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application->Initialize();
        Form = TCustomForm::Create<TForm>(nullptr);
        Form->SetBounds(100, 100, 500, 400);
        Form->Show();
    }
    void TearDown() override { Form->Free(); }
    template <class T> T* Add(TWinControl* parent = nullptr)
    {
        T* control = new T(Form);
        control->SetParent(parent ? parent : Form);
        return control;
    }
    static void Key(HWND window, WPARAM key)
    {
        SendMessageW(window, WM_KEYDOWN, key, 0);
        SendMessageW(window, WM_KEYUP, key, 0);
    }
    static void Click(HWND window, POINT at)
    {
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
    TForm* Form = nullptr;
};

TEST_F(ScrollAndPageControlsTest, ScrollBarFollowsTheUserWithinItsRange)
{
    auto* bar = Add<TScrollBar>();
    bar->SetBounds(10, 10, 200, 17);
    // The first value is the position, then the minimum and the maximum, as the later call with
    // 70000 shows.
    bar->SetParams(0, 0, 100);
    bar->SetSmallChange(5);
    bar->SetLargeChange(20);
    bar->SetPageSize(10);
    int changes = 0;
    bar->OnChange = [&](TObject*) { ++changes; };
    HWND window = bar->Handle();

    Key(window, VK_RIGHT); // the control asks its parent for a line down
    EXPECT_EQ(bar->Position(), 5);
    // Page Down adds the large change: 5 + 20 = 25.
    Key(window, VK_NEXT);
    EXPECT_EQ(bar->Position(), 25);
    Key(window, VK_END);
    // The last position leaves one page of the range in view.
    EXPECT_EQ(bar->Position(), 91);
    // With a maximum of 100 and a page of 10 that is 100 - 10 + 1 = 91, and the window's own
    // position agrees.
    EXPECT_EQ(GetScrollPos(window, SB_CTL), 91);
    // Right, Page Down and End each moved the bar once, so there are three changes.
    EXPECT_EQ(changes, 3);
    Key(window, VK_RIGHT);
    EXPECT_EQ(changes, 3); // nothing moved

    // Ranges larger than a message's 16 bits are tracked through the control itself.
    bar->SetParams(70000, 0, 100000);
    EXPECT_EQ(bar->Position(), 70000);
    // 70000 minus the small change of 5.
    Key(window, VK_LEFT);
    EXPECT_EQ(bar->Position(), 69995);

    // Turning the bar vertical swaps its 200 by 17 size to 17 by 200 and keeps the position. The
    // checks read Handle() again rather than using the saved window.
    bar->SetKind(sbVertical);
    EXPECT_EQ(bar->Width(), 17);
    EXPECT_EQ(bar->Height(), 200);
    EXPECT_TRUE(GetWindowLongW(bar->Handle(), GWL_STYLE) & SBS_VERT);
    EXPECT_EQ(GetScrollPos(bar->Handle(), SB_CTL), 69995);
}

TEST_F(ScrollAndPageControlsTest, TrackBarFollowsKeysAndCode)
{
    auto* track = Add<TTrackBar>();
    // The position starts at 0. An arrow key steps by 1 and Page Down by the page size of 5.
    track->SetMax(20);
    track->SetPageSize(5);
    std::vector<int> seen;
    track->OnChange = [&](TObject*) { seen.push_back(track->Position()); };
    HWND window = track->Handle();
    Key(window, VK_RIGHT);
    Key(window, VK_NEXT);
    // OnChange fires for a position set in code as well: 50 is clamped to the maximum, and 20 is
    // recorded.
    track->SetPosition(50); // kept inside the range
    Key(window, VK_HOME);
    // Right gives 1, Page Down gives 1 + 5 = 6, the clamped set gives 20, and Home gives 0.
    EXPECT_EQ(seen, (std::vector<int>{1, 6, 20, 0}));
    EXPECT_EQ(SendMessageW(window, TBM_GETPOS, 0, 0), 0);

    track->SetOrientation(trVertical);
    EXPECT_TRUE(GetWindowLongW(track->Handle(), GWL_STYLE) & TBS_VERT);
    // The range survives the change of orientation.
    EXPECT_EQ(SendMessageW(track->Handle(), TBM_GETRANGEMAX, 0, 0), 20);
}

TEST_F(ScrollAndPageControlsTest, ListBoxMirrorsItsItemsAndReportsOnlyTheUsersChoice)
{
    auto* list = Add<TListBox>();
    list->SetBounds(10, 10, 150, 60);
    for (int i = 0; i < 30; ++i)
        list->Items()->Add(L"第 " + std::to_wstring(i) + L" 行");
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    // Selecting from code moves the window's selection but is not a click, so OnClick stays at
    // zero.
    list->SetItemIndex(3);
    HWND window = list->Handle();
    EXPECT_EQ(SendMessageW(window, LB_GETCOUNT, 0, 0), 30);
    EXPECT_EQ(SendMessageW(window, LB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_VSCROLL);

    // The arrow key is the user's choice: the selection moves to 4 and OnClick fires once.
    Key(window, VK_DOWN);
    EXPECT_EQ(list->ItemIndex(), 4);
    EXPECT_EQ(clicks, 1);

    // Deleting and inserting at the front both reach the window, whose first string is then the
    // inserted one.
    list->Items()->Delete(0);
    list->Items()->Insert(0, L"新的第一行");
    wchar_t text[32] = {};
    SendMessageW(window, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"新的第一行");
    // Clearing also drops the selection to -1.
    list->Items()->Clear();
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(SendMessageW(window, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ScrollAndPageControlsTest, MemoKeepsItsLinesAndScrollBarsAcrossStyleChanges)
{
    auto* memo = Add<TMemo>();
    memo->SetBounds(10, 10, 200, 80);
    const std::vector<std::wstring> lines = {L"第一行", L"", L"third line", L"最后"};
    memo->SetLines(lines);
    // The empty second line survives the round trip. Text joins the lines with CR LF and adds none
    // after the last line.
    EXPECT_EQ(memo->Lines(), lines);
    EXPECT_EQ(memo->Text(), L"第一行\r\n\r\nthird line\r\n最后");

    memo->SetScrollBars(ssVertical);
    // The window is read after the style change, so the checks see the window that now carries the
    // scroll bar.
    HWND window = memo->Handle();
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & ES_MULTILINE);
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_VSCROLL);
    EXPECT_FALSE(GetWindowLongW(window, GWL_STYLE) & WS_HSCROLL);
    EXPECT_EQ(memo->Lines(), lines); // the new window got the text

    std::vector<std::wstring> many;
    for (int i = 0; i < 200; ++i)
        many.push_back(L"行 " + std::to_wstring(i));
    memo->SetLines(many);
    EXPECT_EQ(SendMessageW(window, EM_GETLINECOUNT, 0, 0), 200);
    // Page Down on 200 lines in an 80-pixel memo moves the first visible line off 0.
    SendMessageW(window, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_GT(SendMessageW(window, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    // Empty text reads back as no lines at all, not as one empty line.
    memo->SetText(L"");
    EXPECT_TRUE(memo->Lines().empty());
}

TEST_F(ScrollAndPageControlsTest, SpinEditStepsByArrowsAndKeysWithinItsLimits)
{
    auto* spin = Add<TSpinEdit>();
    spin->SetBounds(10, 10, 100, 24);
    spin->SetMinValue(-2);
    spin->SetMaxValue(10);
    spin->SetIncrement(3);
    spin->SetValue(4);
    // The arrows are a separate up-down window, a child of the edit.
    HWND arrows = spin->ButtonHandle();
    ASSERT_NE(arrows, nullptr);
    wchar_t name[32] = {};
    GetClassNameW(arrows, name, 32);
    EXPECT_STREQ(name, L"msctls_updown32");
    EXPECT_EQ(GetParent(arrows), spin->Handle());

    RECT r{};
    GetClientRect(arrows, &r);
    // The upper quarter of the arrows is the up arrow and the lower quarter the down arrow. Each
    // click steps by the increment of 3: 4 + 3 = 7.
    Click(arrows, {r.right / 2, r.bottom / 4}); // the up arrow
    EXPECT_EQ(spin->Value(), 7);
    Click(arrows, {r.right / 2, r.bottom / 4});
    // 7 + 3 would be 13, past the maximum of 10.
    EXPECT_EQ(spin->Value(), 10); // held at the maximum
    Click(arrows, {r.right / 2, r.bottom * 3 / 4});
    EXPECT_EQ(spin->Value(), 7);
    // Down arrow keys in the edit step the same way: 7, 4, 1, -2, the last at the minimum.
    Key(spin->Handle(), VK_DOWN);
    Key(spin->Handle(), VK_DOWN);
    Key(spin->Handle(), VK_DOWN);
    EXPECT_EQ(spin->Value(), -2);
    EXPECT_EQ(spin->Text(), L"-2");
    spin->SetText(L"99");
    EXPECT_EQ(spin->Value(), 10); // typed text is read within the limits
}

TEST_F(ScrollAndPageControlsTest, UpDownShowsItsPositionInItsEditAndForgetsAFreedEdit)
{
    auto* edit = Add<TEdit>();
    edit->SetBounds(10, 10, 80, 24);
    auto* arrows = Add<TUpDown>();
    arrows->SetMax(5);
    arrows->SetAssociate(edit);
    int changes = 0;
    arrows->OnChange = [&](TObject*) { ++changes; };
    RECT r{};
    GetClientRect(arrows->Handle(), &r);
    // Two clicks on the up arrow from 0 give 2, each one reported, and the edit shows the value.
    // The window's buddy is the edit's window.
    Click(arrows->Handle(), {r.right / 2, r.bottom / 4});
    Click(arrows->Handle(), {r.right / 2, r.bottom / 4});
    EXPECT_EQ(arrows->Position(), 2);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(edit->Text(), L"2");
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(arrows->Handle(), UDM_GETBUDDY, 0, 0)), edit->Handle());

    // Freeing the associated edit clears the association, so Associate() then reads null.
    edit->Free();
    EXPECT_EQ(arrows->Associate(), nullptr);
    // 9 is held at the maximum of 5.
    arrows->SetPosition(9);
    EXPECT_EQ(arrows->Position(), 5);
    // Without an edit the arrows still step the position.
    Click(arrows->Handle(), {r.right / 2, r.bottom * 3 / 4});
    EXPECT_EQ(arrows->Position(), 4);
    // Only one more change is counted across the set from code and the click.
    EXPECT_EQ(changes, 3);
}

TEST_F(ScrollAndPageControlsTest, ProgressBarStaysInsideItsRange)
{
    auto* progress = Add<TProgressBar>();
    // From 0 in steps of 30: 30, 60, then 90 and 120, which is held at the maximum of 100.
    progress->SetStep(30);
    progress->StepIt();
    progress->StepIt();
    EXPECT_EQ(SendMessageW(progress->Handle(), PBM_GETPOS, 0, 0), 60);
    progress->StepIt();
    progress->StepIt();
    EXPECT_EQ(progress->Position(), 100);
    EXPECT_EQ(SendMessageW(progress->Handle(), PBM_GETPOS, 0, 0), 100);
    // Lowering the maximum below the position pulls the position down to it, also when read
    // through the Position property.
    progress->SetMax(50);
    EXPECT_EQ(progress->Position(), 50);
    EXPECT_EQ(ReadIntProp(progress, L"Position"), 50);
}

TEST_F(ScrollAndPageControlsTest, PageControlShowsThePageTheUserPicks)
{
    auto* pages = Add<TPageControl>();
    pages->SetBounds(10, 10, 300, 200);
    std::vector<TTabSheet*> sheets;
    for (const wchar_t* caption : {L"常规", L"视频", L"音频"}) {
        // Each sheet gets an edit, so that Ctrl+Tab can later start from a control on a page.
        auto* sheet = Add<TTabSheet>(pages);
        sheet->SetCaption(caption);
        Add<TEdit>(sheet);
        sheets.push_back(sheet);
    }
    int changes = 0;
    pages->OnChange = [&](TObject*) { ++changes; };
    HWND window = pages->Handle();
    EXPECT_EQ(SendMessageW(window, TCM_GETITEMCOUNT, 0, 0), 3);
    // The first sheet is active at the start, and only the active sheet's window is visible.
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_TRUE(IsWindowVisible(sheets[0]->Handle()));
    EXPECT_FALSE(IsWindowVisible(sheets[1]->Handle()));
    // A sheet fills the display area of the tab control, in left edge and in width.
    const RECT area = pages->DisplayRect();
    EXPECT_EQ(sheets[0]->Left(), area.left);
    EXPECT_EQ(sheets[0]->Width(), area.right - area.left);

    RECT tab{};
    // The click lands in the middle of the third tab's rectangle, as the tab control reports it.
    SendMessageW(window, TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&tab));
    Click(window, {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    EXPECT_TRUE(IsWindowVisible(sheets[2]->Handle()));
    EXPECT_FALSE(IsWindowVisible(sheets[0]->Handle()));
    // Only the user's pick counted: one change.
    EXPECT_EQ(changes, 1);

    // Ctrl+Tab from a control on the page turns to the next page, round to the first.
    BYTE keys[256] = {};
    // Sent keys do not change the keyboard state, so Ctrl is marked down in it by hand for Tab to
    // be read as Ctrl+Tab. It is released again afterwards.
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    auto* edit = static_cast<TWinControl*>(sheets[2]->Controls(0));
    edit->SetFocus();
    // The key is posted rather than sent, so it goes through the application's message loop, which
    // ProcessMessages runs.
    PostMessageW(edit->Handle(), WM_KEYDOWN, VK_TAB, 0);
    Application->ProcessMessages();
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    // From the third and last page, Ctrl+Tab wraps round to the first.
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_EQ(changes, 2);

    // A new caption reaches the tab's text in the window.
    sheets[0]->SetCaption(L"基本");
    wchar_t text[16] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 16;
    SendMessageW(window, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, L"基本");

    sheets[0]->Free(); // the active page goes: its neighbour shows
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
    EXPECT_TRUE(IsWindowVisible(sheets[1]->Handle()));
    EXPECT_EQ(SendMessageW(window, TCM_GETITEMCOUNT, 0, 0), 2);
}

TEST_F(ScrollAndPageControlsTest, GroupBoxHoldsControlsTabReaches)
{
    auto* group = Add<TGroupBox>();
    group->SetCaption(L"视频");
    auto* first = Add<TEdit>();
    auto* inner = Add<TEdit>(group);
    first->SetFocus();
    // The edit inside the group box follows the form's edit in tab order, found by asking the
    // platform for the next tab stop after it.
    EXPECT_EQ(GetNextDlgTabItem(Form->Handle(), first->Handle(), FALSE), inner->Handle());
    EXPECT_EQ(ReadTextProp(group, L"Caption"), L"视频");
}

} // namespace
