/*
 * Binds TWinControl objects to Win32 windows. Every framework class registers a window class whose
 * procedure is StdWndProc, which finds the control through a window property, attaching it during
 * CreateWindowEx by means of a per-thread stack of creations, then runs the window's hooks and the
 * control's WndProc. A TWinControl creates its window when first asked for it, from CreateParams,
 * and then creates its children's windows. It keeps the children's z-order in tab order, aligns
 * children by Align, paints and routes mouse input for non-windowed children, and hands child
 * notifications back to the child as CN_ messages.
 */
#include "framework/WinControl.h"
#include "framework/Application.h"
#include "framework/DeviceContext.h"
#include "framework/Exceptions.h"
#include "framework/Form.h"
#include "framework/HintWindow.h"
#include "framework/Menus.h"
#include "framework/Resource.h"
#include "framework/ScopeExit.h"
#include "framework/WindowHooks.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <map>

namespace {

// The window property holding the control pointer: StdWndProc and FindControl read it, and
// WM_NCDESTROY removes it.
const wchar_t kControlProp[] = L"KivoraControl";

// A framework window on its way through CreateWindowEx, until its control is attached.
// Creations nest — a creation hook (WH_CBT) may make another window in the middle of one —
// so they form a stack per thread, innermost last.
struct TCreation {
    TWinControl* Control;
    std::wstring ClassName;
    // Set once StdWndProc binds a window, so a later window of the same class is not matched to
    // this creation.
    bool Attached = false;
};
// Thread-local, since a window gets its creation messages on the thread that creates it.
thread_local std::vector<TCreation*> tCreations;

// Keeps a creation on the stack for the span of its CreateWindowEx call.
class TCreationScope {
public:
    explicit TCreationScope(TCreation& creation) { tCreations.push_back(&creation); }
    // Popping the last entry assumes scopes close in reverse order of opening, as nested
    // CreateWindowEx calls do.
    ~TCreationScope() { tCreations.pop_back(); }
    TCreationScope(const TCreationScope&) = delete;
    TCreationScope& operator=(const TCreationScope&) = delete;
};

// The creation a new window belongs to. Own-class windows name theirs at WM_NCCREATE
// through CREATESTRUCT's lpCreateParams. Messages before WM_NCCREATE (WM_GETMINMAXINFO of
// top-level windows) and controls over system classes, whose lpCreateParams is left to
// the system procedure (some system classes read it: MDI clients expect a
// CLIENTCREATESTRUCT there), go by the innermost unattached creation of the window's
// class: a creation nested inside another ends before the outer window's next message.
TCreation* CreationOf(HWND window, UINT msg, LPARAM lParam)
{
    // With no creation in progress, the window was not made by a control.
    if (tCreations.empty())
        return nullptr;
    if (msg == WM_NCCREATE) {
        // Only a pointer comparison: lpCreateParams holds &creation just for own-class windows
        // (see CreateWnd).
        void* named = reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams;
        for (TCreation* creation : tCreations)
            if (creation == named && !creation->Attached)
                return creation;
    }
    wchar_t name[256];
    GetClassNameW(window, name, 256);
    // The search starts innermost, so a nested creation of the same class is found before the
    // outer one.
    for (auto it = tCreations.rbegin(); it != tCreations.rend(); ++it)
        if (!(*it)->Attached && (*it)->ClassName == name)
            return *it;
    return nullptr;
}

std::map<std::wstring, WNDPROC>& RegisteredClasses()
{
    // Maps a registered class name to the procedure its messages fall through to: DefWindowProcW
    // for own classes, the system procedure for copies.
    static std::map<std::wstring, WNDPROC> classes;
    return classes;
}

WNDPROC BaseProcOf(HWND window)
{
    wchar_t name[256];
    GetClassNameW(window, name, 256);
    auto it = RegisteredClasses().find(name);
    // A class not registered here answers with DefWindowProcW.
    return it == RegisteredClasses().end() ? DefWindowProcW : it->second;
}

void EnsureCommonControls()
{
    // The lambda runs once per process; its result is kept only to make it run.
    static const bool done = [] {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
        return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)done;
}

} // namespace

LRESULT CALLBACK StdWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

