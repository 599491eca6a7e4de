// The skin engine's objects against being freed while their own code is on the stack:
// skinning switched off (the manager's delayed action, whose timer any nested message loop
// runs) or the skin unregistered while the window is inside one of its nested loops — a
// drop-down of the skinned menu bar, the bar lit for the keyboard, the window menu, the
// move loop of a title drag and a modal box asking whether to close. The test program's
// allocator (FreedMemory.h) catches any write into a freed object.
#include "skin/engine/SkinManager.h"
#include "skin/engine/controls/SkinButton.h"
#include "skin/engine/frames/FormSkin.h"
#include "skin/engine/menus/MenuBarSkin.h"
#include "skin/engine/menus/PopupMenuSkin.h"

#include "FreedMemory.h"
#include "MenuScript.h"
#include "MessagePump.h"
#include "skin/SkinData.h"
#include "framework/Application.h"
#include "framework/Button.h"
#include "framework/Form.h"
#include "framework/Menus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A visible window of the given class made by this thread; null when there is none.
HWND ThreadWindowOfClass(const wchar_t* className)
{
    struct TSearch {
        const wchar_t* ClassName;
        HWND Found = nullptr;
    } search{className};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM context) -> BOOL {
            auto* s = reinterpret_cast<TSearch*>(context);
            wchar_t name[64]{};
            GetClassNameW(window, name, 64);
            if (IsWindowVisible(window) && std::wstring(name) == s->ClassName) {
                s->Found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

enum TNestedLoop { nlDropDown, nlKeyboardBar, nlWindowMenu, nlMoveLoop, nlClosePrompt };
// Skinning switched off through the manager's delayed action, or the skin freed (which
// unregisters it) at once.
enum TSkinEnd { seSwitchedOff, seUnregistered };

struct TLifetimeCase {
    TNestedLoop Loop;
    TSkinEnd End;
};

std::string CaseName(const testing::TestParamInfo<TLifetimeCase>& info)
{
    static const char* const loops[] = {"DropDown", "KeyboardBar", "WindowMenu", "MoveLoop", "ClosePrompt"};
    return std::string(loops[info.param.Loop]) + (info.param.End == seSwitchedOff ? "SwitchedOff" : "Unregistered");
}

class SkinLifetimeBase : public testing::Test {
protected:
    void SetUp() override
    {
        freedmemory::TakeReport();  // only what this test frees counts
        Application->Initialize();
        RegisterSkinManager();
        Skin = new TSkinData(nullptr);
        ASSERT_TRUE(Skin->LoadSkinFromResource(L"SKINSTREAM"));
        Manager = static_cast<TSkinManager*>(SkinManager());
        ASSERT_NE(Manager, nullptr);
        Manager->SetEnabled(true);
        Form = TCustomForm::Create<TForm>(nullptr);
        Form->SetBounds(100, 100, 420, 300);
        Form->SetCaption(L"生命周期 lifetime");
        Form->SetBorderIcons({biSystemMenu, biMinimize, biMaximize});
        auto* menu = new TMainMenu(Form);
        File = new TMenuItem(Form);
        File->SetCaption(L"&File");
        menu->Items()->Add(File);
        for (const wchar_t* caption : {L"&Open", L"-", L"E&xit"}) {
            auto* item = new TMenuItem(Form);
            item->SetCaption(caption);
            File->Add(item);
        }
        Form->SetMenu(menu);
        Menu = menu;
    }
    void TearDown() override
    {
        if (Form)
            Form->Free();
        Pump();
        DestroySkinManager();
        if (Skin)
            Skin->Free();
        SetSkinManagerFactory(nullptr);
        const freedmemory::TReport report = freedmemory::TakeReport();
        EXPECT_EQ(report.Blocks, 0u) << "freed blocks written to while the test ended";
    }

    TFormSkin* ShowSkinned()
    {
        Form->Show();
        SetForegroundWindow(Form->Handle());
        EXPECT_TRUE(PumpUntil([&] {
            TFormSkin* skinned = Manager->FindForm(Form->Handle());
            return skinned && skinned->State() == fsReady;
        })) << "the form was not skinned";
        Pump();
        return Manager->FindForm(Form->Handle());
    }

    TSkinData* Skin = nullptr;
    TSkinManager* Manager = nullptr;
    TForm* Form = nullptr;
    TMainMenu* Menu = nullptr;
    TMenuItem* File = nullptr;
};

class SkinLifetime : public SkinLifetimeBase, public testing::WithParamInterface<TLifetimeCase> {};

TEST_P(SkinLifetime, EndingTheSkinInsideANestedLoopWritesIntoNoFreedObject)
{
    const TLifetimeCase c = GetParam();
    TFormSkin* skinned = ShowSkinned();
    ASSERT_NE(skinned, nullptr);
    ASSERT_NE(skinned->MenuBar(), nullptr) << "the skin draws the menu bar";
    const HWND window = Form->Handle();
    if (c.Loop == nlClosePrompt)
        Form->OnClose = [window](TObject*, TCloseAction& action) {
            MessageBoxW(window, L"Close the window?", L"Kivora", MB_OKCANCEL);
            action = caNone;
        };

    // Whether the loop is up, and how it is left.
    const std::function<bool()> up = [&] {
        switch (c.Loop) {
        case nlDropDown:
        case nlWindowMenu: return ThreadWindowOfClass(L"#32768") != nullptr;
        case nlKeyboardBar: return skinned->MenuBar() && skinned->MenuBar()->KeyboardModeActive();
        case nlMoveLoop: return true;  // the script's timer runs inside the system command's loop
        case nlClosePrompt: return ThreadWindowOfClass(L"#32770") != nullptr;
        }
        return false;
    };
    const std::function<void()> leave = [&] {
        switch (c.Loop) {
        case nlDropDown:
        case nlWindowMenu: EndMenu(); break;
        case nlKeyboardBar:
        case nlMoveLoop: PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0); break;
        case nlClosePrompt:
            if (HWND box = ThreadWindowOfClass(L"#32770"))
                PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
            break;
        }
    };
    int waited = 0;
    TMenuScript script({
        [&] {
            if (!up())
                return false;
            if (c.End == seSwitchedOff) {
                Manager->SetPendingSkin(Skin);
                Manager->ScheduleAction(saSwitchOff, 1);
            } else {
                // Freed: it unregisters itself, and its records are gone with it.
                Skin->Free();
                Skin = nullptr;
            }
            return true;
        },
        [&] { return ++waited > 10; },  // the delayed action has had its turns
        [&] {
            leave();
            return true;
        },
    });
    switch (c.Loop) {
    case nlDropDown: SendMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, 'f'); break;
    case nlKeyboardBar: SendMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, 0); break;
    case nlWindowMenu: SendMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, ' '); break;
    case nlMoveLoop: SendMessageW(window, WM_SYSCOMMAND, SC_MOVE, 0); break;
    case nlClosePrompt: SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    }
    // A loop of the freed object ends by itself (the menu bar's own); so may the move loop
    // once the window changes under it. Switched off, the loop is left by the script.
    EXPECT_TRUE(script.Finished() || c.End == seUnregistered || c.Loop == nlMoveLoop);
    Pump();
    const freedmemory::TReport report = freedmemory::TakeReport();
    EXPECT_EQ(report.Blocks, 0u) << "freed blocks written to; the first: " << report.FirstSize << " bytes, "
                                 << report.FirstChanged << " of them changed";
    ASSERT_TRUE(IsWindow(window));
    EXPECT_TRUE(IsWindowVisible(window)) << "the window keeps its visible style";
    EXPECT_TRUE(PumpUntil([&] { return Manager->FindForm(window) == nullptr; })) << "the window was unskinned";
    EXPECT_EQ(GetMenu(window), Menu->Handle()) << "the menu is given back";
    for (const auto& popup : Manager->PopupMenus())
        EXPECT_FALSE(c.End == seUnregistered && popup->Handle() && IsWindow(popup->Handle()))
            << "no popup object of the unregistered skin is left";
}

