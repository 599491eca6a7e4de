// The skin manager and the skinned frame on real windows (under Xvfb): which windows are
// skinned and when, the delayed actions, switching off and on, the frame's geometry, hit
// tests and region, the title-bar buttons by mouse, and that everything the engine makes
// is given back (hooks, window procedures, GDI objects).
#include "skin/engine/SkinManager.h"
#include "skin/engine/SkinMessages.h"
#include "skin/engine/frames/FormSkin.h"

#include "GdiCount.h"
#include "CraftedSkin.h"
#include "MessagePump.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/WindowHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace {

// Class name of the probe windows opened by the tests.
constexpr wchar_t kProbeClass[] = L"KivoraSkinProbe";

// Probe windows run DefWindowProcW, so the skin and the system are the only code handling their
// messages. The class is registered in every SetUp, and a repeat registration fails while the
// existing class stays usable.
void RegisterProbeClass()
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = kProbeClass;
    RegisterClassExW(&wc);
}

// GetClientRect always gives left and top 0, so right and bottom are the width and height.
SIZE ClientSize(HWND window)
{
    RECT r{};
    GetClientRect(window, &r);
    return {r.right, r.bottom};
}

class SkinEngine : public testing::Test {
protected:
    void SetUp() override
    {
        Application->Initialize();
        RegisterProbeClass();
        RegisterSkinManager();
        // Taken before the skin is loaded, so TearDown's comparison covers everything the skin
        // data and the manager make.
        Baseline = EngineGdiObjects();
        Skin = new TSkinData(nullptr);
        crafted::TSkinPlan plan;
        // Derived fixtures change the plan here, before Pack turns it into the skin's bytes.
        Customize(plan);
        ASSERT_TRUE(Skin->LoadSkinFromBytes(crafted::Pack(plan)));
        Manager = static_cast<TSkinManager*>(SkinManager());
        ASSERT_NE(Manager, nullptr);
        Manager->SetEnabled(true);
    }
    // Windows first, then the manager, then the skin, then the factory, and only then the GDI
    // count, so every object the engine made has had its chance to go.
    void TearDown() override
    {
        for (HWND window : Windows)
            if (IsWindow(window))
                DestroyWindow(window);
        Pump();
        DestroySkinManager();
        // A test may already have freed the skin and set it to null.
        if (Skin)
            Skin->Free();
        SetSkinManagerFactory(nullptr);
        EXPECT_EQ(EngineGdiObjects(), Baseline) << "the engine's GDI objects are all given back";
    }
    virtual void Customize(crafted::TSkinPlan&) {}

    // Creates the window without showing it and records it, so TearDown destroys whatever a test
    // leaves open.
    HWND Open(DWORD style = WS_OVERLAPPEDWINDOW, HWND owner = nullptr, const wchar_t* text = L"Kivora 视频捕捉")
    {
        HWND window = CreateWindowExW(0, kProbeClass, text, style, 60, 60, 320, 240, owner, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
        Windows.push_back(window);
        return window;
    }
    // Shows the window (its activation skins it) and waits until its frame is fitted.
    HWND OpenSkinned(DWORD style = WS_OVERLAPPEDWINDOW, HWND owner = nullptr)
    {
        HWND window = Open(style, owner);
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
        EXPECT_TRUE(PumpUntil([&] {
            TFormSkin* form = Manager->FindForm(window);
            return form && form->State() == lsReady;
        })) << "the window was not skinned";
        Pump();
        return window;
    }
    // Only a skinned window answers 1. An unskinned probe's DefWindowProcW returns 0 for this
    // message.
    bool Skinned(HWND window) { return SendMessageW(window, WM_SKINQUERY, 0, 0) == 1; }

    TSkinData* Skin = nullptr;
    TSkinManager* Manager = nullptr;
    std::vector<HWND> Windows;
    long Baseline = 0;
};

}  // namespace

