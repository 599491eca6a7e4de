// Skinned scroll bars on real windows: the covers lie exactly on the system's scroll-bar
// rectangles after resizing and scrolling (by messages, keys, the wheel and new content),
// follow the control's visibility, hand presses back so that dragging the skinned thumb
// scrolls the memo, and keep no GDI objects over many cycles.
#include "GdiCount.h"
#include "SkinnedForm.h"

#include "skin/engine/SkinMessages.h"
#include "skin/engine/controls/ScrollBarCover.h"
#include "skin/engine/controls/SkinScrollbar.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/GroupBox.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/Memo.h"
#include "framework/controls/ScrollBar.h"

#include <commctrl.h>

#include <string>

using namespace skinned;

namespace {

// Builds count unwrapped lines, each with its own number and text longer than the memos below are
// wide, so a memo without word wrap also needs a horizontal bar.
std::vector<std::wstring> LongLines(int count)
{
    std::vector<std::wstring> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(L"第 " + std::to_wstring(i) + L" 行 line of text that is wider than the memo is, to need a horizontal bar");
    return lines;
}

// Adds to SkinnedFormTest the checks that compare each scroll-bar cover with what GetScrollBarInfo
// reports for the window it covers.
class ScrollSkin : public SkinnedFormTest {
protected:
    // The tests treat a null result as the control having no scroll-bar skin.
    TSkinScrollbar* ScrollSkinOf(TComponent* control) { return As<TSkinScrollbar>(SkinOf(control)); }