namespace {

// Registers (once per name) a Unicode window class for a framework class; for a control
// over a system class, the class is a copy of that one under the new name. Answers the
// procedure that messages fall through to.
WNDPROC RegisterControlClass(const std::wstring& name, const TCreateParams& params)
{
    auto it = RegisteredClasses().find(name);
    if (it != RegisteredClasses().end())
        return it->second;
    EnsureCommonControls();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    WNDPROC base = DefWindowProcW;
    if (!params.BaseClass.empty()) {
        if (!GetClassInfoExW(nullptr, params.BaseClass.c_str(), &wc))
            RaiseLastOSError(L"Window class " + params.BaseClass + L" is not available");
        // The system procedure is kept as the base before lpfnWndProc is replaced by StdWndProc
        // below.
        base = wc.lpfnWndProc;
        wc.cbSize = sizeof wc;
        // The copy is registered as a class of this module only.
        wc.style &= ~CS_GLOBALCLASS;
    } else {
        // Own classes get the arrow cursor; copies keep the system class's cursor.
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    }
    wc.style |= params.ClassStyle;
    if (params.ClassIcon) {
        // Icons are taken at the system's large and small icon sizes.
        wc.hIcon = ProgramIcon(GetSystemMetrics(SM_CXICON));
        wc.hIconSm = ProgramIcon(GetSystemMetrics(SM_CXSMICON));
    }
    wc.lpfnWndProc = StdWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = name.c_str();
    // A class that already exists under this name is accepted and recorded, so the lookup above
    // finds it next time.
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        RaiseLastOSError(L"Cannot register window class " + name);
    RegisteredClasses()[name] = base;
    return base;
}

} // namespace

namespace {

// The control's part of a message, after the window's hooks: its WindowProc. An exception
// from a handler goes to the application's handler and the program goes on; for paint and
// non-client messages nothing is shown and the class's own procedure answers instead (the
// paint holders have already ended the paint on the way out).
LRESULT ControlWndProc(TWindowMessage& hooked, void* context)
{
    auto* control = static_cast<TWinControl*>(context);
    TMessage message{hooked.Msg, hooked.WParam, hooked.LParam, 0};
    try {
        // An assigned WindowProc replaces WndProc entirely; WndProc then runs only if WindowProc
        // calls it.
        if (control->WindowProc)
            control->WindowProc(message);
        else
            control->WndProc(message);
    } catch (...) {
        // When the handler says so for this message number, Result comes from the class's base
        // procedure instead of whatever the failed handler left in it.
        if (Application->HandleMessageException(control, message.Msg))
            message.Result =
                CallWindowProcW(BaseProcOf(hooked.Window), hooked.Window, message.Msg, message.WParam, message.LParam);
    }
    return message.Result;
}

// A window of a framework class that no control made (CreateWindowEx called with the
// class name by other code): its hooks, then the class's base procedure.
LRESULT BaseWndProc(TWindowMessage& message, void*)
{
    // The base procedure is looked up by the window's class name, as no control is there to hold
    // it.
    return CallWindowProcW(BaseProcOf(message.Window), message.Window, message.Msg, message.WParam, message.LParam);
}

} // namespace

// The one window procedure of every framework window: finds the control (attaching it
// while its window is being created) and hands the message to the window's hooks, then
// to the control.
LRESULT CALLBACK StdWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* control = static_cast<TWinControl*>(GetPropW(window, kControlProp));
    if (!control) {
        // No property yet: the window may be one whose control is being created, and is bound on
        // its first message.
        if (TCreation* creation = CreationOf(window, msg, lParam)) {
            creation->Attached = true;
            control = creation->Control;
            // FHandle is set here, before CreateWindowExW returns, so handlers of creation
            // messages already see the handle.
            control->FHandle = window;
            SetPropW(window, kControlProp, control);
        }
    }
    LRESULT result = control ? CallWindowHooks(window, msg, wParam, lParam, ControlWndProc, control)
                             : CallWindowHooks(window, msg, wParam, lParam, BaseWndProc, nullptr);
    // Hooks run for WM_NCDESTROY as well; only afterwards are they ended and the property removed.
    if (msg == WM_NCDESTROY) {
        EndWindowHooks(window);
        if (control) {
            RemovePropW(window, kControlProp);
            // Cleared only when it still names this window, so a control that already holds a
            // newer window keeps it.
            if (control->FHandle == window)
                control->FHandle = nullptr;
        }
    }
    return result;
}

TWinControl* FindControl(HWND window)
{
    // A null window answers null without asking for the property.
    return window ? static_cast<TWinControl*>(GetPropW(window, kControlProp)) : nullptr;
}

