// The skin engine's objects against being freed while their own code is on the stack:
// skinning switched off (the manager's delayed action, whose timer any nested message loop
// runs) or the skin unregistered while the window is inside one of its nested loops — a
// drop-down of the skinned menu bar, the window menu, the
// move loop of a title drag and a modal box asking whether to close. The test program's
// allocator (FreedMemory.h) catches any write into a freed object.
#include "skin/engine/SkinManager.h"
#include "skin/engine/controls/SkinButton.h"
#include "skin/engine/frames/FormSkin.h"
#include "skin/engine/menus/MenuBarSkin.h"
#include "skin/engine/menus/PopupMenuSkin.h"

#include "FreedMemory.h"
#include "SkinnedForm.h"
#include "GdiCount.h"
#include "MenuScript.h"
#include "MessagePump.h"
#include "skin/SkinData.h"
#include "framework/Application.h"
#include "framework/controls/Button.h"
#include "framework/Form.h"
#include "framework/Menus.h"
#include "framework/OpenDialog.h"
#include "framework/controls/SpeedButton.h"
#include "framework/WindowHooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

enum TNestedLoop { nlDropDown, nlWindowMenu, nlMoveLoop, nlClosePrompt };
// Skinning switched off through the manager's delayed action, or the skin freed (which
// unregisters it) at once.
enum TSkinEnd { seSwitchedOff, seUnregistered };

struct TLifetimeCase {
    TNestedLoop Loop;
    TSkinEnd End;
};

std::string CaseName(const testing::TestParamInfo<TLifetimeCase>& info)
{
    static const char* const loops[] = {"DropDown", "WindowMenu", "MoveLoop", "ClosePrompt"};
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
            return skinned && skinned->State() == lsReady;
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
        case nlMoveLoop: return true;  // the script's timer runs inside the system command's loop
        case nlClosePrompt: return ThreadWindowOfClass(L"#32770") != nullptr;
        }
        return false;
    };
    const std::function<void()> leave = [&] {
        switch (c.Loop) {
        case nlDropDown:
        case nlWindowMenu: EndMenu(); break;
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
    case nlDropDown:
        // As Alt+F does: the press on the entry is posted and opens it once dispatched.
        skinned->ClickItem(*skinned->MenuBar()->Items().front());
        PumpUntil([&] { return script.Finished(); });
        break;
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
        EXPECT_TRUE(!skinned || skinned->State() == lsFailed) << when << ": it is not skinned";
        EXPECT_EQ(reported, 0) << when << ": no error was shown";
    };

    // Attaching: the title-bar buttons cannot be made, neither as the form is about to
    // show nor when it is then activated (both try). (The windows exist before: only the
    // skin's allocations are left to fail.)
    Form->HandleNeeded();
    freedmemory::FailAllocations(sizeof(TWinSysButton), 2);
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
        return skinned && skinned->State() == lsFailed;
    })) << "the window's skin failed";
    EXPECT_EQ(freedmemory::FailAllocations(0, 0), 0);
    nativeLook("a message");
    EXPECT_TRUE(IsWindowVisible(button->Handle()));
    Application->OnException = nullptr;
}

// The manager's delayed action fails (re-applying the skin cannot make the title-bar
// buttons): the action is dropped, the timer stops and no error is shown.
TEST_F(SkinLifetimeBase, AFailingDelayedActionShowsNoErrorAndStops)
{
    int reported = 0;
    Application->OnException = [&](TObject*, const std::wstring&) { ++reported; };
    ASSERT_NE(ShowSkinned(), nullptr);
    freedmemory::FailAllocations(sizeof(TWinSysButton), 1);
    Manager->SetPendingSkin(Skin);
    Manager->ScheduleAction(saReapply, 1);
    EXPECT_TRUE(PumpUntil([&] { return !Manager->TimerEnabled(); })) << "the timer stopped";
    EXPECT_EQ(freedmemory::FailAllocations(0, 0), 0) << "the action failed";
    EXPECT_EQ(reported, 0) << "no error was shown";
    EXPECT_EQ(Manager->PendingSkin(), nullptr);
    Application->OnException = nullptr;
}

