// The skin gallery's menu bar driven by the keyboard through the system's input queue, as
// a user's keyboard drives it: Alt with an entry's letter drops the entry down (also when a
// control has the same letter), with Shift or alone the letter opens nothing, and the menu
// key alone (Alt, F10) lights nothing; in the drop-downs the arrows, Enter, Escape and the
// items' letters work, a sub-menu opens to the right; a menu item's shortcut runs it.
// The gallery's MDI window: its maximized child's buttons on the frame's skinned bar, and
// the child's menu keys handed to the frame's bar.
#include "skin/engine/SkinManager.h"
#include "skin/engine/frames/FormSkin.h"
#include "skin/engine/menus/MenuBarSkin.h"
#include "skin/engine/menus/PopupMenuSkin.h"
#include "tools/skin-gallery/GalleryForm.h"
#include "tools/skin-gallery/GalleryMdi.h"
#include "tools/skin-gallery/GalleryRightToLeft.h"

#include "ShownGallery.h"
#include "UserInput.h"
#include "MenuScript.h"
#include "MessagePump.h"
#include "framework/Application.h"
#include "framework/controls/Button.h"
#include "framework/Menus.h"
#include "framework/controls/StatusBar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

class GalleryMenu : public testing::Test {
protected:
    void SetUp() override
    {
        Gallery.Show();
        Manager = Gallery.Manager;
        Form = Gallery.Form;
        Skinned = Gallery.Skinned;
        ASSERT_NE(Manager, nullptr);
        ASSERT_NE(Skinned, nullptr) << "the gallery was not skinned";
        ASSERT_NE(Skinned->MenuBar(), nullptr);
    }
    void TearDown() override { Gallery.Free(); }
    TMenuBarSkin& Bar() const { return *Skinned->MenuBar(); }
    const TMenuBtn* Entry(int index) const { return Bar().Items()[static_cast<std::size_t>(index)].get(); }
    // The entry lit for the keyboard, or -1.
    int LitIndex() const
    {
        for (const auto& entry : Bar().Items())
            if (entry->ButtonState() == nbsHot && Skinned->HotObject() == entry.get())
                return entry->Index;
        return -1;
    }
    // The skinned popup window showing menu, once it has painted; null when none is open.
    TPopupMenuSkin* PaintedPopup(HMENU menu) const
    {
        for (const auto& popup : Manager->PopupMenus())
            if (popup->MenuHandle() == menu && popup->Background() && IsWindowVisible(popup->Handle()))
                return popup.get();
        return nullptr;
    }
    bool AnyPopupShown() const
    {
        for (const auto& popup : Manager->PopupMenus())
            if (IsWindowVisible(popup->Handle()))
                return true;
        return false;
    }
    void Key(HWND window, WPARAM key) const { PostMessageW(window, WM_KEYDOWN, key, 0); }
    // The gallery's MDI window, its active child maximized, once skinned with its bar.
    TFormSkin* OpenMdiWindow(TForm*& frame) const
    {
        frame = ShowGalleryMdiWindow(*Form, true);
        TFormSkin* skinned = nullptr;
        const bool ready = PumpUntil([&] {
            skinned = Manager->FindForm(frame->Handle());
            return skinned && skinned->State() == lsReady && skinned->MenuBar();
        });
        Pump();
        return ready ? skinned : nullptr;
    }

    TShownGallery Gallery;
    TSkinManager* Manager = nullptr;
    TGalleryForm* Form = nullptr;
    TFormSkin* Skinned = nullptr;
};