TCustomForm* GetParentForm(const TControl* control)
{
    const TControl* top = control;
    // Walks Parent links up to the topmost control, which is then handed to As<TCustomForm>.
    while (top && top->Parent())
        top = top->Parent();
    return const_cast<TCustomForm*>(As<TCustomForm>(top));
}

const TClassInfo& TWinControl::StaticClass()
{
    // Registered with their getters and setters so these properties stream by name.
    static const TClassInfo info(L"TWinControl", &TControl::StaticClass(), {
        BoolProp(L"DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered),
        BoolProp(L"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop),
        IntProp(L"TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder),
    });
    return info;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl()
{
    // Owned components and child controls go while this control is still a TWinControl.
    DestroyComponents();
    while (!FControls.empty())
        FControls.back()->Free();
    // The window goes last, after every child has gone.
    DestroyHandle();
}

HWND TWinControl::Handle()
{
    // The window is made the first time a handle is asked for.
    if (!FHandle)
        CreateWnd();
    return FHandle;
}

void TWinControl::CreateParams(TCreateParams& params)
{
    params.Caption = TControl::Caption();
    params.X = Left();
    params.Y = Top();
    params.Width = Width();
    params.Height = Height();
    if (Parent()) {
        params.Style = WS_CHILD | WS_CLIPSIBLINGS;
        // Asking for the parent's Handle creates the parent's window first when it has none yet.
        params.WndParent = Parent()->Handle();
        if (Visible())
            params.Style |= WS_VISIBLE;
    } else if (FParentWindow) {
        // FParentWindow makes the control a child of a window that no control owns; it is used
        // only when there is no Parent control.
        params.Style = WS_CHILD | WS_CLIPSIBLINGS;
        params.WndParent = FParentWindow;
        if (Visible())
            params.Style |= WS_VISIBLE;
    }
    if (!Enabled())
        params.Style |= WS_DISABLED;
    if (FTabStop)
        params.Style |= WS_TABSTOP;
}

void TWinControl::CreateWnd()
{
    TCreateParams params;
    CreateParams(params);
    if (params.BaseClass.empty())
        params.Style |= WS_CLIPCHILDREN;
    // FDefWndProc is the base procedure that DefaultHandler passes unhandled messages to.
    FDefWndProc = RegisterControlClass(ClassName(), params);
    FPaintsItself = params.BaseClass.empty();
    // This check follows CreateParams because it is Parent()->Handle() in CreateParams that can
    // create this window as well.
    if (FHandle)
        return; // creating the parent created this one
    TCreation creation{this, ClassName()};
    HWND window;
    {
        // The scope ends right after CreateWindowExW, so the creation leaves the stack whether or
        // not it was attached.
        TCreationScope scope(creation);
        window = CreateWindowExW(params.ExStyle, ClassName().c_str(), params.Caption.c_str(), params.Style, params.X,
                                 params.Y, params.Width, params.Height, params.WndParent, nullptr,
                                 GetModuleHandleW(nullptr), FPaintsItself ? &creation : nullptr);
    }
    if (!window)
        RaiseLastOSError(L"Error creating window " + ClassName());
    FHandle = window;
    // Binds the control here when StdWndProc did not attach it during creation.
    if (!FindControl(window))
        SetPropW(window, kControlProp, this);
    // FALSE: the new window is not redrawn for the font.
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), FALSE);
    // The loop runs over a copy, so a change to FControls during child creation cannot upset it.
    for (TControl* child : std::vector<TControl*>(FControls))
        if (auto* win = As<TWinControl>(child))
            win->HandleNeeded();
    // Z-order and alignment wait until every child window exists.
    UpdateTabOrder();
    AlignControls();
}

void TWinControl::DestroyHandle()
{
    if (!FHandle)
        return;
    HWND window = FHandle;
    // The window's hint registration is dropped before the window goes.
    UnregisterHint(window);
    DestroyWindow(window); // WM_NCDESTROY clears FHandle
    FHandle = nullptr;
}

void TWinControl::RecreateWnd()
{
    // A control without a window stays without one; it is built when a handle is next asked for.
    if (!FHandle)
        return;
    DestroyHandle();
    HandleNeeded();
}

void TWinControl::DefaultHandler(TMessage& message)
{
    // Without a window, Result is left as it was.
    if (FHandle)
        message.Result = CallWindowProcW(FDefWndProc ? FDefWndProc : DefWindowProcW, FHandle, message.Msg,
                                         message.WParam, message.LParam);
}

void TWinControl::InsertControl(TControl* control)
{
    FControls.push_back(control);
    control->FParent = this;
    if (auto* win = As<TWinControl>(control))
        FTabList.push_back(win);
    if (control->FParentFont) {
        // The flag marks the font assignment as coming from the parent while Assign runs.
        control->FFollowingParentFont = true;
        control->Font()->Assign(*Font());
        control->FFollowingParentFont = false;
    }
    // With a parent window, the child's window is moved under it or created now; otherwise
    // CreateWnd creates it along with this window.
    if (FHandle) {
        if (auto* win = As<TWinControl>(control)) {
            if (win->FHandle)
                ::SetParent(win->FHandle, FHandle);
            else
                win->HandleNeeded();
        }
    }
    control->Invalidate();
    AlignControls();
}

void TWinControl::RemoveControl(TControl* control)
{
    auto it = std::find(FControls.begin(), FControls.end(), control);
    if (it == FControls.end())
        return;
    control->Invalidate();
    FControls.erase(it);
    FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), control), FTabList.end());
    // Forgets the hovered child so it gets no CM_MOUSELEAVE after removal.
    if (FMouseControl == control)
        FMouseControl = nullptr;
    control->FParent = nullptr;
    AlignControls();
}

