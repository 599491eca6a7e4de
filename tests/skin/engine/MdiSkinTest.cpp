// The skin gallery's MDI window skinned: while its active child is maximized every child
// keeps the platform's caption and frame (outside the client's view) and the frame's bar
// shows the child's buttons, which act on it when clicked with the mouse; tiling,
// cascading, restoring or minimizing give the children their skinned frames back (caption
// kept, its buttons drawn by the skin); children destroyed through the client leave the
// frame's own menu on the bar; unskinned, a child keeps its client size; the client shows
// no scroll bars unless the skin keeps them; a right click on a child's caption is the
// child's own.
#include "MenuScript.h"
#include "SkinnedForm.h"

#include "skin/engine/menus/MenuBarSkin.h"
#include "tools/skin-gallery/GalleryMdi.h"
#include "framework/Handles.h"
#include "framework/Menus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace skinned;

constexpr LONG_PTR kBoxes = WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

bool HasWindowRegion(HWND window)
{
    const TGdiHandle<HRGN> region(CreateRectRgn(0, 0, 0, 0));
    return GetWindowRgn(window, region.get()) != ERROR;
}

class MdiSkin : public SkinnedFormTest {
protected:
    void TearDown() override
    {
        if (Frame)
            Frame->Free();
        Pump();
        SkinnedFormTest::TearDown();
    }
    // The gallery's MDI window, once it and its children are skinned.
    TFormSkin* Open(bool maximizeChild)
    {
        Frame = ShowGalleryMdiWindow(*Form, maximizeChild);
        SetForegroundWindow(Frame->Handle());
        TFormSkin* skinned = nullptr;
        const bool ready = PumpUntil([&] {
            skinned = Manager->FindForm(Frame->Handle());
            if (!skinned || skinned->State() != lsReady || !skinned->MenuBar())
                return false;
            for (int i = 0; i < Frame->MDIChildCount(); ++i) {
                TFormSkin* child = Manager->FindForm(Frame->MDIChildren(i)->Handle());
                if (!child || child->State() != lsReady)
                    return false;
            }
            return true;
        });
        Pump();
        EXPECT_TRUE(ready) << "the MDI window and its children were skinned";
        return ready ? skinned : nullptr;
    }
    std::vector<HWND> Children() const
    {
        std::vector<HWND> children;
        for (HWND w = GetWindow(Frame->ClientHandle(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
            if (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_MDICHILD)
                children.push_back(w);
        return children;
    }
    // Every child has the skin's frame: its caption stays (the client maximizes it by it),
    // its caption buttons are the skin's, and its shape is cut by the skin.
    void ExpectSkinnedChildren(const char* when) const
    {
        for (HWND child : Children()) {
            if (IsIconic(child))
                continue;
            const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
            EXPECT_FALSE(IsZoomed(child)) << when;
            EXPECT_EQ(style & WS_CAPTION, WS_CAPTION) << when << ": the child keeps its caption";
            EXPECT_EQ(style & kBoxes, 0) << when << ": the skin draws the child's caption buttons";
            EXPECT_TRUE(HasWindowRegion(child)) << when << ": the skin cuts the child's shape";
        }
    }
    // Every child has the platform's caption buttons and no region (the maximized child's
    // frame lies outside the client's view).
    void ExpectPlatformChildren(const char* when) const
    {
        for (HWND child : Children()) {
            EXPECT_EQ(GetWindowLongPtrW(child, GWL_STYLE) & kBoxes, kBoxes) << when;
            EXPECT_FALSE(HasWindowRegion(child)) << when << ": no region cuts a maximized child";
        }
    }
    int VisibleBarButtons(const TFormSkin& skinned) const
    {
        int count = 0;
        for (const auto& button : skinned.TitleButtons())
            count += button->Element.Visibility == 100 && button->Visible;
        return count;
    }
    std::vector<std::wstring> BarCaptions(const TFormSkin& skinned) const
    {
        std::vector<std::wstring> texts;
        for (const auto& entry : skinned.MenuBar()->Items())
            texts.push_back(entry->Caption);
        return texts;
    }

    TForm* Frame = nullptr;
};

TEST_F(MdiSkin, TheMaximizedChildsButtonsOnTheFramesBarActOnItWhenClicked)
{
    struct TCase {
        const char* Name;
        int Button;  // 0 minimize, 1 restore, 2 close
        std::function<void(TFormSkin&, HWND)> Check;
    };
    const TCase cases[] = {
        {"minimize", 0,
         [this](TFormSkin& skinned, HWND child) {
             EXPECT_TRUE(IsIconic(child)) << "minimized";
             EXPECT_EQ(GetWindowLongPtrW(child, GWL_STYLE) & kBoxes, kBoxes) << "a minimized child has its caption";
             EXPECT_EQ(VisibleBarButtons(skinned), 0);
             ExpectSkinnedChildren("minimize");
         }},
        {"restore", 1,
         [this](TFormSkin& skinned, HWND child) {
             EXPECT_FALSE(IsZoomed(child) || IsIconic(child)) << "restored";
             EXPECT_EQ(VisibleBarButtons(skinned), 0);
             ExpectSkinnedChildren("restore");
         }},
        {"close", 2,
         [this](TFormSkin& skinned, HWND child) {
             EXPECT_FALSE(IsWindow(child)) << "closed";
             EXPECT_EQ(Frame->MDIChildCount(), 2);
             EXPECT_TRUE(skinned.ActiveChildMaximized()) << "the next child is maximized in its place";
             EXPECT_EQ(VisibleBarButtons(skinned), 3);
             ExpectPlatformChildren("close");
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFormSkin* skinned = Open(true);
        ASSERT_NE(skinned, nullptr);
        ASSERT_TRUE(skinned->ActiveChildMaximized());
        ExpectPlatformChildren("maximized");
        std::vector<const TWinSysButton*> buttons;
        for (const auto& button : skinned->TitleButtons())
            if (button->Element.Visibility == 100 && button->Visible)
                buttons.push_back(button.get());
        ASSERT_EQ(buttons.size(), 3u) << "the child's three buttons on the bar";
        const HWND child = Frame->ActiveMDIChild()->Handle();
        const RECT window = ScreenRect(Frame->Handle());
        const RECT& r = buttons[static_cast<std::size_t>(c.Button)]->Rect;
        const POINT at{window.left + (r.left + r.right) / 2, window.top + (r.top + r.bottom) / 2};
        MouseInput({{0, at}, {MOUSEEVENTF_LEFTDOWN, at}});
        MouseInput({{MOUSEEVENTF_LEFTUP, at}});
        PumpUntil([&] { return !IsWindow(child) || !IsZoomed(child); });
        Pump();
        c.Check(*skinned, child);
        Frame->Free();
        Frame = nullptr;
        Pump();
    }
}

TEST_F(MdiSkin, TilingOrCascadingGivesTheChildrenTheirSkinnedFramesBack)
{
    const std::pair<const char*, void (TCustomForm::*)()> arrangements[] = {{"tile", &TCustomForm::Tile},
                                                                            {"cascade", &TCustomForm::Cascade}};
    for (const auto& [name, arrange] : arrangements) {
        SCOPED_TRACE(name);
        TFormSkin* skinned = Open(true);
        ASSERT_NE(skinned, nullptr);
        ASSERT_EQ(VisibleBarButtons(*skinned), 3);
        (Frame->*arrange)();
        Pump();
        EXPECT_FALSE(Manager->MdiChildMaximized());
        EXPECT_FALSE(skinned->ActiveChildMaximized());
        ExpectSkinnedChildren(name);
        EXPECT_EQ(VisibleBarButtons(*skinned), 0) << "no child buttons on the bar";
        // Maximized again from the frame's Window menu item: the platform's frames again.
        SendMessageW(Frame->ClientHandle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(Frame->ActiveMDIChild()->Handle()),
                     0);
        Pump();
        EXPECT_TRUE(Manager->MdiChildMaximized());
        ExpectPlatformChildren("maximized again");
        Frame->Free();
        Frame = nullptr;
        Pump();
    }
}

TEST_F(MdiSkin, ChildrenDestroyedThroughTheClientLeaveTheFramesOwnMenuOnTheBar)
{
    TFormSkin* skinned = Open(true);
    ASSERT_NE(skinned, nullptr);
    using Texts = std::vector<std::wstring>;
    ASSERT_EQ(BarCaptions(*skinned), (Texts{L"文件(&F)", L"文档(&D)", L"窗口(&W)"}));
    // As a program destroys its children without the framework's help.
    std::vector<HWND> children = Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        SendMessageW(Frame->ClientHandle(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(children[i]), 0);
        Pump();
        const bool last = i + 1 == children.size();
        EXPECT_EQ(VisibleBarButtons(*skinned), last ? 0 : 3) << i;
    }
    EXPECT_EQ(BarCaptions(*skinned), (Texts{L"文件(&F)", L"窗口(&W)"}));
    EXPECT_EQ(skinned->MenuBar()->Items()[1]->SourceItem, Frame->Menu()->Items()->Items(1));
    EXPECT_FALSE(Manager->MdiChildMaximized());
    EXPECT_EQ(GetMenu(Frame->Handle()), nullptr) << "the skin keeps the platform's bar off the frame";
}

TEST_F(MdiSkin, AChildMadeThroughTheClientIsSkinnedAndTheBarFollowsTheClientsMenus)
{
    TFormSkin* skinned = Open(false);
    ASSERT_NE(skinned, nullptr);
    ASSERT_TRUE(Skin->MenuUpdate());
    // A child of a class of its own, made by the client as a program without the
    // framework makes it, not activated yet.
    WNDCLASSW type{};
    type.lpfnWndProc = DefMDIChildProcW;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = L"KivoraTestMdiChild";
    type.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    RegisterClassW(&type);
    MDICREATESTRUCTW create{};
    create.szClass = type.lpszClassName;
    create.szTitle = L"原始子窗口 raw child";
    create.hOwner = type.hInstance;
    create.x = 40;
    create.y = 40;
    create.cx = 260;
    create.cy = 160;
    const auto raw = reinterpret_cast<HWND>(
        SendMessageW(Frame->ClientHandle(), WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
    ASSERT_NE(raw, nullptr);
    EXPECT_FALSE(Skin->MenuUpdate()) << "the client's menus are the bar's while children are made through it";
    // The client asked to refresh the frame's menu: the new child is skinned then.
    SendMessageW(Frame->ClientHandle(), WM_MDIREFRESHMENU, 0, 0);
    Pump();
    TFormSkin* child = Manager->FindForm(raw);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->MdiKind(), mdChild);
    EXPECT_EQ(child->State(), lsReady);
    // The framework's children switched: the bar follows the menus the client sets.
    using Texts = std::vector<std::wstring>;
    SendMessageW(Frame->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Frame->MDIChildren(1)->Handle()), 0);
    Pump();
    EXPECT_EQ(BarCaptions(*skinned), (Texts{L"文件(&F)", L"文档(&D)", L"窗口(&W)"}));
    EXPECT_EQ(skinned->MenuBar()->Items()[1]->SourceItem, Frame->ActiveMDIChild()->Menu()->Items()->Items(0));
    // Every child gone: the frame's own menu, and the skin's MenuUpdate as it was.
    for (HWND w : Children())
        SendMessageW(Frame->ClientHandle(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(w), 0);
    Pump();
    EXPECT_FALSE(IsWindow(raw));
    EXPECT_EQ(BarCaptions(*skinned), (Texts{L"文件(&F)", L"窗口(&W)"}));
    EXPECT_TRUE(Skin->MenuUpdate());
    // Unskinned while such a child lives: the skin's menu updates are on again for the
    // other windows it serves.
    ASSERT_NE(SendMessageW(Frame->ClientHandle(), WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)), 0);
    EXPECT_FALSE(Skin->MenuUpdate());
    Manager->SetPendingSkin(Skin);
    Manager->ScheduleAction(saSwitchOff, 1);
    Manager->ApplyPendingAction();
    Pump();
    EXPECT_TRUE(Skin->MenuUpdate());
    for (HWND w : Children())
        SendMessageW(Frame->ClientHandle(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(w), 0);
    UnregisterClassW(type.lpszClassName, type.hInstance);
}

TEST_F(MdiSkin, UnskinnedAChildKeepsItsClientSize)
{
    ASSERT_NE(Open(false), nullptr);
    const HWND child = Frame->ActiveMDIChild()->Handle();
    RECT skinnedClient{};
    GetClientRect(child, &skinnedClient);
    Manager->SetPendingSkin(Skin);
    Manager->ScheduleAction(saSwitchOff, 1);
    Manager->ApplyPendingAction();
    Pump();
    ASSERT_EQ(Manager->FindForm(child), nullptr);
    RECT client{};
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, skinnedClient.right);
    EXPECT_EQ(client.bottom, skinnedClient.bottom);
    EXPECT_EQ(GetWindowLongPtrW(child, GWL_STYLE) & kBoxes, kBoxes) << "the platform's caption buttons back";
}

TEST_F(MdiSkin, TheClientShowsNoScrollBarsUnlessTheSkinKeepsThem)
{
    const std::pair<TSkinOptions, bool> cases[] = {{TSkinOptions{}, false}, {TSkinOptions{xoMDIScrollbar}, true}};
    for (const auto& [options, bars] : cases) {
        SCOPED_TRACE(bars ? "xoMDIScrollbar" : "no options");
        Skin->SetOptions(options);
        ASSERT_NE(Open(false), nullptr);
        // A child moved partly out of the client's view, and the client's bars shown to
        // scroll to it (as a client does then; Wine's does not by itself).
        SetWindowPos(Frame->MDIChildren(0)->Handle(), nullptr, 480, 330, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ShowScrollBar(Frame->ClientHandle(), SB_BOTH, TRUE);
        Pump();
        EXPECT_EQ((GetWindowLongPtrW(Frame->ClientHandle(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) != 0, bars);
        RECT window{}, client{};
        GetWindowRect(Frame->ClientHandle(), &window);
        GetClientRect(Frame->ClientHandle(), &client);
        const int edges = (window.right - window.left) - client.right;
        EXPECT_EQ(edges > 2 * GetSystemMetrics(SM_CXEDGE), bars) << "room for a vertical bar: " << edges;
        Frame->Free();
        Frame = nullptr;
        Pump();
    }
}

// What the MDI windows do at the moments Wine would paint its own frame on them: each
// child is shown (the client paints it at once) and each child is destroyed while the
// frame's form is freed (the client puts the frame's menu back and redraws the frame).
class TMdiMoments {
public:
    explicit TMdiMoments(TSkinManager& manager)
    {
        gManager = &manager;
        gMoments = this;
        FHook = SetWindowsHookExW(WH_CALLWNDPROC, Seen, nullptr, GetCurrentThreadId());
    }
    ~TMdiMoments()
    {
        UnhookWindowsHookEx(FHook);
        gMoments = nullptr;
    }
    TMdiMoments(const TMdiMoments&) = delete;
    TMdiMoments& operator=(const TMdiMoments&) = delete;
    int ShownUnskinned = 0, Shown = 0;             // children shown before the skin had them, all shown
    int DestroyedUnderShownFrame = 0, Destroyed = 0;  // children destroyed while the frame showed, all

private:
    static LRESULT CALLBACK Seen(int code, WPARAM sent, LPARAM info)
    {
        const auto* m = reinterpret_cast<const CWPSTRUCT*>(info);
        if (code == HC_ACTION && gMoments && (GetWindowLongPtrW(m->hwnd, GWL_EXSTYLE) & WS_EX_MDICHILD)) {
            if (m->message == WM_WINDOWPOSCHANGING &&
                (reinterpret_cast<const WINDOWPOS*>(m->lParam)->flags & SWP_SHOWWINDOW)) {
                ++gMoments->Shown;
                gMoments->ShownUnskinned += gManager->FindForm(m->hwnd) == nullptr;
            } else if (m->message == WM_DESTROY) {
                ++gMoments->Destroyed;
                gMoments->DestroyedUnderShownFrame += IsWindowVisible(GetAncestor(m->hwnd, GA_ROOT)) != FALSE;
            }
        }
        return CallNextHookEx(nullptr, code, sent, info);
    }
    static inline TMdiMoments* gMoments = nullptr;
    static inline TSkinManager* gManager = nullptr;
    HHOOK FHook = nullptr;
};

TEST_F(MdiSkin, NoChildShowsOrGoesWithThePlatformsFrameOnScreen)
{
    const TMdiMoments moments(*Manager);
    ASSERT_NE(Open(false), nullptr);
    Frame->Menu()->Items()->Items(0)->Items(0)->Click();  // 新建子窗口
    Pump();
    EXPECT_EQ(Frame->MDIChildCount(), 4);
    EXPECT_GE(moments.Shown, 4);
    EXPECT_EQ(moments.ShownUnskinned, 0) << "a child was shown before the skin took it";
    // Freed with its children open, as closing the window does.
    Frame->Free();
    Frame = nullptr;
    Pump();
    EXPECT_EQ(moments.Destroyed, 4);
    EXPECT_EQ(moments.DestroyedUnderShownFrame, 0) << "children went while the unskinned frame was on the screen";
}

TEST_F(MdiSkin, ARightClickOnAChildsCaptionIsTheChildsOwn)
{
    ASSERT_NE(Open(false), nullptr);
    TCustomForm* child = Frame->ActiveMDIChild();
    ASSERT_NE(child, nullptr);
    const RECT r = ScreenRect(child->Handle());
    const POINT at{r.left + 60, r.top + 10};
    ASSERT_EQ(SendMessageW(child->Handle(), WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), HTCAPTION);
    int pressesSeen = 0;
    const TWndMethod own = child->WindowProc;
    child->WindowProc = [&, own](TMessage& m) {
        if (m.Msg == WM_NCRBUTTONDOWN)
            ++pressesSeen;
        own(m);
    };
    // A menu that opens is noted and closed.
    bool menuShown = false;
    TMenuScript script({[&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        if (GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE))) {
            menuShown = true;
            EndMenu();
        }
        return false;
    }});
    MouseInput({{0, at}, {MOUSEEVENTF_RIGHTDOWN, at}});
    MouseInput({{MOUSEEVENTF_RIGHTUP, at}});
    PumpUntil([] { return false; }, std::chrono::milliseconds(400));
    child->WindowProc = own;
    EXPECT_EQ(pressesSeen, 1) << "the press went on to the child's own handling";
    EXPECT_FALSE(menuShown) << "no skinned window menu";
}

}  // namespace