TEST_F(SkinEngine, ActivationSkinsTopLevelWindowsOnceAndKeepsTheirClientSize)
{
    // The enabled manager has its hook in place before any window opens.
    EXPECT_NE(Manager->Hook(), nullptr);
    HWND plain = Open();
    const SIZE before = ClientSize(plain);
    // Showing alone, with no SetForegroundWindow, activates the new window, and that is enough to
    // skin it.
    ShowWindow(plain, SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return Manager->FindForm(plain) && Manager->FindForm(plain)->State() == lsReady; }));
    EXPECT_TRUE(Skinned(plain));
    const SIZE after = ClientSize(plain);
    EXPECT_EQ(after.cx, before.cx);
    EXPECT_EQ(after.cy, before.cy);
    RECT window{};
    GetWindowRect(plain, &window);
    const TFrameThickness& frame = Manager->FindForm(plain)->Frame();
    // The window grows by the skin's frame around an unchanged client. For example, a client 304
    // wide with Left and Right of 4 each gives a window 312 wide.
    EXPECT_EQ(window.right - window.left, before.cx + frame.Left + frame.Right);
    EXPECT_EQ(window.bottom - window.top, before.cy + frame.Top + frame.Bottom);

    // Activated again: still one object.
    HWND other = OpenSkinned();
    // Activating the first window again must not make a second object for it, so Forms still
    // counts two.
    SetForegroundWindow(plain);
    Pump();
    EXPECT_EQ(Manager->Forms().size(), 2u);

    // Refused: a child window, a window without area, the framework's application window,
    // a form tagged 99 (199 is skinned).
    HWND child = CreateWindowExW(0, kProbeClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, other, nullptr, nullptr, nullptr);
    // A child window is refused even though its class is the probe's.
    EXPECT_FALSE(Manager->SkinWindow(child));
    HWND empty = Open(WS_POPUP);
    // Shrunk to 0 by 0, the popup has no area to frame.
    SetWindowPos(empty, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_FALSE(Manager->SkinWindow(empty));
    EXPECT_FALSE(Manager->SkinWindow(Application->Handle()));
    // Tag 99 is refused and 199 is skinned. The loop checks both against the same expression.
    for (const int tag : {99, 199}) {
        TForm* form = new TForm(nullptr);
        form->SetTag(tag);
        form->SetVisible(true);
        Pump();
        EXPECT_EQ(Manager->FindForm(form->Handle()) != nullptr, tag != 99) << "tag " << tag;
        form->Free();
    }
    // Two again: the tag-199 form's object left with the form, without any purge.
    EXPECT_EQ(Manager->Forms().size(), 2u) << "the skinned form's object went with the form";

    // A destroyed window's object is dead until the next purge frees it.
    DestroyWindow(plain);
    // Destroying a window does not remove its object at once. It stays, dead, in Forms until
    // PurgeDeadForms.
    ASSERT_EQ(Manager->Forms().size(), 2u);
    Manager->PurgeDeadForms();
    EXPECT_EQ(Manager->Forms().size(), 1u);
    EXPECT_EQ(Manager->FindForm(plain), nullptr);
}

