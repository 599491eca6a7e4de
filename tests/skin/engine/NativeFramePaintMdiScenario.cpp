// The skin gallery's MDI window as a user works with it, in one test: opened with its
// children (the active one maximized, as the gallery's --mdi opens it), restored, a child
// made from the File menu, a child activated and maximized by clicks on its caption and
// its maximize button, restored with the restore button on the frame's bar, maximized
// again by a double click, another child activated, tiled, cascaded, the frame's title
// changed, two children closed with their close buttons and the frame closed with the
// others open. Run under WINEDEBUG=trace+win by count-native-frame-paints.sh it shows that
// Wine never paints its native frame on the skinned frame or on a child whose frame the
// skin draws (a maximized or minimized child has the platform's frame: its paints are told
// apart by the "unskinned frame" lines).
#include "skin/engine/SkinManager.h"
#include "skin/engine/frames/FormSkin.h"

#include "PaintTrace.h"
#include "UserInput.h"
#include "skin/SkinData.h"
#include "tools/skin-gallery/GalleryMdi.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/Menus.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace painttrace;

// The centre of a title-bar button, on the screen.
POINT Centre(HWND window, const TWinSysButton& button)
{
    RECT r{};
    GetWindowRect(window, &r);
    return {r.left + (button.Rect.left + button.Rect.right) / 2, r.top + (button.Rect.top + button.Rect.bottom) / 2};
}

void Click(POINT at)
{
    MouseInput({{0, at}, {MOUSEEVENTF_LEFTDOWN, at}});
    MouseInput({{MOUSEEVENTF_LEFTUP, at}});
}

// The child's own title-bar button with this action (0 close, 1 maximize, 2 minimize).
const TWinSysButton* ChildButton(const TFormSkin& child, int action)
{
    for (const auto& b : child.TitleButtons())
        if (b->Element.Action == action && b->Visible && b->Element.Visibility != 100)
            return b.get();
    return nullptr;
}

// The maximized child's buttons on the frame's bar (minimize, restore, close).
std::vector<const TWinSysButton*> BarButtons(const TFormSkin& frame)
{
    std::vector<const TWinSysButton*> buttons;
    for (const auto& b : frame.TitleButtons())
        if (b->Element.Visibility == 100 && b->Visible)
            buttons.push_back(b.get());
    return buttons;
}

}  // namespace