INSTANTIATE_TEST_SUITE_P(NestedLoops, SkinLifetime,
                         testing::Values(TLifetimeCase{nlDropDown, seSwitchedOff},
                                         TLifetimeCase{nlDropDown, seUnregistered},
                                         TLifetimeCase{nlKeyboardBar, seSwitchedOff},
                                         TLifetimeCase{nlKeyboardBar, seUnregistered},
                                         TLifetimeCase{nlWindowMenu, seSwitchedOff},
                                         TLifetimeCase{nlWindowMenu, seUnregistered},
                                         TLifetimeCase{nlMoveLoop, seSwitchedOff},
                                         TLifetimeCase{nlMoveLoop, seUnregistered},
                                         TLifetimeCase{nlClosePrompt, seSwitchedOff},
                                         TLifetimeCase{nlClosePrompt, seUnregistered}),
                         CaseName);

// A failure in the skin's own handling — attaching, a message of the window, the manager's
// delayed action — is made by failing one allocation of an engine object. The window keeps
// (or gets back) its own caption and menu, and the engine shows no error.
TEST_F(SkinLifetimeBase, AFailureOfTheSkinsOwnHandlingLeavesTheWindowItsOwnLookAndShowsNoError)
{
    int reported = 0;
    Application->OnException = [&](TObject*, const std::wstring&) { ++reported; };
    const auto nativeLook = [&](const char* when) {
        const HWND window = Form->Handle();
        EXPECT_EQ(GetMenu(window), Menu->Handle()) << when << ": the window has its menu";
        EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION, WS_CAPTION) << when << ": and its caption";
        const TFormSkin* skinned = Manager->FindForm(window);
        EXPECT_TRUE(!skinned || skinned->State() == fsFailed) << when << ": it is not skinned";
        EXPECT_EQ(reported, 0) << when << ": no error was shown";
    };

    // Attaching: the title-bar buttons cannot be made. (The windows exist before: only
    // the skin's allocations are left to fail.)
    Form->HandleNeeded();
    freedmemory::FailAllocations(sizeof(TWinSysButton), 1);
    Form->Show();
    SetForegroundWindow(Form->Handle());
    Pump();
    EXPECT_EQ(freedmemory::FailAllocations(0, 0), 0) << "attaching failed";
    nativeLook("attaching");
    ShowWindow(Form->Handle(), SW_HIDE);
    Pump();

    // A message of the skinned window: its button's skinning object cannot be made when
    // the skin attaches to the controls.
    auto* button = new TButton(Form);
    button->SetParent(Form);
    button->SetBounds(10, 10, 90, 26);
    button->SetCaption(L"确定");
    button->HandleNeeded();
    freedmemory::FailAllocations(sizeof(TSkinButton), 1);
    Form->Show();
    SetForegroundWindow(Form->Handle());
    EXPECT_TRUE(PumpUntil([&] {
        const TFormSkin* skinned = Manager->FindForm(Form->Handle());
        return skinned && skinned->State() == fsFailed;
    })) << "the window's skin failed";
    EXPECT_EQ(freedmemory::FailAllocations(0, 0), 0);
    nativeLook("a message");
    EXPECT_TRUE(IsWindowVisible(button->Handle()));
    Application->OnException = nullptr;
}

}  // namespace