TEST_F(GalleryMenu, AltWithAnEntrysLetterOpensItFromTheKeyboardAndNothingElseOpensIt)
{
    const TGalleryMenu& menu = Form->MainMenu;
    SetFocus(Form->FocusedButton->Handle());
    Pump();
    // Every entry by its letter, the focus on a control: its drop-down opens with the
    // first item selected; Escape closes it and leaves nothing lit.
    struct TEntryCase {
        WORD Letter;
        TMenuItem* Item;
    };
    for (const TEntryCase& entry : {TEntryCase{'F', menu.File}, TEntryCase{'E', menu.Edit}, TEntryCase{'V', menu.View},
                                    TEntryCase{'H', menu.Help}}) {
        bool firstSelected = false;
        TMenuScript script({[&] {
            TPopupMenuSkin* popup = PaintedPopup(entry.Item->Handle());
            if (!popup)
                return false;
            MENUITEMINFOW info{};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_STATE;
            firstSelected = GetMenuItemInfoW(entry.Item->Handle(), 0, TRUE, &info) && (info.fState & MFS_HILITE);
            Key(popup->Handle(), VK_ESCAPE);
            return true;
        }});
        AltChord(entry.Letter);
        EXPECT_TRUE(PumpUntil([&] { return script.Finished(); })) << "Alt+" << char(entry.Letter) << " opened its entry";
        EXPECT_TRUE(firstSelected) << char(entry.Letter);
        Pump();
        EXPECT_FALSE(AnyPopupShown()) << char(entry.Letter);
        EXPECT_EQ(LitIndex(), -1) << "Escape left no entry lit: " << char(entry.Letter);
    }
    // Alt with Shift and a letter, the letter alone, an unused letter: nothing opens.
    const auto opensNothing = [&](const char* what, const std::function<void()>& press) {
        TMenuScript script({[&] {
            if (!AnyPopupShown())
                return false;
            ADD_FAILURE() << what << " opened a drop-down";
            EndMenu();
            return true;
        }});
        press();
        PumpUntil([] { return false; }, std::chrono::milliseconds(400));
        EXPECT_FALSE(AnyPopupShown()) << what;
    };
    opensNothing("Alt+Shift+H", [] { AltChord('H', true); });
    opensNothing("Alt+Shift+E", [] { AltChord('E', true); });
    opensNothing("H alone", [] { TapKey('H'); });
    opensNothing("Alt+Q", [] { AltChord('Q'); });
    EXPECT_TRUE(menu.Chosen.empty());
}

TEST_F(GalleryMenu, ALetterOfBothAControlAndAnEntryOpensTheEntryAndAControlsOwnLetterStillWorks)
{
    const TGalleryMenu& menu = Form->MainMenu;
    // 焦点(&F) is a button's letter and File's; 普通(&N) only a button's.
    int focusClicks = 0, plainClicks = 0;
    Form->FocusedButton->OnClick = [&](TObject*) { ++focusClicks; };
    TButton* plain = nullptr;
    for (int i = 0; i < Form->ComponentCount(); ++i)
        if (auto* button = dynamic_cast<TButton*>(Form->Components(i)); button && button->Caption() == L"普通(&N)")
            plain = button;
    ASSERT_NE(plain, nullptr);
    plain->OnClick = [&](TObject*) { ++plainClicks; };
    SetFocus(plain->Handle());
    Pump();
    bool fileOpened = false;
    TMenuScript script({[&] {
        TPopupMenuSkin* file = PaintedPopup(menu.File->Handle());
        if (!file)
            return false;
        fileOpened = true;
        Key(file->Handle(), VK_ESCAPE);
        return true;
    }});
    AltChord('F');
    EXPECT_TRUE(PumpUntil([&] { return script.Finished(); }));
    EXPECT_TRUE(fileOpened) << "the menu entry wins the letter";
    EXPECT_EQ(focusClicks, 0) << "the button with the same letter was not pressed";
    AltChord('N');
    EXPECT_TRUE(PumpUntil([&] { return plainClicks == 1; })) << "Alt+N still presses its button";
    EXPECT_FALSE(AnyPopupShown());
}

TEST_F(GalleryMenu, TheMenuKeyAloneLightsNothingAndOpensNothing)
{
    SetFocus(Form->FocusedButton->Handle());
    Pump();
    for (const WORD key : {WORD(VK_MENU), WORD(VK_F10)}) {
        TMenuScript script({[&] {
            if (!AnyPopupShown())
                return false;
            ADD_FAILURE() << "a drop-down opened after key " << key;
            EndMenu();
            return true;
        }});
        TapKey(key);
        PumpUntil([] { return false; }, std::chrono::milliseconds(200));
        EXPECT_EQ(LitIndex(), -1) << "no entry lit after key " << key;
        // The keys a lit bar would take: they reach the focused control as usual.
        TapKey(VK_DOWN);
        TapKey(VK_RETURN);
        PumpUntil([] { return false; }, std::chrono::milliseconds(300));
        EXPECT_FALSE(AnyPopupShown()) << key;
        EXPECT_EQ(LitIndex(), -1) << key;
        EXPECT_EQ(Skinned->HotObject(), nullptr) << key;
    }
}