// The manager owns the form objects: a framework form freed while skinned (also from
// inside its own close prompt) has its object freed with it, writing into nothing freed.
TEST_F(SkinLifetimeBase, AFormFreedWhileSkinnedTakesItsObjectWithIt)
{
    ASSERT_NE(ShowSkinned(), nullptr);
    ASSERT_EQ(Manager->Forms().size(), 1u);
    freedmemory::TakeReport();
    Form->Free();
    Form = nullptr;
    EXPECT_TRUE(Manager->Forms().empty()) << "freed at once, not left for a purge";
    Pump();
    const freedmemory::TReport report = freedmemory::TakeReport();
    EXPECT_EQ(report.Blocks, 0u) << "freed blocks written to; the first: " << report.FirstSize << " bytes";
}

// A control freed from its own click handler (a windowed button and a windowless speed
// button): its skinning object goes with it, and nothing of either is touched after.
TEST_F(SkinLifetimeBase, AControlFreedFromItsOwnClickHandlerWritesIntoNoFreedObject)
{
    auto* button = new TButton(Form);
    button->SetParent(Form);
    button->SetBounds(10, 10, 90, 26);
    button->SetCaption(L"删除 Delete");
    auto* speed = new TSpeedButton(Form);
    speed->SetParent(Form);
    speed->SetBounds(110, 10, 90, 26);
    speed->SetCaption(L"Gone");
    TFormSkin* skinned = ShowSkinned();
    ASSERT_NE(skinned, nullptr);
    const std::size_t controls = skinned->Controls().Controls().size();
    freedmemory::TakeReport();
    const auto clickAt = [&](TControl* control) {
        POINT p{control->Left() + control->Width() / 2, control->Top() + control->Height() / 2};
        ClientToScreen(control->Parent()->Handle(), &p);
        return p;
    };
    bool buttonGone = false, speedGone = false;
    // The handler goes with its control: freeing it is the last thing it does.
    button->OnClick = [&](TObject*) {
        buttonGone = true;
        button->Free();
    };
    speed->OnClick = [&](TObject*) {
        speedGone = true;
        speed->Free();
    };
    const HWND buttonWindow = button->Handle();
    const POINT speedPoint = clickAt(speed);
    SendMessageW(buttonWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(buttonWindow, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump();
    EXPECT_TRUE(buttonGone);
    EXPECT_FALSE(IsWindow(buttonWindow));
    SetForegroundWindow(Form->Handle());
    MouseInput({{MOUSEEVENTF_LEFTDOWN, speedPoint}, {MOUSEEVENTF_LEFTUP, speedPoint}});
    EXPECT_TRUE(PumpUntil([&] { return speedGone; }));
    Pump();
    const freedmemory::TReport report = freedmemory::TakeReport();
    EXPECT_EQ(report.Blocks, 0u) << "freed blocks written to; the first: " << report.FirstSize << " bytes";
    EXPECT_EQ(skinned->Controls().Controls().size(), controls - 2);
}

// An in-memory dialog template: a raw "#32770" dialog with a button, an edit and a list.
std::vector<WORD> DialogTemplate()
{
    std::vector<WORD> t;
    const auto dword = [&](DWORD v) {
        t.push_back(LOWORD(v));
        t.push_back(HIWORD(v));
    };
    const auto text = [&](const wchar_t* s) {
        for (; *s; ++s)
            t.push_back(static_cast<WORD>(*s));
        t.push_back(0);
    };
    const auto align = [&] {
        if (t.size() % 2)
            t.push_back(0);
    };
    dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    dword(0);
    t.push_back(3);  // items
    for (WORD v : {10, 10, 200, 120})
        t.push_back(v);
    t.push_back(0);  // no menu
    t.push_back(0);  // the dialog class
    text(L"打开 Open");
    t.push_back(9);
    text(L"MS Shell Dlg");
    struct TItem {
        DWORD Style;
        WORD X, Y, W, H, Id, Class;
        const wchar_t* Text;
    };
    const TItem items[] = {
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 140, 100, 50, 14, IDOK, 0x0080, L"OK"},
        {WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 120, 14, 100, 0x0081, L"文件"},
        {WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 10, 30, 120, 80, 101, 0x0083, L""},
    };
    for (const TItem& item : items) {
        align();
        dword(item.Style);
        dword(0);
        for (WORD v : {item.X, item.Y, item.W, item.H, item.Id})
            t.push_back(v);
        t.push_back(0xFFFF);
        t.push_back(item.Class);
        text(item.Text);
        t.push_back(0);  // no creation data
    }
    return t;
}

// Opens and closes a dialog `warmUp` times (the platform's own caches fill), then `rounds`
// times more: the manager's form and popup lists, the hook lists, the engine's and the
// process's GDI objects and the program's heap blocks come back to their counts.
void ExpectNothingKept(const std::function<bool()>& openAndClose, int warmUp, int rounds)
{
    for (int i = 0; i < warmUp; ++i)
        ASSERT_TRUE(openAndClose()) << "the dialog was not skinned";
    auto* manager = static_cast<TSkinManager*>(SkinManager());
    const std::size_t forms = manager->Forms().size(), popups = manager->PopupMenus().size();
    const std::size_t hooked = HookedWindowCount(), blocks = freedmemory::LiveBlocks();
    const std::size_t bytes = freedmemory::LiveBytes();
    const long engineObjects = EngineGdiObjects();
    const TGdiCount processObjects;
    for (int i = 0; i < rounds; ++i)
        ASSERT_TRUE(openAndClose()) << i;
    EXPECT_EQ(manager->Forms().size(), forms);
    EXPECT_EQ(manager->PopupMenus().size(), popups);
    EXPECT_EQ(HookedWindowCount(), hooked) << "hook lists outlived their windows";
    EXPECT_EQ(EngineGdiObjects(), engineObjects);
    EXPECT_TRUE(processObjects.Check());
    // A few blocks may come and go with the platform's own caches; one per dialog does not.
    EXPECT_LT(freedmemory::LiveBlocks(), blocks + 30) << "heap blocks kept per dialog";
    EXPECT_LT(freedmemory::LiveBytes(), bytes + 4096) << "heap bytes kept per dialog";
}

// A raw dialog opened and closed many times: nothing is kept per dialog.
TEST_F(SkinLifetimeBase, RawDialogsOpenedAndClosedLeaveNothingBehind)
{
    ASSERT_NE(ShowSkinned(), nullptr);
    const std::vector<WORD> dialogTemplate = DialogTemplate();
    const auto openAndClose = [&] {
        HWND dialog = CreateDialogIndirectParamW(
            GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()), Form->Handle(),
            [](HWND, UINT msg, WPARAM, LPARAM) -> INT_PTR { return msg == WM_INITDIALOG; }, 0);
        if (!dialog)
            return false;
        ShowWindow(dialog, SW_SHOW);
        SetForegroundWindow(dialog);
        const bool skinned = PumpUntil([&] {
            const TFormSkin* form = Manager->FindForm(dialog);
            return form && form->State() == lsReady;
        });
        SendMessageW(GetDlgItem(dialog, 101), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"照片.jpg"));
        DestroyWindow(dialog);
        SetForegroundWindow(Form->Handle());
        Pump();
        Manager->PurgeDeadForms();
        return skinned;
    };
    ExpectNothingKept(openAndClose, 10, 60);
}

// The platform's open-file dialog, skinned as a raw window with its many children (a
// shell view, combo boxes, a toolbar), opened and closed many times.
TEST_F(SkinLifetimeBase, OpenFileDialogsOpenedAndClosedLeaveNothingBehind)
{
    ASSERT_NE(ShowSkinned(), nullptr);
    TOpenDialog open(nullptr);
    open.SetTitle(L"打开 Open");
    const auto openAndClose = [&] {
        HWND shown = nullptr;
        TMenuScript script({[&] {
            HWND dialog = GetActiveWindow();
            const TFormSkin* form = dialog && dialog != Form->Handle() ? Manager->FindForm(dialog) : nullptr;
            if (!form || form->State() != lsReady)
                return false;
            shown = dialog;
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return true;
        }});
        open.Execute();
        Pump();
        Manager->PurgeDeadForms();
        return shown != nullptr && !IsWindow(shown);
    };
    ExpectNothingKept(openAndClose, 5, 20);
}

}  // namespace