    // The cover lies on the bar the system reports, or is hidden when the system shows none.
    static void ExpectOnBar(TWScrollbar* cover, const std::string& what)
    {
        ASSERT_NE(cover, nullptr) << what;
        // Indexed by the cover's Mode(): 0 is checked against the horizontal bar, 1 against the
        // vertical bar, and 2 against the client object, which is how a scroll-bar control's own
        // window reports its bar.
        static const LONG objects[] = {OBJID_HSCROLL, OBJID_VSCROLL, OBJID_CLIENT};
        SCROLLBARINFO info{};
        info.cbSize = sizeof(info);
        // The system's bar is read first. The pump after it lets the cover handle the
        // notifications of the same change before the two are compared.
        ASSERT_TRUE(GetScrollBarInfo(cover->Target(), objects[cover->Mode()], &info)) << what;
        Pump();
        // rgstate[0] describes the bar as a whole. A bar the system does not show must leave the
        // cover both marked hidden and hidden on screen.
        if (info.rgstate[0] & STATE_SYSTEM_INVISIBLE) {
            EXPECT_FALSE(cover->Shown()) << what;
            EXPECT_FALSE(IsWindowVisible(cover->Handle())) << what;
            return;
        }
        EXPECT_TRUE(cover->Shown()) << what;
        EXPECT_TRUE(IsWindowVisible(cover->Handle())) << what;
        // ScreenRect gives screen coordinates, the same space as rcScrollBar, so the rectangles
        // compare directly.
        const RECT placed = ScreenRect(cover->Handle());
        EXPECT_TRUE(EqualRect(&placed, &info.rcScrollBar))
            << what << ": cover " << placed.left << "," << placed.top << "," << placed.right << "," << placed.bottom
            << " bar " << info.rcScrollBar.left << "," << info.rcScrollBar.top << "," << info.rcScrollBar.right << ","
            << info.rcScrollBar.bottom;
        // Above the scrolled window, with at most its other cover between.
        EXPECT_TRUE(cover->LiesAboveTarget()) << what;
        // Thumbs are compared only on an enabled bar. UpdateWindow runs any pending paint of the
        // cover before its thumb offsets are read.
        if (!(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE)) {
            UpdateWindow(cover->Handle());
            // Both sides are offsets from the bar's own top (or left), so a cover that lies on the
            // bar must report the same numbers.
            EXPECT_EQ(cover->ThumbStart(), info.xyThumbTop) << what << ": the skinned thumb is where the system's is";
            EXPECT_EQ(cover->ThumbEnd(), info.xyThumbBottom) << what;
        }
    }
    // Checks every cover the control's skin holds and skips a null one, as for a scroll-bar
    // control, which gets only the cover of its own kind.
    void ExpectCovers(TComponent* control, const std::string& what)
    {
        TSkinScrollbar* skin = ScrollSkinOf(control);
        ASSERT_NE(skin, nullptr) << what;
        for (TWScrollbar* cover : {skin->HorzBar(), skin->VertBar()})
            if (cover)
                ExpectOnBar(cover, what);
    }
};

TEST_F(ScrollSkin, CoversLieOnTheSystemBarsAfterResizingAndScrolling)
{
    // 200 long lines with both bars and no wrap give the memo two visible bars. The list box
    // starts with three items, too few for a bar.
    auto* memo = Add<TMemo>(nullptr, 8, 8, 300, 200);
    memo->SetScrollBars(ssBoth);
    memo->SetWordWrap(false);
    memo->SetLines(LongLines(200));
    auto* list = Add<TListBox>(nullptr, 320, 8, 200, 150);
    for (int i = 0; i < 3; ++i)
        list->Items()->Add(L"项目 " + std::to_wstring(i));
    auto* bar = Add<TScrollBar>(nullptr, 540, 8, 17, 200);
    bar->SetKind(sbVertical);
    bar->SetParams(30, 0, 100);
    ShowSkinned();

    ExpectCovers(memo, "memo");
    // With three items the list box shows no bar, so ExpectOnBar takes its hidden branch.
    ExpectCovers(list, "list box with few items (no bar)");
    ExpectCovers(bar, "scroll bar control");
    // A vertical scroll-bar control gets a vertical cover and no horizontal one.
    ASSERT_NE(ScrollSkinOf(bar)->VertBar(), nullptr);
    EXPECT_EQ(ScrollSkinOf(bar)->HorzBar(), nullptr);

    // Growing the memo moves both system bars, and the covers must move with them.
    memo->SetBounds(8, 8, 360, 260);
    ExpectCovers(memo, "memo after resizing");
    SendMessageW(memo->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
    ExpectCovers(memo, "memo after a page down");
    // Scrolling without a scroll notification: the caret moved to the end by keys.
    SendMessageW(memo->Handle(), WM_KEYDOWN, VK_END, 0);
    // VK_END alone reaches only the end of the current line. EM_SETSEL past the text's length puts
    // the caret at the very end, and EM_SCROLLCARET scrolls it into view with no WM_VSCROLL.
    SendMessageW(memo->Handle(), EM_SETSEL, 100000, 100000);
    SendMessageW(memo->Handle(), EM_SCROLLCARET, 0, 0);
    ExpectCovers(memo, "memo scrolled to its caret");
    // EM_LINESCROLL takes characters across in wParam and lines down in lParam: here 40 characters
    // right and 30 lines up.
    SendMessageW(memo->Handle(), EM_LINESCROLL, 40, -30);
    ExpectCovers(memo, "memo scrolled by lines");

    // New items make the list's bar appear: its cover follows.
    for (int i = 3; i < 100; ++i)
        list->Items()->Add(L"项目 " + std::to_wstring(i));
    // 97 more items, 100 in all, overflow the 150-pixel list, so its vertical bar appears and its
    // cover must show.
    ExpectCovers(list, "list box whose bar appeared");
    ASSERT_TRUE(ScrollSkinOf(list)->VertBar()->Shown());
    list->SetTopIndex(50);
    ExpectCovers(list, "list box scrolled by its top index");
    // A delta of minus WHEEL_DELTA is one notch toward the user, which scrolls the list down.
    SendMessageW(list->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    ExpectCovers(list, "list box after the wheel");

    // Setting the position in code sends the control no scroll message, yet the cover's thumb must
    // still follow.
    bar->SetPosition(90);
    ExpectCovers(bar, "scroll bar control moved in code");
    bar->SetBounds(540, 40, 17, 120);
    ExpectCovers(bar, "scroll bar control resized");

    // Hiding the control hides its covers; showing it brings them back in place.
    memo->SetVisible(false);
    // The pump lets the covers handle the memo's hiding before their windows are checked.
    Pump();
    EXPECT_FALSE(IsWindowVisible(ScrollSkinOf(memo)->VertBar()->Handle()));
    EXPECT_FALSE(IsWindowVisible(ScrollSkinOf(memo)->HorzBar()->Handle()));
    memo->SetVisible(true);
    ExpectCovers(memo, "memo shown again");
}

TEST_F(ScrollSkin, SimpleComboListGetsItsBarsCoveredOnce)
{
    // A csSimple combo keeps its list always shown, so the list's bar is visible without dropping
    // anything down.
    auto* combo = Add<TComboBox>(nullptr, 8, 8, 150, 120);
    combo->SetStyle(csSimple);
    for (int i = 0; i < 40; ++i)
        combo->Items()->Add(L"项 " + std::to_wstring(i));
    ShowSkinned();
    // GetComboBoxInfo gives the list window inside the combo. The bars belong to the skin of that
    // window, not to the combo's skin.
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(combo->Handle(), &info));
    auto* cover = As<TSkinScrollbarH>(SkinOfWindow(info.hwndList));
    ASSERT_NE(cover, nullptr) << "the list's bars are the list cover's";
    ExpectOnBar(cover->VertBar(), "simple combo's list");
    EXPECT_TRUE(cover->VertBar()->Shown());
    // VK_END moves the list's selection to its last item, which scrolls it to the end.
    SendMessageW(info.hwndList, WM_KEYDOWN, VK_END, 0);
    ExpectOnBar(cover->VertBar(), "simple combo's list at its end");
    // The box's skin switched off takes the list's skinned bars with it, and back.
    SendMessageW(combo->Handle(), WM_SKINENABLE, 0, 0);
    Pump();
    EXPECT_FALSE(cover->SkinActive());
    EXPECT_FALSE(IsWindowVisible(cover->VertBar()->Handle()));
    SendMessageW(combo->Handle(), WM_SKINENABLE, 1, 0);
    // The redraw of every frame and child after switching on makes the list and its cover paint
    // again before they are checked.
    RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    EXPECT_TRUE(cover->SkinActive());
    EXPECT_TRUE(IsWindowVisible(cover->VertBar()->Handle()));
    ExpectOnBar(cover->VertBar(), "simple combo's list skinned again");
    // Skinning the form's controls again finds the cover through the form's list.
    TFormSkin* skinned = Manager->FindForm(Form->Handle());
    // Running SkinFormControls again must reuse the list's existing cover rather than add a second
    // object, so the count of the form's skinned controls stays the same.
    const size_t count = skinned->Controls().Controls().size();
    skinned->Controls().SkinFormControls(*Form);
    EXPECT_EQ(skinned->Controls().Controls().size(), count);
}

TEST_F(ScrollSkin, WindowWithOnlyAVerticalBarHasItsHorizontalCoverHidden)
{
    // ssVertical only: the skin still makes a horizontal cover, but it must stay hidden because
    // the system shows no horizontal bar.
    auto* memo = Add<TMemo>(nullptr, 8, 8, 300, 200);
    memo->SetScrollBars(ssVertical);
    memo->SetLines(LongLines(100));
    ShowSkinned();
    TSkinScrollbar* skin = ScrollSkinOf(memo);
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(skin->HorzBar(), nullptr);
    EXPECT_FALSE(skin->HorzBar()->Shown());
    EXPECT_TRUE(skin->VertBar()->Shown());
    ExpectCovers(memo, "memo with a vertical bar only");
}

TEST_F(ScrollSkin, DraggingTheSkinnedThumbScrollsTheMemoAndArrowsStepIt)
{
    auto* memo = Add<TMemo>(nullptr, 8, 8, 300, 200);
    memo->SetScrollBars(ssVertical);
    memo->SetLines(LongLines(300));
    ShowSkinned();
    TWScrollbar* cover = ScrollSkinOf(memo)->VertBar();
    ASSERT_TRUE(cover && cover->Shown());
    const HWND window = memo->Handle();
    const auto firstLine = [&] { return static_cast<int>(SendMessageW(window, EM_GETFIRSTVISIBLELINE, 0, 0)); };
    ASSERT_EQ(firstLine(), 0);

    // Runs the cover's pending paint so ThumbStart and ThumbEnd are current before the press point
    // is worked out.
    UpdateWindow(cover->Handle());
    const RECT r = ScreenRect(cover->Handle());
    // Horizontal middle of the cover and the middle of its thumb. The thumb offsets count from the
    // cover's top, so r.top is added.
    const POINT thumb{(r.left + r.right) / 2, r.top + (cover->ThumbStart() + cover->ThumbEnd()) / 2};
    // Real mouse input: press on the thumb, move 20 and then 60 pixels down, release at the last
    // point.
    MouseInput({{MOUSEEVENTF_LEFTDOWN, thumb},
                {0, {thumb.x, thumb.y + 20}},
                {0, {thumb.x, thumb.y + 60}},
                {MOUSEEVENTF_LEFTUP, {thumb.x, thumb.y + 60}}});
    // Waits for both effects, the memo scrolled and the cover's press ended, because the input is
    // handled over several rounds of the loop.
    EXPECT_TRUE(PumpUntil([&] { return firstLine() > 0 && !cover->Pressed(); })) << "the drag scrolled the memo";
    const int dragged = firstLine();
    EXPECT_GT(dragged, 20);
    ExpectCovers(memo, "memo after the drag");

    // The second arrow steps one line down.
    const POINT arrow{(r.left + r.right) / 2, r.bottom - 3};
    // Three pixels above the cover's bottom lies inside its down arrow. One click must step
    // exactly one line.
    MouseInput({{MOUSEEVENTF_LEFTDOWN, arrow}, {MOUSEEVENTF_LEFTUP, arrow}});
    EXPECT_TRUE(PumpUntil([&] { return firstLine() != dragged && !cover->Pressed(); }));
    EXPECT_EQ(firstLine(), dragged + 1);
    // HitPart reports SB_ENDSCROLL when no part is pressed.
    EXPECT_EQ(cover->HitPart(), SB_ENDSCROLL) << "after the release no part shows pressed";
}

TEST_F(ScrollSkin, SkinEnableShowsTheNativeBarsAndBringsTheCoversBack)
{
    auto* memo = Add<TMemo>(nullptr, 8, 8, 300, 200);
    memo->SetScrollBars(ssBoth);
    memo->SetWordWrap(false);
    memo->SetLines(LongLines(100));
    auto* list = Add<TListBox>(nullptr, 320, 8, 200, 150);
    for (int i = 0; i < 60; ++i)
        list->Items()->Add(L"项目 " + std::to_wstring(i));
    // 200 wide and 17 high, with no SetKind call, unlike the vertical control in the first test.
    auto* bar = Add<TScrollBar>(nullptr, 540, 8, 200, 17);
    bar->SetParams(30, 0, 100);
    ShowSkinned();

    // For each control: record its skinned pixels, switch its skin off, expect the native bars,
    // switch the skin back on, and expect the very same pixels and covers on the system's bars.
    for (TWinControl* control : std::vector<TWinControl*>{memo, list, bar}) {
        TSkinScrollbar* skin = ScrollSkinOf(control);
        ASSERT_NE(skin, nullptr) << control->ClassName();
        const RECT area = ScreenRect(control->Handle());
        // Screen pixels of the control's area, taken from the form window, are the reference for
        // the skinned look.
        const auto skinned = Pixels(Form->Handle(), area);
        SendMessageW(control->Handle(), WM_SKINENABLE, 0, 0);
        EXPECT_FALSE(skin->SkinActive());
        for (TWScrollbar* cover : {skin->HorzBar(), skin->VertBar()}) {
            if (cover) {
                EXPECT_FALSE(IsWindowVisible(cover->Handle())) << control->ClassName();
            }
        }
        // The native bars look different from the skinned ones, so the pixels of the area must
        // change.
        EXPECT_NE(Pixels(Form->Handle(), area), skinned) << control->ClassName() << " shows its native bars";
        SendMessageW(control->Handle(), WM_SKINENABLE, 1, 0);
        EXPECT_TRUE(skin->SkinActive());
        EXPECT_EQ(Pixels(Form->Handle(), area), skinned) << control->ClassName() << " has its skinned bars back";
        // ClassName is a wide string. It is copied character by character into a std::string for
        // the gtest message.
        ExpectCovers(control, std::string(control->ClassName().begin(), control->ClassName().end()));
    }
}

TEST_F(ScrollSkin, ManyScrollDragAndPaintCyclesLeaveNoGdiObjectsBehind)
{
    auto* memo = Add<TMemo>(nullptr, 8, 8, 300, 200);
    memo->SetScrollBars(ssBoth);
    memo->SetWordWrap(false);
    memo->SetLines(LongLines(300));
    auto* list = Add<TListBox>(nullptr, 320, 8, 200, 150);
    for (int i = 0; i < 60; ++i)
        list->Items()->Add(L"项目 " + std::to_wstring(i));
    ShowSkinned();
    TWScrollbar* cover = ScrollSkinOf(memo)->VertBar();
    ASSERT_NE(cover, nullptr);
    // Counted after ShowSkinned, so objects that the first paints make and keep are part of the
    // settled count.
    const long settled = EngineGdiObjects();
    // A second count covers the GDI objects of the whole process from this point on.
    const TGdiCount processObjects;
    for (int i = 0; i < 500; ++i) {
        // The thumb-track position cycles through 0..199. Line down and page down alternate, and
        // the wheel alternates down and up, so the list goes back and forth.
        SendMessageW(memo->Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, i % 200), 0);
        SendMessageW(memo->Handle(), WM_VSCROLL, i % 2 ? SB_LINEDOWN : SB_PAGEDOWN, 0);
        SendMessageW(list->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, i % 2 ? WHEEL_DELTA : -WHEEL_DELTA), 0);
        // Every 50th cycle (i = 0, 50, ..., 450) the memo is resized by a few pixels. For example,
        // at i = 50 it becomes 301 by 200, since 50 % 7 is 1 and 50 % 5 is 0.
        if (i % 50 == 0)
            memo->SetBounds(8, 8, 300 + i % 7, 200 + i % 5);
        // The forced redraw of every frame and child makes the skin paint its bars each cycle, the
        // path where objects could be left behind.
        RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    Pump();
    // Only after the last pump may the engine's count be compared with the settled one.
    EXPECT_EQ(EngineGdiObjects(), settled);
    EXPECT_TRUE(processObjects.Check());
}

}  // namespace