TEST_F(GalleryMenu, InTheDropDownsArrowsEnterAndLettersChooseAndASubMenuOpensToTheRight)
{
    TGalleryMenu& menu = Form->MainMenu;
    // View: Down to the status bar item, Enter: the status bar goes.
    {
        TMenuScript script({[&] {
            TPopupMenuSkin* view = PaintedPopup(menu.View->Handle());
            if (!view)
                return false;
            Key(view->Handle(), VK_DOWN);
            Key(view->Handle(), VK_RETURN);
            return true;
        }});
        AltChord('V');
        EXPECT_TRUE(PumpUntil([&] { return script.Finished(); }));
        EXPECT_TRUE(PumpUntil([&] { return !menu.Chosen.empty(); }));
        EXPECT_EQ(menu.Chosen, L"状态栏(&S)");
        EXPECT_FALSE(Form->StatusBar->Visible());
    }
    // View again: the letter 3 chooses the third radio item, which takes the check.
    {
        menu.Chosen.clear();
        TMenuScript script({[&] {
            TPopupMenuSkin* view = PaintedPopup(menu.View->Handle());
            if (!view)
                return false;
            PostMessageW(view->Handle(), WM_CHAR, '3', 0);
            return true;
        }});
        AltChord('V');
        EXPECT_TRUE(PumpUntil([&] { return script.Finished(); }));
        EXPECT_TRUE(PumpUntil([&] { return !menu.Chosen.empty(); }));
        EXPECT_EQ(menu.Chosen, L"大图标(&3)");
        EXPECT_TRUE(menu.View->Items(5)->Checked());
        EXPECT_FALSE(menu.View->Items(4)->Checked()) << "one radio item of the group is checked";
    }
    // File: down to Recent files, Right opens its sub-menu (not the Edit entry), Enter
    // chooses its first item.
    {
        menu.Chosen.clear();
        TMenuScript script({
            [&] {
                TPopupMenuSkin* file = PaintedPopup(menu.File->Handle());
                if (!file)
                    return false;
                Key(file->Handle(), VK_DOWN);
                Key(file->Handle(), VK_DOWN);
                Key(file->Handle(), VK_RIGHT);
                return true;
            },
            [&] {
                TPopupMenuSkin* recent = PaintedPopup(menu.Recent->Handle());
                if (!recent)
                    return false;
                EXPECT_EQ(PaintedPopup(menu.Edit->Handle()), nullptr);
                Key(recent->Handle(), VK_RETURN);
                return true;
            },
        });
        AltChord('F');
        EXPECT_TRUE(PumpUntil([&] { return script.Finished(); }));
        EXPECT_TRUE(PumpUntil([&] { return !menu.Chosen.empty(); }));
        EXPECT_EQ(menu.Chosen, L"&1 捕捉.wmv");
    }
}