TEST_F(SkinEngine, DelayedActionsSwitchOffAndOnAndBeforeAnyActivationOnlyTheFlagChanges)
{
    // Start state 0, before any activation: scheduling only flips Enabled and starts no timer.
    Manager->SetStartState(0);
    Manager->ScheduleAction(saSwitchOff, 250);
    EXPECT_FALSE(Manager->Enabled());
    EXPECT_FALSE(Manager->TimerEnabled());
    Manager->ScheduleAction(saSwitchOn, 250);
    EXPECT_TRUE(Manager->Enabled());
    EXPECT_FALSE(Manager->TimerEnabled());

    HWND window = Open();
    const SIZE native = ClientSize(window);
    ShowWindow(window, SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return Manager->FindForm(window) && Manager->FindForm(window)->State() == lsReady; }));
    // The first skinned activation moves the start state to 1.
    EXPECT_EQ(Manager->StartState(), 1);

    int changed = 0;
    // Counts the skin-changed events; each delayed action carried out below fires one.
    Skin->OnSkinChanged = [&](TObject*) { ++changed; };
    // With a pending skin and start state 1, the action waits for the timer.
    Manager->SetPendingSkin(Skin);
    Manager->ScheduleAction(saSwitchOff, 250);
    EXPECT_TRUE(Manager->TimerEnabled());
    // The call itself changes nothing; the window is still skinned until the timer fires.
    EXPECT_TRUE(Skinned(window)) << "nothing happens inside the call";
    ASSERT_TRUE(PumpUntil([&] { return !Manager->TimerEnabled(); }));
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(Manager->Enabled());
    EXPECT_TRUE(Manager->Forms().empty());
    EXPECT_FALSE(Skinned(window));
    EXPECT_EQ(ClientSize(window).cx, native.cx) << "the native frame comes back around the same client";
    EXPECT_EQ(ClientSize(window).cy, native.cy);
    // GetWindowRgn returns ERROR when the window has no region. The region made here only receives
    // the answer.
    EXPECT_EQ(GetWindowRgn(window, CreateRectRgn(0, 0, 0, 0)), ERROR) << "no region left";

    // Switching on attaches to the visible framework forms.
    TForm* form = new TForm(nullptr);
    form->SetVisible(true);
    Pump();
    // A form shown while switched off gets no object.
    EXPECT_EQ(Manager->FindForm(form->Handle()), nullptr);
    Manager->SetPendingSkin(Skin);
    Manager->ScheduleAction(saSwitchOn, 250);
    ASSERT_TRUE(PumpUntil([&] { return !Manager->TimerEnabled(); }));
    EXPECT_EQ(changed, 2);
    const HWND formWindow = form->Handle();
    EXPECT_NE(Manager->FindForm(formWindow), nullptr);
    form->Free();
    // Freeing the form removes its object at once, with no purge needed.
    EXPECT_EQ(Manager->FindForm(formWindow), nullptr) << "the form's object went with the form";
}

TEST_F(SkinEngine, SkinningOffSkinsNoNewWindowAndOnAgainSkinsThem)
{
    HWND main = OpenSkinned();
    // Only windows skinned from now on are affected.
    Skin->SetSkinningEnabled(false);  // what the main window does before full screen
    HWND whileOff = Open();
    ShowWindow(whileOff, SW_SHOW);
    SetForegroundWindow(whileOff);
    Pump();
    EXPECT_FALSE(Skinned(whileOff));
    EXPECT_TRUE(Skinned(main)) << "windows already skinned stay so";
    Skin->SetSkinningEnabled(true);
    // Activating another window and then this one again gives it a fresh activation, which skins
    // it now that skinning is on.
    SetForegroundWindow(main);
    SetForegroundWindow(whileOff);
    EXPECT_TRUE(PumpUntil([&] { return Skinned(whileOff); }));
}

TEST_F(SkinEngine, DestroyingTheManagerGivesEveryWindowBackAndFreesEverything)
{
    HWND a = Open();
    const SIZE nativeA = ClientSize(a);
    ShowWindow(a, SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return Manager->FindForm(a) && Manager->FindForm(a)->State() == lsReady; }));
    HWND b = OpenSkinned(WS_CAPTION | WS_SYSMENU, a);  // an owned dialog-like window
    TForm* form = new TForm(nullptr);
    form->SetVisible(true);
    Pump();
    ASSERT_NE(Manager->FindForm(form->Handle()), nullptr);
    // While windows are skinned the engine holds more GDI objects than at the start.
    EXPECT_GT(EngineGdiObjects(), Baseline);

    DestroySkinManager();
    // Cleared because the manager is gone; TearDown only destroys the manager through
    // DestroySkinManager.
    Manager = nullptr;
    EXPECT_FALSE(Skinned(a));
    EXPECT_FALSE(Skinned(b));
    EXPECT_FALSE(Skinned(form->Handle()));
    EXPECT_EQ(ClientSize(a).cx, nativeA.cx);
    EXPECT_EQ(ClientSize(a).cy, nativeA.cy);
    // The skin object had been a component of the form, and it went with the manager.
    EXPECT_EQ(form->ComponentCount(), 0) << "the form's skinning object was freed with the manager";
    EXPECT_EQ(EngineGdiObjects(), Baseline);
    // Activations after it are harmless.
    SetForegroundWindow(b);
    Pump();
    form->Free();
}

