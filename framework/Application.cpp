/*
 * Runs the program's one application object: it starts and ends COM for the thread, keeps the main
 * form, and reads and routes the message queue. Initialize comes first. Forms then join through
 * AddForm, and Run shows the main form and loops HandleMessage until a WM_QUIT sets FTerminated.
 * Finalize ends it all. Each message read is first offered to DispatchDialogKey, which turns MDI
 * keys, menu shortcuts, Enter, Esc, Ctrl+Tab and Tab into form actions; only messages it declines
 * are translated and dispatched. A hidden utility window, made on demand, routes hint, owner-draw
 * menu and menu-character messages.
 */
#include "framework/Application.h"
#include "framework/Exceptions.h"
#include "framework/Form.h"
#include "framework/HintWindow.h"
#include "framework/Menus.h"
#include "framework/MessageBox.h"

#include <objbase.h>

#include <algorithm>

#include <cwchar>

// Made once and never deleted by static destruction: the forms are freed by Finalize
// while everything they use still exists.
TApplication* const Application = new TApplication;

const TClassInfo& TApplication::StaticClass()
{
    static const TClassInfo info(L"TApplication", &TComponent::StaticClass(), {
        StrProp(L"Title", &TApplication::Title, &TApplication::SetTitle),
    });
    return info;
}

// The title is the program file's name without its folder and last extension: a path ending in
// "\bin\Kivora.exe" gives "Kivora". A name with no dot is kept whole, since substr up to npos
// takes everything.
TApplication::TApplication() : TComponent(nullptr)
{
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path, n);
    name = name.substr(name.find_last_of(L"\\/") + 1);
    FTitle = name.substr(0, name.rfind(L'.'));
}

TApplication::~TApplication() = default;

void TApplication::Initialize()
{
    // FComStarted is set only when CoInitializeEx succeeds, so a repeated Initialize does nothing
    // and Finalize calls CoUninitialize only to balance a successful start.
    if (!FComStarted)
        FComStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

void TApplication::Finalize()
{
    // Components are freed first, while COM and the utility window still exist. The main-form
    // pointer is cleared so nothing later reaches a freed form.
    DestroyComponents();
    FMainForm = nullptr;
    FWindow.reset();
    if (FComStarted) {
        CoUninitialize();
        FComStarted = false;
    }
}

void TApplication::AddForm(TCustomForm* form)
{
    // Only the first form added becomes the main form; later forms never replace it.
    if (!FMainForm)
        FMainForm = form;
    form->Load();
}

void TApplication::Notification(TComponent* component, TOperation operation)
{
    // Removing the main form clears the pointer, so Run and Finalize never touch a freed form.
    if (operation == opRemove && component == FMainForm)
        FMainForm = nullptr;
    TComponent::Notification(component, operation);
}

TCustomForm* TApplication::FindFrameworkForm(HWND window) const
{
    if (!window)
        return nullptr;
    for (TCustomForm* form : FForms)
        if (form->HandleAllocated() && form->Handle() == window)
            return form;
    return nullptr;
}

std::vector<TCustomForm*> TApplication::FormsInZOrder() const
{
    std::vector<TCustomForm*> ordered;
    // When no form has a window handle, the top-level walk is skipped and the list is empty.
    if (std::none_of(FForms.begin(), FForms.end(), [](TCustomForm* f) { return f->HandleAllocated(); }))
        return ordered;
    // The top-level windows from the top down. The walk is bounded by the number of
    // window handles a session can have (65536), in case the list changes under it.
    HWND window = GetTopWindow(nullptr);
    // The walk also stops as soon as it has found as many forms as there are.
    for (int n = 0; window && n < 65536 && ordered.size() < FForms.size(); ++n) {
        if (TCustomForm* form = FindFrameworkForm(window))
            ordered.push_back(form);
        window = GetWindow(window, GW_HWNDNEXT);
    }
    return ordered;
}

void TApplication::Run()
{
    if (FMainForm && FShowMainForm)
        FMainForm->Show();
    // FTerminated is set by HandleMessage once GetMessageW returns 0 for WM_QUIT, or -1 on
    // failure.
    while (!FTerminated)
        HandleMessage();
}

void TApplication::Terminate()
{
    // Terminate only posts the quit; Run's loop ends when that message is read.
    PostQuitMessage(0);
}

namespace {

// Ctrl+F4 and Ctrl+F6 in an MDI frame close and cycle its children.
bool TranslateMdiKey(MSG& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return false;
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    // MDI accelerators apply only when the root window is a framework form that has an MDI client.
    auto* form = root ? As<TCustomForm>(FindControl(root)) : nullptr;
    return form && form->ClientHandle() && TranslateMDISysAccel(form->ClientHandle(), &msg);
}

// A key that is the shortcut of an item of the form's main menu runs the item; in an MDI
// frame the active child's menu (merged into the frame's bar) is asked first.
bool TranslateMenuShortCut(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return false;
    const auto key = static_cast<UINT>(msg.wParam);
    // A modifier key pressed alone never matches a shortcut.
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU)
        return false;
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    auto* form = root ? As<TCustomForm>(FindControl(root)) : nullptr;
    if (!form || !IsWindowEnabled(root))
        return false;
    const TShortCut pressed{key, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0};
    TMenuItem* item = nullptr;
    // The child's merged menu is searched first, so the child's item wins when both menus bind the
    // same key.
    if (TCustomForm* child = form->ActiveMDIChild(); child && child->Menu())
        item = FindShortCutItem(*child->Menu(), pressed);
    if (!item && form->Menu())
        item = FindShortCutItem(*form->Menu(), pressed);
    if (!item)
        return false;
    item->Click();
    return true;
}

}  // namespace