TEST(NativeFramePaints, MdiScenario)
{
    Application->Initialize();
    RegisterSkinManager();
    auto* skin = new TSkinData(nullptr);
    ASSERT_TRUE(skin->LoadSkinFromResource(L"SKINSTREAM"));
    auto* manager = static_cast<TSkinManager*>(SkinManager());
    manager->SetEnabled(true);
    const TUnskinnedFrames unskinned;
    const auto ready = [&](HWND window) {
        TFormSkin* form = manager->FindForm(window);
        return form && form->State() == lsReady;
    };
    auto* owner = new TForm(nullptr);
    owner->SetBounds(700, 60, 300, 200);

    Step("mdi: open with three children, the active one maximized");
    TForm* frame = ShowGalleryMdiWindow(*owner, true);
    const HWND frameWindow = frame->Handle();
    Announce("mdi-frame", frameWindow);
    SetForegroundWindow(frameWindow);
    const auto allReady = [&] {
        if (!ready(frameWindow))
            return false;
        for (int i = 0; i < frame->MDIChildCount(); ++i)
            if (!ready(frame->MDIChildren(i)->Handle()))
                return false;
        return true;
    };
    ASSERT_TRUE(PumpUntil(allReady, kPatience) && Settled()) << "the MDI window and its children skinned";
    ASSERT_EQ(frame->MDIChildCount(), 3);
    for (int i = 0; i < 3; ++i)
        Announce("mdi-child", frame->MDIChildren(i)->Handle());
    TFormSkin* frameSkin = manager->FindForm(frameWindow);
    ASSERT_NE(frameSkin, nullptr);

    Step("mdi: restored with the restore button on the frame's bar");
    {
        const HWND maximized = frame->ActiveMDIChild()->Handle();
        const auto buttons = BarButtons(*frameSkin);
        ASSERT_EQ(buttons.size(), 3u);
        Click(Centre(frameWindow, *buttons[1]));
        EXPECT_TRUE(PumpUntil([&] { return !IsZoomed(maximized) && ready(maximized); }, kPatience) && Settled())
            << "restored";
    }

    Step("mdi: new child from the menu");
    frame->Menu()->Items()->Items(0)->Items(0)->Click();
    ASSERT_TRUE(PumpUntil([&] { return frame->MDIChildCount() == 4 && allReady(); }, kPatience) && Settled());
    const HWND fourth = frame->ActiveMDIChild()->Handle();
    Announce("mdi-child", fourth);

    Step("mdi: a child activated by a click on its caption");
    const HWND first = frame->MDIChildren(frame->MDIChildCount() - 1)->Handle();
    {
        RECT r{};
        GetWindowRect(first, &r);
        Click({r.left + 60, r.top + 10});
        EXPECT_TRUE(PumpUntil([&] { return frame->ActiveMDIChild() && frame->ActiveMDIChild()->Handle() == first; },
                              kPatience) && Settled()) << "the child was activated";
    }

    Step("mdi: the child maximized with its maximize button");
    {
        TFormSkin* child = manager->FindForm(first);
        ASSERT_NE(child, nullptr);
        const TWinSysButton* maximize = ChildButton(*child, 1);
        ASSERT_NE(maximize, nullptr);
        Click(Centre(first, *maximize));
        EXPECT_TRUE(PumpUntil([&] { return IsZoomed(first) != FALSE && BarButtons(*frameSkin).size() == 3; },
                              kPatience) && Settled()) << "maximized";
    }

    Step("mdi: restored again with the restore button on the frame's bar");
    {
        const auto buttons = BarButtons(*frameSkin);
        ASSERT_EQ(buttons.size(), 3u);
        Click(Centre(frameWindow, *buttons[1]));
        EXPECT_TRUE(PumpUntil([&] { return !IsZoomed(first) && ready(first); }, kPatience) && Settled()) << "restored";
    }

    Step("mdi: maximized again by a double click on the caption");
    {
        RECT r{};
        GetWindowRect(first, &r);
        const POINT at{r.left + 60, r.top + 10};
        MouseInput({{0, at}, {MOUSEEVENTF_LEFTDOWN, at}, {MOUSEEVENTF_LEFTUP, at}, {MOUSEEVENTF_LEFTDOWN, at},
                    {MOUSEEVENTF_LEFTUP, at}});
        EXPECT_TRUE(PumpUntil([&] { return IsZoomed(first) != FALSE; }, kPatience) && Settled()) << "maximized again";
    }

    Step("mdi: another child activated while maximized");
    SendMessageW(frame->ClientHandle(), WM_MDINEXT, 0, 0);
    EXPECT_TRUE(Settled());

    Step("mdi: tiled");
    frame->Tile();
    EXPECT_TRUE(PumpUntil([&] { return !manager->MdiChildMaximized(); }, kPatience) && Settled());

    Step("mdi: cascaded");
    frame->Cascade();
    EXPECT_TRUE(Settled());

    Step("mdi: the frame's title changed");
    frame->SetCaption(L"MDI 窗口 - 新标题");
    EXPECT_TRUE(Settled());

    Step("mdi: two children closed with their close buttons");
    while (frame->MDIChildCount() > 2) {
        const HWND child = frame->ActiveMDIChild()->Handle();
        TFormSkin* childSkin = manager->FindForm(child);
        ASSERT_NE(childSkin, nullptr);
        const TWinSysButton* close = ChildButton(*childSkin, 0);
        ASSERT_NE(close, nullptr);
        Click(Centre(child, *close));
        ASSERT_TRUE(PumpUntil([&] { return !IsWindow(child); }, kPatience) && Settled()) << "a child closed";
    }

    Step("mdi: the frame closed with two children open");
    frame->Close();
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(frameWindow); }, kPatience) && Settled());
    Step("mdi: done");
    owner->Free();
    DestroySkinManager();
    skin->Free();
    SetSkinManagerFactory(nullptr);
}