TEST_F(SkinEngine, FreeingTheSkinningObjectOrTheSkinFirstLeavesWorkingWindows)
{
    TForm* form = new TForm(nullptr);
    form->SetVisible(true);
    Pump();
    TFormSkin* skinned = Manager->FindForm(form->Handle());
    ASSERT_NE(skinned, nullptr);
    // The object is deleted directly while its window lives. The window must go back to the
    // platform's handling.
    delete skinned;  // before its window
    EXPECT_FALSE(Skinned(form->Handle()));
    // The window still answers the hit test with something other than -1.
    EXPECT_NE(SendMessageW(form->Handle(), WM_NCHITTEST, 0, MAKELPARAM(100, 100)), -1);
    form->Free();

    HWND window = OpenSkinned();
    // Freeing the skin unskins its windows and empties the manager's forms, which the next lines
    // check.
    Skin->Free();  // the skin goes first: its windows are unskinned
    Skin = nullptr;
    EXPECT_FALSE(Skinned(window));
    EXPECT_TRUE(Manager->Forms().empty());
    // The unskinned window still handles its messages after the skin has gone.
    SetWindowTextW(window, L"still here");
    Pump();
}

TEST_F(SkinEngine, HitTestsOfTheSkinnedFrame)
{
    HWND window = OpenSkinned(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    RECT r{};
    GetWindowRect(window, &r);
    const TFrameThickness frame = Manager->FindForm(window)->Frame();
    // Offsets are measured from the window's top-left corner and turned into the screen
    // coordinates WM_NCHITTEST expects.
    const auto hit = [&](int x, int y) { return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(r.left + x, r.top + y)); };
    EXPECT_EQ(hit(150, 10), HTCAPTION);
    // The last row of the top frame is still caption, and 20 rows below the frame is client.
    EXPECT_EQ(hit(150, frame.Top - 1), HTCAPTION);
    EXPECT_EQ(hit(150, frame.Top + 20), HTCLIENT);
    // One pixel in from the left, below the caption, lies on the side border. It must answer
    // neither as menu bar nor as caption.
    EXPECT_NE(hit(1, frame.Top + 20), HTMENU) << "a side border is no menu bar";
    EXPECT_NE(hit(1, frame.Top + 20), HTCAPTION);
}

TEST_F(SkinEngine, ADoubleClickAnywhereInTheFrameMaximizesOrRestoresAndGoesNoFurther)
{
    // Behind the skin on the window's hook list: it sees what the skin passes on.
    struct TCounter : TWindowHook {
        int Count = 0;
        bool WndProc(TWindowMessage& m) override
        {
            Count += m.Msg == WM_NCLBUTTONDBLCLK;
            return false;
        }
    };
    // Keeps the registrations of the counter hooks alive for the whole test.
    std::vector<TWindowHookRegistration> counterHooks;
    const auto openSkinned = [&](DWORD style, TCounter& counter) {
        HWND window = Open(style);
        counterHooks.push_back(AddWindowHook(window, &counter));
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
        EXPECT_TRUE(PumpUntil([&] {
            TFormSkin* form = Manager->FindForm(window);
            return form && form->State() == lsReady;
        }));
        Pump();
        return window;
    };
    TCounter counter;
    HWND window = openSkinned(WS_OVERLAPPEDWINDOW, counter);
    const TFrameThickness frame = Manager->FindForm(window)->Frame();
    // Where, in the window as it is now: the caption beside its text, borders, a corner.
    const struct {
        const char* Name;
        int HitCode;
        POINT (*At)(const RECT& window, const TFrameThickness& frame);
    } places[] = {
        {"caption", HTCAPTION, [](const RECT& r, const TFrameThickness& f) { return POINT{(r.left + r.right) / 2, r.top + f.Top / 2}; }},
        {"left border", HTLEFT, [](const RECT& r, const TFrameThickness&) { return POINT{r.left + 1, (r.top + r.bottom) / 2}; }},
        {"bottom border", HTBOTTOM, [](const RECT& r, const TFrameThickness&) { return POINT{(r.left + r.right) / 2, r.bottom - 2}; }},
        {"corner", HTBOTTOMRIGHT, [](const RECT& r, const TFrameThickness&) { return POINT{r.right - 2, r.bottom - 2}; }},
    };
    // Reads the rectangle anew and sends the message directly, with the hit code that place stands
    // for.
    const auto doubleClick = [&](HWND w, const auto& place) {
        RECT r{};
        GetWindowRect(w, &r);
        const POINT at = place.At(r, frame);
        SendMessageW(w, WM_NCLBUTTONDBLCLK, place.HitCode, MAKELPARAM(at.x, at.y));
    };
    // Each place must maximize the window, and the same place in the maximized window must restore
    // it.
    for (const auto& place : places) {
        doubleClick(window, place);
        EXPECT_TRUE(PumpUntil([&] { return IsZoomed(window) != FALSE; })) << place.Name << ": maximized";
        doubleClick(window, place);
        EXPECT_TRUE(PumpUntil([&] { return IsZoomed(window) == FALSE; })) << place.Name << ": restored";
    }
    // The skin handled every double click itself, so none reached the counter behind it.
    EXPECT_EQ(counter.Count, 0) << "no double click went on to the window";
    RemoveWindowHook(window, &counter);

    // Without a maximize box nothing changes, and nothing goes on either.
    TCounter fixedCounter;
    // A thick frame but no WS_MAXIMIZEBOX: a double click on the caption must not maximize.
    HWND fixed = openSkinned(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, fixedCounter);
    doubleClick(fixed, places[0]);
    Pump();
    EXPECT_FALSE(IsZoomed(fixed));
    EXPECT_EQ(fixedCounter.Count, 0);
    RemoveWindowHook(fixed, &fixedCounter);
}