TEST_F(GalleryMenu, TheRightToLeftWindowsBarStartsAtTheRightAndItsArrowsAreMirrored)
{
    // File opens the window.
    const auto windows = [&] {
        int count = 0;
        for (int i = 0; i < Form->ComponentCount(); ++i)
            count += As<TForm>(Form->Components(i)) != nullptr;
        return count;
    };
    const int before = windows();
    Form->MainMenu.RightToLeftItem->Click();
    EXPECT_EQ(windows(), before + 1);

    TForm* window = ShowGalleryRightToLeftWindow(*Form, Form->MainMenu.Menu->Images());
    TFormSkin* skinned = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        skinned = Manager->FindForm(window->Handle());
        return skinned && skinned->State() == lsReady && skinned->MenuBar();
    }));
    Pump();
    const auto& entries = skinned->MenuBar()->Items();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1]->Rect.right, entries[0]->Rect.left) << "View left of File";
    EXPECT_EQ(entries[2]->Rect.right, entries[1]->Rect.left) << "Help left of View";
    // View: Down to Zoom, then Left (the way a right-to-left sub-menu opens) opens it.
    TMenuItem* view = window->Menu()->Items()->Items(1);
    TMenuItem* zoom = view->Items(1);
    TMenuScript script({
        [&] {
            TPopupMenuSkin* shown = PaintedPopup(view->Handle());
            if (!shown)
                return false;
            // The drop-down hangs from its entry's right edge.
            RECT frame{}, popup{};
            GetWindowRect(window->Handle(), &frame);
            GetWindowRect(shown->Handle(), &popup);
            EXPECT_EQ(popup.right, frame.left + entries[1]->Rect.right) << "View's drop-down ends at its right edge";
            Key(shown->Handle(), VK_DOWN);
            Key(shown->Handle(), VK_LEFT);
            return true;
        },
        [&] {
            if (!PaintedPopup(zoom->Handle()))
                return false;
            EXPECT_EQ(PaintedPopup(window->Menu()->Items()->Items(2)->Handle()), nullptr) << "not the next entry";
            EndMenu();
            return true;
        },
    });
    SetForegroundWindow(window->Handle());
    AltChord('V');
    EXPECT_TRUE(PumpUntil([&] { return script.Finished(); }));
}