namespace {

// The Skin3rd list names the scroll kinds too: "nil" keeps a memo's native bars,
// "embedscrollbar" covers the bars of a container's children, "scrollbar" a control's own.
TEST_F(ScrollSkin, SkinThirdPartyListChoosesScrollSkinning)
{
    // Each entry maps a class name to a scroll kind and is read when ShowSkinned skins the form's
    // controls.
    Skin->Skin3rd()->Add(L"TMemo=nil");
    Skin->Skin3rd()->Add(L"TGroupBox=embedscrollbar");
    Skin->Skin3rd()->Add(L"TListBox=scrollbar");
    auto* plain = Add<TMemo>(nullptr, 8, 8, 200, 100);
    plain->SetScrollBars(ssVertical);
    auto* group = Add<TGroupBox>(nullptr, 220, 8, 240, 200);
    auto* inside = Add<TMemo>(group, 10, 20, 200, 100);
    inside->SetScrollBars(ssVertical);
    auto* list = Add<TListBox>(nullptr, 8, 220, 200, 100);
    ShowSkinned();
    // The memo class mapped to "nil" gets no skin object at all, not even a scroll skin.
    EXPECT_EQ(SkinOf(plain), nullptr);
    EXPECT_NE(As<TSkinScrollbar>(SkinOf(inside)), nullptr) << "a child of the container";
    EXPECT_EQ(SkinOf(group), nullptr) << "the container itself keeps its look";
    EXPECT_NE(As<TSkinScrollbar>(SkinOf(list)), nullptr);
}

}  // namespace