namespace {

class SkinEngineTransparent : public SkinEngine {
    void Customize(crafted::TSkinPlan& plan) override
    {
        // The bottom border's two outermost columns are magenta, cut out by Trans 1.
        plan.TransBottom = 1;
        // Columns 0 and 1 and from 58 on are magenta, the two outermost at each end of a picture
        // 60 wide. Everything else is a plain colour.
        plan.BottomPaint = [](int x, int) { return x < 2 || x >= 58 ? RGB(255, 0, 255) : RGB(40, 60, 80); };
    }
};

}  // namespace

TEST_F(SkinEngineTransparent, RegionCutsTheMagentaOfATransparentBorder)
{
    HWND window = OpenSkinned();
    TFormSkin* form = Manager->FindForm(window);
    ASSERT_TRUE(form->HasRegion());
    RECT r{};
    GetWindowRect(window, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const TFrameThickness frame = form->Frame();
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, region), ERROR);
    // Region coordinates count from the window's top-left, so h - 1 is the bottom row.
    EXPECT_TRUE(PtInRegion(region, w / 2, h - 1));
    EXPECT_TRUE(PtInRegion(region, 0, h - 1)) << "the left border is not transparent";
    // The bottom border stretches its fixed-less picture: its magenta ends land at its ends.
    EXPECT_FALSE(PtInRegion(region, frame.Left, h - 1));
    // The last column of the bottom border, just inside the right border.
    EXPECT_FALSE(PtInRegion(region, w - frame.Right - 1, h - 1));
    // Five rows down lies in the top of the frame, which is not cut.
    EXPECT_TRUE(PtInRegion(region, w / 2, 5));
    DeleteObject(region);
}