void TWinControl::SetParent(TWinControl* parent)
{
    TControl::SetParent(parent);
    // A control taken out of its parent loses its window; the next Handle() builds it again from
    // CreateParams, now without a parent.
    if (!parent && FHandle)
        DestroyHandle();
}

void TWinControl::SetParentWindow(HWND parent)
{
    FParentWindow = parent;
    // Only a control without a Parent is moved, matching CreateParams, where a Parent comes first.
    if (FHandle && !Parent())
        ::SetParent(FHandle, parent);
}

TControl* TWinControl::ControlAtPos(POINT point) const
{
    // Searches from the last child added, which paints last and is on top. Windowed children are
    // skipped because their mouse messages go to their own windows.
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (As<TWinControl>(c) || !c->Visible())
            continue;
        RECT r = c->BoundsRect();
        if (PtInRect(&r, point))
            return c;
    }
    return nullptr;
}

void TWinControl::SetTabStop(bool v)
{
    FTabStop = v;
    if (FHandle) {
        LONG_PTR style = GetWindowLongPtrW(FHandle, GWL_STYLE);
        // The live window style follows the flag, so no new window is needed.
        SetWindowLongPtrW(FHandle, GWL_STYLE, v ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    }
}

int TWinControl::TabOrder() const
{
    if (!Parent())
        return -1;
    auto& list = Parent()->FTabList;
    // The position in the parent's FTabList; a control missing from it gets the list's length.
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order)
{
    if (!Parent())
        return;
    auto& list = Parent()->FTabList;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // With three other windowed siblings, an order of 10 becomes 3, the end of the list; a
    // negative order becomes 0.
    order = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + order, this);
    Parent()->UpdateTabOrder();
}