TEST_F(GalleryMenu, AMaximizedMdiChildsButtonsSitOnTheFramesBarAndActOnTheChild)
{
    TForm* frame = nullptr;
    TFormSkin* skinned = OpenMdiWindow(frame);
    ASSERT_NE(skinned, nullptr);
    ASSERT_EQ(frame->MDIChildCount(), 3);
    EXPECT_TRUE(skinned->ActiveChildMaximized());
    // The three child buttons (minimize, restore, close) from left to right at the bar's
    // right end, inside its strip.
    std::vector<const TWinSysButton*> childButtons;
    for (const auto& button : skinned->TitleButtons())
        if (button->Element.Visibility == 100 && button->Visible)
            childButtons.push_back(button.get());
    ASSERT_EQ(childButtons.size(), 3u);
    RECT window{};
    GetWindowRect(frame->Handle(), &window);
    const int barTop = skinned->Frame().Top, barBottom = barTop + skinned->MenuHeight();
    const int actions[] = {7, 8, 9};
    for (std::size_t i = 0; i < childButtons.size(); ++i) {
        const RECT& r = childButtons[i]->Rect;
        EXPECT_EQ(childButtons[i]->Element.Action, actions[i]);
        EXPECT_GE(r.top, barTop) << i;
        EXPECT_LE(r.bottom, barBottom) << i;
        EXPECT_GT(r.left, skinned->MenuBar()->Items().back()->Rect.right) << "right of the entries";
        if (i > 0) {
            EXPECT_GT(r.left, childButtons[i - 1]->Rect.left) << i;
        }
    }
    EXPECT_LE(childButtons[2]->Rect.right, (window.right - window.left) - skinned->Frame().Right);
    // A click on a button: pressed, then released over it.
    const auto click = [&](const TWinSysButton& button) {
        const POINT screen{window.left + (button.Rect.left + button.Rect.right) / 2,
                           window.top + (button.Rect.top + button.Rect.bottom) / 2};
        SendMessageW(frame->Handle(), WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(screen.x, screen.y));
        POINT client = screen;
        ScreenToClient(frame->Handle(), &client);
        SendMessageW(frame->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
        Pump();
    };
    // Close: the active child goes and the next one is maximized in its place.
    click(*childButtons[2]);
    EXPECT_TRUE(PumpUntil([&] { return frame->MDIChildCount() == 2; })) << "the close button closed the child";
    EXPECT_TRUE(skinned->ActiveChildMaximized());
    // Restore: no child is maximized and the buttons leave the bar.
    click(*childButtons[1]);
    EXPECT_TRUE(PumpUntil([&] { return !skinned->ActiveChildMaximized(); })) << "the restore button restored the child";
    Pump();
    for (const auto& button : skinned->TitleButtons())
        if (button->Element.Visibility == 100) {
            EXPECT_FALSE(button->Visible) << "no buttons on the bar without a maximized child";
        }
    EXPECT_EQ(frame->MDIChildCount(), 2);
}

TEST_F(GalleryMenu, TheFramesBarShowsTheActiveChildsMergedEntriesAndItsOwnWhenNoChildIsLeft)
{
    TForm* frame = nullptr;
    TFormSkin* skinned = OpenMdiWindow(frame);
    ASSERT_NE(skinned, nullptr);
    const auto captions = [&] {
        std::vector<std::wstring> texts;
        for (const auto& entry : skinned->MenuBar()->Items())
            texts.push_back(entry->Caption);
        return texts;
    };
    using Texts = std::vector<std::wstring>;
    // The child's Document entry between the frame's File and Window, shown from the
    // child's own item; the maximized child's buttons are no entries.
    EXPECT_EQ(captions(), (Texts{L"文件(&F)", L"文档(&D)", L"窗口(&W)"}));
    TCustomForm* active = frame->ActiveMDIChild();
    ASSERT_NE(active, nullptr);
    ASSERT_NE(active->Menu(), nullptr);
    EXPECT_EQ(skinned->MenuBar()->Items()[1]->SourceItem, active->Menu()->Items()->Items(0));
    EXPECT_EQ(GetMenu(frame->Handle()), nullptr) << "the skin keeps the merged bar off the window";
    // Each child activated shows its own entry; the last child gone, the frame's bar.
    SendMessageW(frame->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(frame->MDIChildren(0)->Handle()), 0);
    Pump();
    EXPECT_EQ(skinned->MenuBar()->Items()[1]->SourceItem, frame->ActiveMDIChild()->Menu()->Items()->Items(0));
    while (frame->MDIChildCount() > 0) {
        frame->MDIChildren(0)->Free();
        Pump();
    }
    EXPECT_EQ(captions(), (Texts{L"文件(&F)", L"窗口(&W)"}));
    EXPECT_EQ(skinned->MenuBar()->Items()[1]->SourceItem, frame->Menu()->Items()->Items(1));
    EXPECT_EQ(GetMenu(frame->Handle()), nullptr);
}

TEST_F(GalleryMenu, AnMdiChildHandsTheMenuKeysToItsFramesBar)
{
    TForm* frame = nullptr;
    TFormSkin* skinned = OpenMdiWindow(frame);
    ASSERT_NE(skinned, nullptr);
    TCustomForm* child = frame->ActiveMDIChild();
    ASSERT_NE(child, nullptr);
    EXPECT_NE(Manager->FindForm(child->Handle()), nullptr) << "the active child is skinned";
    SetFocus(child->Handle());
    Pump();
    TMenuItem* windowEntry = frame->Menu()->Items()->Items(1);
    bool opened = false;
    TMenuScript script({[&] {
        TPopupMenuSkin* popup = PaintedPopup(windowEntry->Handle());
        if (!popup)
            return false;
        opened = true;
        Key(popup->Handle(), VK_ESCAPE);
        return true;
    }});
    // Alt+W typed in the child: the frame's Window entry drops down.
    AltChord('W');
    EXPECT_TRUE(PumpUntil([&] { return script.Finished(); }));
    EXPECT_TRUE(opened) << "the frame's drop-down opened";
}

TEST_F(GalleryMenu, AMenuItemsShortcutRunsTheItem)
{
    TForm* frame = nullptr;
    ASSERT_NE(OpenMdiWindow(frame), nullptr);
    const int children = frame->MDIChildCount();
    SetFocus(frame->ActiveMDIChild()->Handle());
    // Ctrl+N, shown beside 新建子窗口 in the frame's File menu, through the application's
    // own message loop.
    KeyInput({{VK_CONTROL, true}, {'N', true}, {'N', false}, {VK_CONTROL, false}});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (frame->MDIChildCount() == children && std::chrono::steady_clock::now() < end) {
        Application->ProcessMessages();
        Sleep(5);
    }
    EXPECT_EQ(frame->MDIChildCount(), children + 1) << "Ctrl+N made a new child";
    // The letter alone is no shortcut.
    KeyInput({{'N', true}, {'N', false}});
    for (int i = 0; i < 40; ++i) {
        Application->ProcessMessages();
        Sleep(5);
    }
    EXPECT_EQ(frame->MDIChildCount(), children + 1);
}

}  // namespace