TEST_F(SkinEngine, TheFrameIsSkinnedOnlyWithItsPictures)
{
    // Skins that lack what a frame needs, as a damaged or careless skin does: the window
    // keeps the platform's frame (its caption, caption buttons and size) and is still
    // skinned otherwise; a window that needs less gets the skinned frame.
    using TMembers = std::vector<TSkinMember>;
    // Returns the bytes of the member with that name, which must exist.
    const auto member = [](TMembers& m, const char* name) -> std::vector<std::uint8_t>& {
        return std::find_if(m.begin(), m.end(), [&](const TSkinMember& x) { return x.Name == name; })->Data;
    };
    // Builds an Edit that removes every member of that name.
    const auto without = [](const char* name) {
        return [name](TMembers& m) { std::erase_if(m, [&](const TSkinMember& x) { return x.Name == name; }); };
    };
    constexpr DWORD kDialog = WS_CAPTION | WS_SYSMENU;
    struct TCase {
        const char* Name;
        std::function<void(TMembers&)> Edit;
        bool CaptionButtons;
        DWORD Style;
        bool Framed;
    };
    // Framed tells whether the skinned frame is expected. m[0] holds the INI text, replaced by a
    // section other than [Personality] or emptied. Bytes 18 to 25 of a BMP are its header's width
    // and height, here zeroed. "r.bmp" is cut to 60 bytes. A missing minimize picture costs the
    // frame only to a window that has a minimize box.
    const TCase cases[] = {
        {"whole skin", nullptr, true, WS_OVERLAPPEDWINDOW, true},
        {"no [Personality]", [](TMembers& m) { m[0].Data = {'[', 'X', ']', '\n'}; }, true, WS_OVERLAPPEDWINDOW, false},
        {"empty INI text", [](TMembers& m) { m[0].Data.clear(); }, true, WS_OVERLAPPEDWINDOW, false},
        {"0 x 0 title strip", [&](TMembers& m) { auto& b = member(m, "t.bmp"); std::fill(b.begin() + 18, b.begin() + 26, 0); },
         true, WS_OVERLAPPEDWINDOW, false},
        {"title strip no BMP", [&](TMembers& m) { member(m, "t.bmp") = {'B', 'M', 'x'}; }, true, WS_OVERLAPPEDWINDOW, false},
        {"side border cut", [&](TMembers& m) { member(m, "r.bmp").resize(60); }, true, kDialog, false},
        {"bottom border missing", without("b.bmp"), true, kDialog, false},
        {"no caption button pictures", nullptr, false, WS_OVERLAPPEDWINDOW, false},
        {"no close picture", without("close.bmp"), true, kDialog, false},
        {"no minimize picture, window without minimize box", without("min.bmp"), true, kDialog, true},
        {"no minimize picture, window with one", without("min.bmp"), true, WS_OVERLAPPEDWINDOW, false},
    };
    for (const TCase& c : cases) {
        crafted::TSkinPlan plan;
        // False packs the skin with no caption-button pictures.
        plan.CaptionButtons = c.CaptionButtons;
        plan.Edit = c.Edit;
        ASSERT_TRUE(Skin->LoadSkinFromBytes(crafted::Pack(plan))) << c.Name;
        // Loading the skin schedules an action. The window opens only after the timer has carried
        // it out.
        ASSERT_TRUE(PumpUntil([&] { return !Manager->TimerEnabled(); })) << c.Name;
        HWND window = Open(c.Style);
        const SIZE before = ClientSize(window);
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
        ASSERT_TRUE(PumpUntil([&] {
            TFormSkin* form = Manager->FindForm(window);
            return form && form->State() == lsReady;
        })) << c.Name;
        Pump();
        EXPECT_TRUE(Skinned(window)) << c.Name;
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        // The skinned frame takes the platform's caption away and draws its own.
        EXPECT_EQ((style & WS_CAPTION) != WS_CAPTION, c.Framed) << c.Name;
        if (!c.Framed) {
            // Without the skinned frame, caption, system menu and both boxes stay exactly as the
            // window was created.
            EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
                      static_cast<LONG_PTR>(c.Style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)))
                << c.Name << ": the platform's caption and its buttons stay";
            EXPECT_EQ(ClientSize(window).cx, before.cx) << c.Name;
            EXPECT_EQ(ClientSize(window).cy, before.cy) << c.Name;
            RECT r{};
            GetWindowRect(window, &r);
            // Ten pixels down from the top, in the middle, lies in the platform's caption.
            const LRESULT caption = SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM((r.left + r.right) / 2, r.top + 10));
            EXPECT_EQ(caption, HTCAPTION) << c.Name;
        }
        // Each case's window goes before the next skin loads.
        DestroyWindow(window);
        Pump();
    }
}