// The dialog navigation of Windows follows the z-order of the children, so the z-order is
// kept in tab order.
void TWinControl::UpdateTabOrder()
{
    // The first tab child goes to the top and each next one right below the one before it, so for
    // tab order A, B, C the z-order is A, B, C from the top.
    HWND after = HWND_TOP;
    for (TWinControl* c : FTabList) {
        if (!c->FHandle)
            continue;
        SetWindowPos(c->FHandle, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        after = c->FHandle;
    }
}

void TWinControl::SetFocus()
{
    ::SetFocus(Handle());
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    // Unchanged bounds cost nothing: no move and no realignment.
    if (left == Left() && top == Top() && width == Width() && height == Height())
        return;
    SetBoundsFields(left, top, width, height);
    if (FHandle)
        SetWindowPos(FHandle, nullptr, left, top, Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    BoundsChanged();
    RequestAlign();
}

void TWinControl::UpdateBoundsFromWindow()
{
    if (!FHandle)
        return;
    RECT r;
    GetWindowRect(FHandle, &r);
    // Window rectangles are in screen coordinates; a child's bounds are mapped into its parent's
    // client coordinates, while a top-level window keeps screen ones.
    if (Parent() && Parent()->FHandle)
        MapWindowPoints(nullptr, Parent()->FHandle, reinterpret_cast<POINT*>(&r), 2);
    SetBoundsFields(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void TWinControl::SetVisible(bool visible)
{
    if (visible == Visible())
        return;
    TControl::SetVisible(visible);
    if (FHandle)
        ShowWindow(FHandle, visible ? SW_SHOWNA : SW_HIDE);
    else if (visible && Parent() && Parent()->HandleAllocated())
        HandleNeeded();
}

void TWinControl::SetEnabled(bool enabled)
{
    if (enabled == Enabled())
        return;
    if (FHandle)
        EnableWindow(FHandle, enabled);
    TControl::SetEnabled(enabled);
}

std::wstring TWinControl::Caption() const
{
    if (!FHandle)
        return TControl::Caption();
    // With a window, the text is read from the window itself, so edits the user made are included.
    int n = GetWindowTextLengthW(FHandle);
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    n = GetWindowTextW(FHandle, text.data(), n + 1);
    // The string is cut to the number of characters actually copied, or 0 when reading fails.
    text.resize(static_cast<size_t>(std::max(n, 0)));
    return text;
}

void TWinControl::SetCaption(const std::wstring& caption)
{
    // WM_SETTEXT is sent only when the text really differs.
    if (FHandle && Caption() != caption)
        SetWindowTextW(FHandle, caption.c_str());
    TControl::SetCaption(caption);
}

int TWinControl::ClientWidth() const
{
    if (!FHandle)
        return TControl::ClientWidth();
    RECT r;
    GetClientRect(FHandle, &r);
    // A client rectangle always starts at 0,0, so right and bottom are the width and height.
    return r.right;
}

int TWinControl::ClientHeight() const
{
    if (!FHandle)
        return TControl::ClientHeight();
    RECT r;
    GetClientRect(FHandle, &r);
    return r.bottom;
}

void TWinControl::Invalidate()
{
    if (FHandle)
        InvalidateRect(FHandle, nullptr, TRUE);
}

void TWinControl::Update()
{
    if (FHandle)
        UpdateWindow(FHandle);
}

void TWinControl::FontChanged()
{
    if (FHandle)
        SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), TRUE);
    for (TControl* child : FControls)
        if (child->FParentFont) {
            // Children with ParentFont follow this control's font, with the same flag as in
            // InsertControl.
            child->FFollowingParentFont = true;
            child->Font()->Assign(*Font());
            child->FFollowingParentFont = false;
        }
    Invalidate();
}

void TWinControl::ChangeScale(int toDpi, int fromDpi)
{
    {
        // FAlignHeld keeps every scaled child from realigning the rest; TScopeExit releases it
        // even if scaling throws, and one AlignControls runs afterwards.
        ++FAlignHeld;
        const TScopeExit release([this] { --FAlignHeld; });
        TControl::ChangeScale(toDpi, fromDpi);
        for (TControl* child : std::vector<TControl*>(FControls))
            child->ChangeScale(toDpi, fromDpi);
    }
    AlignControls();
}

void TWinControl::AlignControls()
{
    // Nothing happens while alignment is held, for instance during ChangeScale.
    if (FControls.empty() || FAlignHeld > 0)
        return;
    RECT rest = ClientRect();
    auto place = [](TControl* c, int l, int t, int w, int h) {
        // SetBounds is called only for a control whose bounds actually change.
        if (c->Left() != l || c->Top() != t || c->Width() != w || c->Height() != h)
            c->SetBounds(l, t, w, h);
    };
    // Passes run top, bottom, left, right, then client, each one cutting rest down. In a 400x300
    // client, an alTop of height 30 and an alLeft of width 100 give (0,0,400,30) and
    // (0,30,100,270), and an alClient gets (100,30,300,270).
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient})
        for (TControl* c : FControls) {
            if (c->Align() != pass || !c->Visible())
                continue;
            int w = rest.right - rest.left, h = rest.bottom - rest.top;
            switch (pass) {
            case alTop: place(c, rest.left, rest.top, w, c->Height()); rest.top += c->Height(); break;
            case alBottom: place(c, rest.left, rest.bottom - c->Height(), w, c->Height()); rest.bottom -= c->Height(); break;
            case alLeft: place(c, rest.left, rest.top, c->Width(), h); rest.left += c->Width(); break;
            case alRight: place(c, rest.right - c->Width(), rest.top, c->Width(), h); rest.right -= c->Width(); break;
            // Every alClient control is given the same remaining rectangle, so several of them
            // overlap.
            default: place(c, rest.left, rest.top, w, h); break;
            }
        }
}