namespace {

// A window without a framework form (as a system dialog is): its list box, and the list
// view of a shell view inside it, keep the system's bars (their owners draw and scroll
// them; the skin knows only the dialog's buttons, combo boxes, edits and size grip).
TEST_F(ScrollSkin, RawDialogListsKeepTheSystemsBars)
{
    // A class whose procedure is DefWindowProcW: no framework form stands behind the host, as with
    // a system dialog.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"KivoraRawListHost";
    // Registering the same class name again fails, and the class already registered stays usable
    // by name.
    RegisterClassExW(&wc);
    const HWND host = CreateWindowExW(0, wc.lpszClassName, L"列表 lists", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                      500, 360, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(host, nullptr);
    const HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, 10, 10,
                                      200, 120, host, nullptr, wc.hInstance, nullptr);
    for (int i = 0; i < 50; ++i)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((L"项 " + std::to_wstring(i)).c_str()));
    // If the shell-view class is not registered, CreateWindowExW returns null and the checks that
    // use view and items are skipped.
    const HWND view = CreateWindowExW(0, L"SHELLDLL_DefView", nullptr, WS_CHILD | WS_VISIBLE, 220, 10, 240, 200, host,
                                      nullptr, wc.hInstance, nullptr);
    HWND items = nullptr;
    if (view) {
        items = CreateWindowExW(0, WC_LISTVIEWW, nullptr, WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 240, 200, view,
                                nullptr, wc.hInstance, nullptr);
    }
    // The manager skins new top-level windows by itself; the children are there by then.
    if (!Manager->FindForm(host))
        Manager->SkinWindow(host);
    // Waits until the host's frame is fitted, by which time the skin has chosen which of its
    // children to skin.
    ASSERT_TRUE(PumpUntil([&] {
        const TFormSkin* skinned = Manager->FindForm(host);
        return skinned && skinned->State() == lsReady;
    }));
    Pump();
    TFormSkin* skinned = Manager->FindForm(host);
    // Find returns null for a child the skin made no object for.
    EXPECT_EQ(skinned->Controls().Find(list), nullptr) << "the raw list box";
    if (view) {
        EXPECT_EQ(skinned->Controls().Find(view), nullptr) << "the shell view";
    }
    if (items) {
        EXPECT_EQ(skinned->Controls().Find(items), nullptr) << "the shell view's list";
    }
    // Only the scroll bars the skin put there cover anything: the list box has none.
    int covers = 0;
    // Counts every child of the host except the two made here. Any other child would be a cover
    // the skin added.
    for (HWND child = GetWindow(host, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        covers += child != list && child != view;
    EXPECT_EQ(covers, 0);
    // Destroying the host leaves its skin object dead. PurgeDeadForms frees it before the
    // fixture's own teardown.
    DestroyWindow(host);
    Pump();
    Manager->PurgeDeadForms();
}

}  // namespace

namespace {

// Wine's SetScrollInfo with redraw paints the system bar straight onto the window: the
// cover, a sibling above it, clips that away, and after the paint messages it shows the
// skinned bar with the new thumb, not the system's.
TEST_F(ScrollSkin, SystemBarPaintedBySetScrollInfoStaysUnderTheCover)
{
    auto* memo = Add<TMemo>(nullptr, 8, 8, 300, 200);
    memo->SetScrollBars(ssVertical);
    memo->SetLines(LongLines(200));
    ShowSkinned();
    TWScrollbar* cover = ScrollSkinOf(memo)->VertBar();
    ASSERT_TRUE(cover && cover->Shown());
    const RECT bar = ScreenRect(cover->Handle());
    // Pixels of the cover's area before the thumb moves.
    const auto skinnedTop = Pixels(Form->Handle(), bar);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS;
    info.nPos = 100;
    // SetScrollInfo with redraw TRUE moves the thumb to 100 and paints the system bar at once,
    // before any message is pumped.
    SetScrollInfo(memo->Handle(), SB_VERT, &info, TRUE);
    // Read immediately, with no pump in between, the cover's area must still show the old skinned
    // pixels.
    EXPECT_EQ(Pixels(Form->Handle(), bar, false), skinnedTop) << "the system's paint did not reach the screen over the cover";
    SCROLLBARINFO now{};
    now.cbSize = sizeof(now);
    // The system's thumb after the change. The cover's ThumbStart must reach it once its paint
    // messages have been handled.
    GetScrollBarInfo(memo->Handle(), OBJID_VSCROLL, &now);
    EXPECT_TRUE(PumpUntil([&] { return cover->ThumbStart() == now.xyThumbTop; })) << "the skinned thumb follows";
    // Once the skinned thumb has moved, the area's pixels must differ from the earlier ones.
    EXPECT_NE(Pixels(Form->Handle(), bar, false), skinnedTop);
    ExpectOnBar(cover, "memo after SetScrollInfo");
}

}  // namespace