TEST_F(SkinEngine, ACutOrDamagedSkinLeavesNewWindowsTheirPlatformFrame)
{
    const std::vector<std::uint8_t> packed = crafted::Pack(crafted::TSkinPlan{});
    std::vector<std::uint8_t> flipped = packed;
    // Flips several bits of one byte a third of the way into the packed skin.
    flipped[packed.size() / 3] ^= 0x5A;
    // Three damaged skins: the last byte dropped, only the first half kept, and the one flipped
    // byte.
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {packed.begin(), packed.end() - 1},
        {packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packed.size() / 2)},
        flipped,
    };
    for (const auto& bytes : damaged) {
        // A failed load leaves the skin empty, and a window shown then keeps the platform's
        // caption and size.
        EXPECT_FALSE(Skin->LoadSkinFromBytes(bytes));
        EXPECT_TRUE(Skin->Empty());
        HWND window = Open();
        const SIZE before = ClientSize(window);
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
        Pump();
        EXPECT_FALSE(Skinned(window));
        EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION, static_cast<LONG_PTR>(WS_CAPTION));
        EXPECT_EQ(ClientSize(window).cx, before.cx);
        RECT r{};
        GetWindowRect(window, &r);
        EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM((r.left + r.right) / 2, r.top + 10)), HTCAPTION);
        DestroyWindow(window);
        Pump();
    }
}

TEST_F(SkinEngine, TitleButtonsActOnlyWhenReleasedOverThem)
{
    HWND window = OpenSkinned();
    TFormSkin* form = Manager->FindForm(window);
    RECT r{};
    GetWindowRect(window, &r);
    // Finds the visible button with that action and throws if there is none, which fails the test.
    // Per the test's own comments, 0 is close and 2 is minimize.
    const auto buttonWithAction = [&](int action) -> const TWinSysButton& {
        for (const auto& b : form->TitleButtons())
            if (b->Element.Action == action && b->Visible)
                return *b;
        throw std::runtime_error("no such button");
    };
    // Button rectangles count from the window's top-left. This gives the button's centre on the
    // screen.
    const auto screenOf = [&](const RECT& b) { return POINT{r.left + (b.left + b.right) / 2, r.top + (b.top + b.bottom) / 2}; };
    // WM_MOUSEMOVE and WM_LBUTTONUP carry client coordinates, so screen points are converted.
    const auto clientOf = [&](POINT screen) {
        ScreenToClient(window, &screen);
        return MAKELPARAM(screen.x, screen.y);
    };
    // Title buttons answer hit tests as HTCAPTION. A button-down there presses the button under
    // the point.
    const auto press = [&](const TWinSysButton& b) {
        const POINT at = screenOf(b.Rect);
        EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), HTCAPTION);
        SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
        EXPECT_EQ(b.ButtonState(), nbsPressed);
    };

    // Pressed, dragged off (also over another button), released: nothing happens.
    const TWinSysButton& close = buttonWithAction(0);
    const TWinSysButton& minimize = buttonWithAction(2);
    press(close);
    // Moving off the button while still holding the mouse button takes away its pressed look.
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, clientOf({r.left + 150, r.top + 100}));
    EXPECT_EQ(close.ButtonState(), nbsNormal);
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, clientOf(screenOf(minimize.Rect)));
    // Released over a different button: neither the pressed button nor the one under the release
    // acts.
    SendMessageW(window, WM_LBUTTONUP, 0, clientOf(screenOf(minimize.Rect)));
    Pump();
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsIconic(window));

    // Minimize, released over it.
    press(minimize);
    SendMessageW(window, WM_LBUTTONUP, 0, clientOf(screenOf(minimize.Rect)));
    EXPECT_TRUE(PumpUntil([&] { return IsIconic(window) != FALSE; }));
    ShowWindow(window, SW_RESTORE);
    Pump();
    // Read again because the window's place after the restore is where the next clicks are aimed.
    GetWindowRect(window, &r);

    // Close, released over it: the window gets SC_CLOSE and goes.
    press(buttonWithAction(0));
    SendMessageW(window, WM_LBUTTONUP, 0, clientOf(screenOf(buttonWithAction(0).Rect)));
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
}