void TWinControl::EraseBackground(HDC dc, const RECT& rect)
{
    // The brush is deleted by TGdiHandle when the method returns.
    TGdiHandle<HBRUSH> brush(CreateSolidBrush(ColorToRGB(Color())));
    FillRect(dc, &rect, brush.get());
}

// Draws nothing; a control that paints itself supplies this.
void TWinControl::PaintWindow(HDC) {}

void TWinControl::PaintControls(HDC dc)
{
    for (TControl* c : std::vector<TControl*>(FControls)) {
        if (As<TWinControl>(c) || !c->Visible())
            continue;
        // TSavedDC restores the origin and clip after each child, which paints in its own
        // coordinates and only inside its own bounds.
        TSavedDC saved(dc);
        OffsetViewportOrgEx(dc, c->Left(), c->Top(), nullptr);
        IntersectClipRect(dc, 0, 0, c->Width(), c->Height());
        // The child gets the device context in wParam rather than calling BeginPaint.
        c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    }
}

void TWinControl::PaintHandler(TMessage& message)
{
    RECT client;
    GetClientRect(FHandle, &client);
    // With a given device context there is no BeginPaint, and the whole client area is erased.
    if (message.WParam) { // painting into a given device context (WM_PRINTCLIENT style)
        HDC dc = reinterpret_cast<HDC>(message.WParam);
        EraseBackground(dc, client);
        PaintWindow(dc);
        PaintControls(dc);
        return;
    }
    TPaintDC paint(FHandle);
    HDC dc = paint.Handle();
    // Double buffering draws into a client-sized bitmap and copies it in one BitBlt; an empty
    // client area skips it, as no bitmap of that size can be made.
    if (FDoubleBuffered && client.right > 0 && client.bottom > 0) {
        TMemoryDC memory(CreateCompatibleDC(dc));
        TGdiHandle<HBITMAP> bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
        {
            // The bitmap is deselected when this inner scope closes, before the bitmap and the
            // memory DC are freed.
            TSelectObject select(memory.get(), bitmap.get());
            EraseBackground(memory.get(), client);
            PaintWindow(memory.get());
            PaintControls(memory.get());
            BitBlt(dc, 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
        }
    } else {
        EraseBackground(dc, paint.PaintRect());
        PaintWindow(dc);
        PaintControls(dc);
    }
}

void TWinControl::RouteMouseToChild(TMessage& message, bool& handled)
{
    // GET_X_LPARAM keeps the sign, so positions left of or above the client area stay negative.
    POINT pt{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
    TControl* child = ControlAtPos(pt);
    if (message.Msg == WM_MOUSEMOVE && child != FMouseControl) {
        if (FMouseControl)
            FMouseControl->Perform(CM_MOUSELEAVE, 0, 0);
        FMouseControl = child;
        if (child)
            child->Perform(CM_MOUSEENTER, 0, 0);
    }
    if (child && child->Enabled()) {
        // A disabled child gets nothing, and the message goes on to this control.
        child->Perform(message.Msg, message.WParam, MAKELPARAM(pt.x - child->Left(), pt.y - child->Top()));
        handled = true;
    }
}

void TWinControl::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_COMMAND:
        // A non-zero lParam is a child control's window; a zero one with a high word of 0 is a
        // menu command (1 would be an accelerator).
        if (message.LParam) {
            TWinControl* child = FindControl(reinterpret_cast<HWND>(message.LParam));
            if (child && child != this) {
                message.Result = child->Perform(CN_COMMAND, message.WParam, message.LParam);
                return;
            }
        } else if (HIWORD(message.WParam) == 0 && DispatchMenuCommand(LOWORD(message.WParam))) {
            message.Result = 0;
            return;
        }
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(message.LParam);
        TWinControl* child = FindControl(header->hwndFrom);
        if (child && child != this) {
            message.Result = child->Perform(CN_NOTIFY, message.WParam, message.LParam);
            return;
        }
        break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        // A scroll bar control, track bar or up-down tells its parent; the control hears it.
        if (message.LParam) {
            TWinControl* child = FindControl(reinterpret_cast<HWND>(message.LParam));
            if (child && child != this) {
                // Scroll messages become CN_BASE plus the message number, so the child sees
                // CN_HSCROLL or CN_VSCROLL.
                message.Result = child->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
                return;
            }
        }
        break;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
        // Framework menu items are tried first; a WM_MEASUREITEM that is not theirs goes to the
        // default handling.
        if (DispatchMenuOwnerDraw(message))
            return;
        if (message.Msg == WM_DRAWITEM) {
            // An owner-drawn child control (a glyph button, a status bar's panel) draws
            // itself: the notice goes back to it.
            auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
            TWinControl* child = draw ? FindControl(draw->hwndItem) : nullptr;
            if (child && child != this) {
                message.Result = child->Perform(CN_DRAWITEM, message.WParam, message.LParam);
                return;
            }
        }
        break;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: {
        // A child control may colour its own background (a check box on a coloured panel).
        TWinControl* child = FindControl(reinterpret_cast<HWND>(message.LParam));
        if (child && child != this) {
            message.Result = child->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
            // A non-zero result is the child's brush and is used; zero leaves the default
            // colouring.
            if (message.Result)
                return;
        }
        break;
    }
    case WM_SETFOCUS:
        // The default handling runs first, then the framework's enter and exit notices.
        DefaultHandler(message);
        Perform(CM_ENTER, 0, 0);
        return;
    case WM_KILLFOCUS:
        DefaultHandler(message);
        Perform(CM_EXIT, 0, 0);
        return;
    case WM_MOUSEMOVE:
        // On the first move after the mouse entered, TrackMouseEvent asks for one WM_MOUSELEAVE,
        // which clears FMouseInControl again.
        if (!FMouseInControl) {
            FMouseInControl = true;
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, FHandle, 0};
            TrackMouseEvent(&track);
            HintMouseEntered(FHandle, message.WParam, message.LParam);
            Perform(CM_MOUSEENTER, 0, 0);
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
        bool handled = false;
        // Only own-class windows have their non-windowed children hit-tested; system-class copies
        // keep their mouse input.
        if (FPaintsItself)
            RouteMouseToChild(message, handled);
        if (handled)
            return;
        break;
    }
    case WM_MOUSELEAVE:
        FMouseInControl = false;
        if (FMouseControl) {
            FMouseControl->Perform(CM_MOUSELEAVE, 0, 0);
            FMouseControl = nullptr;
        }
        Perform(CM_MOUSELEAVE, 0, 0);
        DefaultHandler(message);
        return;
    case WM_CONTEXTMENU:
        if (PopupMenu() && PopupMenu()->AutoPopup()) {
            POINT pt{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
            // An lParam of -1 means the menu was asked for from the keyboard, so the menu opens at
            // the cursor.
            if (message.LParam == -1)
                GetCursorPos(&pt);
            // The popup component is set before Popup, so handlers of the chosen item can tell
            // which control opened it.
            PopupMenu()->SetPopupComponent(this);
            PopupMenu()->Popup(pt.x, pt.y);
            message.Result = 0;
            return;
        }
        break;
    case WM_SYSCHAR:
        // Alt with a key is offered to the form as CM_DIALOGCHAR; when a control takes it, the
        // message stops here.
        if (TCustomForm* form = GetParentForm(this); form && form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam)) {
            message.Result = 0;
            return;
        }
        break;
    case CM_DIALOGCHAR:
        // Windowed children are asked in order, and the first that answers non-zero ends the
        // search with Result 1; no answer leaves Result unchanged and skips TControl::WndProc.
        for (TControl* child : std::vector<TControl*>(FControls))
            if (As<TWinControl>(child) && child->Perform(CM_DIALOGCHAR, message.WParam, message.LParam)) {
                message.Result = 1;
                return;
            }
        return;
    case WM_SIZE:
        DefaultHandler(message);
        // The stored bounds are taken from the window after the system resized it, then children
        // are aligned to the new client area.
        UpdateBoundsFromWindow();
        AlignControls();
        return;
    case WM_WINDOWPOSCHANGED:
        DefaultHandler(message);
        UpdateBoundsFromWindow();
        return;
    case WM_PAINT:
        if (FPaintsItself) {
            PaintHandler(message);
            return;
        }
        break;
    case WM_ERASEBKGND:
        if (FPaintsItself) {
            // Own-class windows erase their background inside PaintHandler, so this claims the
            // erase as done.
            message.Result = 1;
            return;
        }
        break;
    default:
        break;
    }
    // Every message not finished above goes on to TControl's handling.
    TControl::WndProc(message);
}
