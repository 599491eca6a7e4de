// What a user does with a skinned window, in one test: showing it, changing its title,
// activating it back and forth with another window, opening and closing a dialog over it,
// opening the drop-downs of a window's menu bar with Alt+letter and the mouse, pressing
// Alt, F10 and Alt+Space, dragging the title,
// pressing and releasing each title-bar button (also dragging off). On its own it checks
// that the window stays skinned; run under WINEDEBUG=trace+win by
// count-native-frame-paints.sh it shows that Wine never paints its native frame on the
// skinned windows (each "nc_paint <window>" trace line is one such paint). The windows'
// handles and the steps are written for the script (PaintTrace.h).
#include "skin/engine/SkinManager.h"
#include "skin/engine/SkinMessages.h"
#include "skin/engine/frames/FormSkin.h"
#include "skin/engine/menus/MenuBarSkin.h"
#include "skin/engine/menus/PopupMenuSkin.h"

#include "CraftedSkin.h"
#include "MenuScript.h"
#include "MessagePump.h"
#include "PaintTrace.h"
#include "UserInput.h"
#include "framework/Application.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace painttrace;

HWND Create(const wchar_t* text, DWORD style, HWND owner, int x)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"KivoraPaintProbe";
    RegisterClassExW(&wc);
    return CreateWindowExW(0, L"KivoraPaintProbe", text, style, x, 80, 400, 300, owner, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// Counts the key releases the thread has taken from its queue (the keyboard hook sees each
// key message as it is handed out), so that a step waits until its keys were handled.
class TKeyReleases {
public:
    TKeyReleases()
    {
        gCount = 0;
        FHook = SetWindowsHookExW(WH_KEYBOARD, Hook, nullptr, GetCurrentThreadId());
    }
    ~TKeyReleases() { UnhookWindowsHookEx(FHook); }
    TKeyReleases(const TKeyReleases&) = delete;
    TKeyReleases& operator=(const TKeyReleases&) = delete;
    int Count() const { return gCount; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM key, LPARAM flags)
    {
        if (code == HC_ACTION && (flags & 0x80000000))
            ++gCount;
        return CallNextHookEx(nullptr, code, key, flags);
    }
    static inline int gCount = 0;
    HHOOK FHook = nullptr;
};

}  // namespace