TEST_F(SkinEngine, NoEngineGdiObjectOutlivesActivationsTitleChangesAndDialogs)
{
    HWND main = OpenSkinned();
    HWND other = OpenSkinned();
    Pump();
    // Counted after both windows are fitted, so the frames' own objects are part of the settled
    // count.
    const long settled = EngineGdiObjects();
    const TGdiCount processObjects;
    for (int i = 0; i < 500; ++i) {
        // Activation alternates between the two windows, and the main window's title alternates
        // between two strings.
        SetForegroundWindow(i % 2 ? main : other);
        SetWindowTextW(main, i % 2 ? L"Kivora 视频捕捉" : L"照片保存在: C:\\");
        // Every 10th cycle, 50 times in all, an owned dialog is opened, activated and destroyed,
        // which leaves a dead object each time.
        if (i % 10 == 0) {
            HWND dialog = Open(WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, main);
            ShowWindow(dialog, SW_SHOW);
            SetForegroundWindow(dialog);
            Pump();
            DestroyWindow(dialog);
        }
        Pump();
    }
    // Purging the dialogs' dead objects leaves only the two windows' objects.
    Manager->PurgeDeadForms();
    EXPECT_EQ(Manager->Forms().size(), 2u);
    EXPECT_EQ(EngineGdiObjects(), settled);
    EXPECT_TRUE(processObjects.Check());
}

namespace {

// A title-bar button of the application's own (Action and Visibility 1500): the window
// says whether it shows and hears its clicks.
class SkinEngineAppButton : public SkinEngine {
protected:
    void Customize(crafted::TSkinPlan& plan) override
    {
        // A [Button3] section whose Action and Visibility are both 1500, with its own picture.
        plan.ExtraIni += "[Button3]\nAction=1500\nAlign=0\nXcoord=30\nYcoord=3\nVisibility=1500\nButtonImage=app.bmp\nframe=3\n";
        plan.ExtraPictures.push_back({"app.bmp", crafted::Bmp(30, 8, crafted::Solid(RGB(0, 120, 200)))});
    }
    // Answers the visibility question with Shown and records the index it was asked with. A click
    // records the button's action.
    static LRESULT CALLBACK AppProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == WM_SKINBUTTONVISIBLE) {
            AskedIndex = static_cast<int>(wParam);
            return Shown;
        }
        if (msg == WM_SKINBUTTONCLICK) {
            Clicked = static_cast<int>(wParam);
            return 0;
        }
        return DefWindowProcW(window, msg, wParam, lParam);
    }
    // Static so the window procedure can reach them. Each test resets them first.
    static inline LRESULT Shown = 1;
    static inline int AskedIndex = -1;
    static inline int Clicked = 0;
};

}  // namespace

TEST_F(SkinEngineAppButton, TheWindowShowsItsOwnButtonAndHearsItsClick)
{
    Shown = 1;
    AskedIndex = -1;
    Clicked = 0;
    HWND window = Open();
    // Replaced before the window is shown, so the visibility question asked while skinning reaches
    // AppProc.
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AppProc));
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    ASSERT_TRUE(PumpUntil([&] {
        TFormSkin* form = Manager->FindForm(window);
        return form && form->State() == lsReady;
    }));
    Pump();
    TFormSkin* form = Manager->FindForm(window);
    const auto appButton = [&]() -> const TWinSysButton* {
        for (const auto& b : form->TitleButtons())
            if (b->Element.Action == 1500)
                return b.get();
        return nullptr;
    };
    ASSERT_NE(appButton(), nullptr);
    // Index 3 is the number of the [Button3] section.
    EXPECT_EQ(AskedIndex, 3) << "the window is asked with the button's index";
    EXPECT_TRUE(appButton()->Visible);
    // Released over it: the window hears the button's action.
    RECT r{};
    GetWindowRect(window, &r);
    const RECT b = appButton()->Rect;
    POINT at{r.left + (b.left + b.right) / 2, r.top + (b.top + b.bottom) / 2};
    // The button-down carries screen coordinates, and the release carries the same point in client
    // coordinates.
    SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
    ScreenToClient(window, &at);
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    EXPECT_TRUE(PumpUntil([] { return Clicked == 1500; })) << "WM_SKINBUTTONCLICK with the action";
    // Answered 0: the button goes when the frame is painted again on request.
    Shown = 0;
    // Asks for the frame to be painted again, which asks the window once more and now gets 0.
    SendMessageW(window, WM_SKINPAINTFRAME, 0, 0);
    Pump();
    EXPECT_FALSE(appButton()->Visible);
}