bool TApplication::DispatchDialogKey(MSG& msg)
{
    // MDI keys and menu shortcuts are tried before Enter, Esc and Tab. A shortcut bound to Enter
    // therefore runs its item instead of the default button.
    if (TranslateMdiKey(msg) || TranslateMenuShortCut(msg))
        return true;
    // Enter and Esc: a form's default and cancel buttons.
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
        HWND root = GetAncestor(msg.hwnd, GA_ROOT);
        auto* form = root ? As<TCustomForm>(FindControl(root)) : nullptr;
        return form && form->DialogKey(msg);
    }
    // Tab and Shift+Tab move between the controls of a form, as in a dialog box.
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB)
        return false;
    // Ctrl+Tab turns the page of the nearest tab or page control round the focus.
    if (GetKeyState(VK_CONTROL) < 0) {
        const WPARAM forward = GetKeyState(VK_SHIFT) < 0 ? 0 : 1;
        for (HWND window = msg.hwnd; window; window = GetParent(window))
            if (TWinControl* control = FindControl(window); control && control->Perform(CM_CYCLEPAGE, forward, 0))
                return true;
    }
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    return root && As<TCustomForm>(FindControl(root)) && IsDialogMessageW(root, &msg);
}

void TApplication::HandleMessage()
{
    MSG msg;
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
        FTerminated = true;
        return;
    }
    if (!DispatchDialogKey(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void TApplication::ProcessMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The WM_QUIT taken here is consumed, so setting FTerminated is what stops Run from
        // waiting on GetMessageW again.
        if (msg.message == WM_QUIT) {
            FTerminated = true;
            return;
        }
        if (!DispatchDialogKey(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

HWND TApplication::Handle()
{
    // The window is made on the first call; after Finalize resets it, a later call makes a new
    // one.
    if (!FWindow)
        FWindow = std::make_unique<TUtilityWindow>(TWndMethod(this, &TApplication::AppWndProc), false, L"TApplication");
    return FWindow->Handle();
}

void TApplication::AppWndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_NOTIFY:
        if (HandleHintNotify(message))
            return;
        break;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
        if (DispatchMenuOwnerDraw(message))
            return;
        break;
    case WM_MENUCHAR:
        if (DispatchMenuChar(message))
            return;
        break;
    default:
        break;
    }
    message.Result = DefWindowProcW(FWindow ? FWindow->Handle() : nullptr, message.Msg, message.WParam, message.LParam);
}

void TApplication::HandleException(TObject* sender)
{
    std::wstring text = CurrentExceptionMessage();
    if (OnException)
        OnException(sender, text);
    else
        ShowException(text);
}

bool TApplication::HandleMessageException(TObject* sender, UINT msg)
{
    // A failure in any other message goes to HandleException and returns false. A failure in a
    // paint or non-client message is only written to the debugger output, and the call returns
    // true.
    if (!IsPaintOrNonClientMessage(msg)) {
        HandleException(sender);
        return false;
    }
    wchar_t head[48];
    // For msg 0x000F the head reads "Kivora: message 0x000F failed: "; the 48-character buffer
    // also holds wider hex values.
    swprintf(head, 48, L"Kivora: message 0x%04X failed: ", msg);
    std::wstring text = head + CurrentExceptionMessage() + L"\n";
    OutputDebugStringW(text.c_str());
    return true;
}

void TApplication::ShowException(const std::wstring& message)
{
    ShowMessageBox(message, FTitle, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::wstring& text, const std::wstring& caption, unsigned flags)
{
    return ShowMessageBox(text, caption, flags);
}