TEST(NativeFramePaints, Scenario)
{
    Application->Initialize();
    RegisterSkinManager();
    auto* skin = new TSkinData(nullptr);
    crafted::TSkinPlan plan;
    ASSERT_TRUE(skin->LoadSkinFromBytes(crafted::Pack(plan)));
    auto* manager = static_cast<TSkinManager*>(SkinManager());
    manager->SetEnabled(true);
    const auto ready = [&](HWND window) {
        TFormSkin* form = manager->FindForm(window);
        return form && form->State() == lsReady;
    };
    const auto activate = [&](HWND window) {
        SetForegroundWindow(window);
        return PumpUntil([&] { return GetForegroundWindow() == window; }, kPatience) && Settled();
    };
    // A skinned drop-down of the menu (of any menu when null) is on the screen.
    const auto popupShown = [&](HMENU menu) {
        for (const auto& popup : manager->PopupMenus())
            if (IsWindowVisible(popup->Handle()) &&
                (!menu || reinterpret_cast<HMENU>(SendMessageW(popup->Handle(), MN_GETHMENU, 0, 0)) == menu))
                return true;
        return false;
    };

    Step("show");
    HWND main = Create(L"Kivora 视频捕捉", WS_OVERLAPPEDWINDOW, nullptr, 60);
    HWND other = Create(L"其他窗口", WS_OVERLAPPEDWINDOW, nullptr, 500);
    Announce("main", main);
    Announce("other", other);
    ShowWindow(main, SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return ready(main); }, kPatience) && Settled()) << "main skinned";
    ShowWindow(other, SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return ready(other); }, kPatience) && Settled()) << "other skinned";

    Step("activation and title");
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(activate(i % 2 ? other : main)) << "activation " << i;
        SetWindowTextW(main, i % 2 ? L"照片保存在: C:\\" : L"Kivora 视频捕捉");
        EXPECT_TRUE(Settled());
    }
    EXPECT_TRUE(activate(main));

    Step("dialog");
    HWND dialog = Create(L"设置", WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, main, 120);
    Announce("dialog", dialog);
    EnableWindow(main, FALSE);
    ShowWindow(dialog, SW_SHOW);
    EXPECT_TRUE(PumpUntil([&] { return ready(dialog) && GetForegroundWindow() == dialog; }, kPatience))
        << "the dialog skinned and active";
    SetWindowTextW(dialog, L"设置 2");
    EXPECT_TRUE(Settled());
    EnableWindow(main, TRUE);
    DestroyWindow(dialog);
    EXPECT_TRUE(activate(main));

    Step("menu keys and clicks");
    // A window with a menu bar: its drop-downs opened by keyboard and mouse.
    HWND menuWindow = Create(L"菜单", WS_OVERLAPPEDWINDOW, nullptr, 300);
    const HMENU bar = CreateMenu();
    const HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 101, L"打开(&O)");
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(file, MF_STRING, 102, L"退出(&X)");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"文件(&F)");
    AppendMenuW(bar, MF_STRING, 103, L"帮助(&H)");
    SetMenu(menuWindow, bar);
    Announce("menu", menuWindow);
    ShowWindow(menuWindow, SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return ready(menuWindow); }, kPatience));
    ASSERT_TRUE(activate(menuWindow));
    TFormSkin* menuForm = manager->FindForm(menuWindow);
    ASSERT_TRUE(menuForm && menuForm->MenuBar());
    // From the keyboard: Alt+F opens File and Alt+Space the window menu (each closed once it
    // is painted); Alt alone and F10 alone open nothing.
    const struct {
        const char* Keys;
        std::function<void()> Press;
        int Releases;
        bool Opens;
        HMENU Menu;  // the one that opens (any for the window menu)
    } presses[] = {
        {"Alt+F", [] { AltChord('F'); }, 2, true, file},
        {"Alt", [] { TapKey(VK_MENU); }, 1, false, nullptr},
        {"F10", [] { TapKey(VK_F10); }, 1, false, nullptr},
        {"Alt+Space", [] { AltChord(VK_SPACE); }, 2, true, nullptr},
    };
    for (const auto& press : presses) {
        const TKeyReleases releases;
        bool opened = false;
        TMenuScript script({[&] {
            if (!popupShown(press.Menu))
                return false;
            opened = true;
            EndMenu();
            return true;
        }});
        press.Press();
        EXPECT_TRUE(PumpUntil([&] { return releases.Count() >= press.Releases && (!press.Opens || opened); }, kPatience))
            << press.Keys;
        EXPECT_EQ(opened, press.Opens) << press.Keys;
        EXPECT_TRUE(PumpUntil([&] { return !popupShown(nullptr); }, kPatience) && Settled())
            << press.Keys << ": closed again";
    }
    RECT menuRect{};
    GetWindowRect(menuWindow, &menuRect);
    const RECT& entry = menuForm->MenuBar()->Items().front()->Rect;
    {
        TMenuScript script({[&] {
            if (!popupShown(file))
                return false;
            EndMenu();
            return true;
        }});
        SendMessageW(menuWindow, WM_NCLBUTTONDOWN, HTMENU,
                     MAKELPARAM(menuRect.left + entry.left + 2, menuRect.top + entry.top + 2));
        EXPECT_TRUE(script.Finished()) << "a click on the bar's entry opened File";
    }
    EXPECT_TRUE(activate(main));
    DestroyWindow(menuWindow);
    EXPECT_TRUE(Settled());

    Step("title drag");
    // The title dragged with the mouse: the platform's move loop.
    {
        RECT r{};
        GetWindowRect(main, &r);
        const POINT title{r.left + 60, r.top + 10};
        MouseInput({{0, title}, {MOUSEEVENTF_LEFTDOWN, title}, {0, {title.x + 50, title.y + 30}},
                    {MOUSEEVENTF_LEFTUP, {title.x + 50, title.y + 30}}});
        EXPECT_TRUE(PumpUntil([&] {
            RECT now{};
            GetWindowRect(main, &now);
            return now.left == r.left + 50 && now.top == r.top + 30 && GetCapture() == nullptr;
        }, kPatience) && Settled()) << "the title drag moved the window";
    }

    Step("title-bar buttons");
    // Each title-bar button: pressed and dragged off (nothing happens), then pressed and
    // released over it (minimize is only dragged off: a minimized window has the platform's
    // own small caption).
    TFormSkin* form = manager->FindForm(main);
    ASSERT_NE(form, nullptr);
    const struct {
        int Action;
        std::function<bool()> Done;  // after the release over the button
    } buttons[] = {
        {2, nullptr},
        {1, [&] { return IsZoomed(main) != FALSE; }},
        {1, [&] { return IsZoomed(main) == FALSE; }},
        {0, [&] { return IsWindow(main) == FALSE; }},
    };
    for (const auto& step : buttons) {
        RECT r{};
        GetWindowRect(main, &r);
        const TWinSysButton* button = nullptr;
        for (const auto& b : form->TitleButtons())
            if (b->Element.Action == step.Action && b->Visible)
                button = b.get();
        ASSERT_NE(button, nullptr) << step.Action;
        const POINT at = {r.left + (button->Rect.left + button->Rect.right) / 2,
                          r.top + (button->Rect.top + button->Rect.bottom) / 2};
        POINT client = at;
        ScreenToClient(main, &client);
        const bool zoomed = IsZoomed(main) != FALSE;
        SendMessageW(main, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
        SendMessageW(main, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y + 100));
        SendMessageW(main, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y + 100));
        EXPECT_TRUE(Settled());
        EXPECT_TRUE(GetCapture() == nullptr && IsWindow(main) && (IsZoomed(main) != FALSE) == zoomed &&
                    !IsIconic(main))
            << "dragged off button " << step.Action << ": nothing happened";
        if (!step.Done)
            continue;
        SendMessageW(main, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
        SendMessageW(main, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
        EXPECT_TRUE(PumpUntil(step.Done, kPatience)) << "button " << step.Action;
        if (IsWindow(main))
            EXPECT_TRUE(PumpUntil([&] { return ready(main); }, kPatience) && Settled()) << "the frame fitted again";
    }
    EXPECT_FALSE(IsWindow(main)) << "the close button closed the window";
    DestroyWindow(other);
    DestroySkinManager();
    EXPECT_FALSE(IsMenu(bar)) << "the menu window's menu went with it, also while the skin held it";
    skin->Free();
    SetSkinManagerFactory(nullptr);
}
