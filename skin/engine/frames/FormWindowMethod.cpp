// TFormSkin: the form's window method while it is skinned (a relay in front of the one it
// had), which alone hears the framework's own notifications sent with Perform: caption
// changes, skin refresh, dialog characters and menu changes.
#include "skin/engine/frames/FormSkin.h"

#include "skin/SkinData.h"
#include "skin/engine/SkinManager.h"
#include "skin/engine/SkinMessages.h"
#include "skin/engine/menus/MenuBarSkin.h"
#include "framework/Form.h"
#include "framework/ScopeExit.h"

#include <utility>

// The form's window method while it is skinned. It is one of the form's components, so it
// lives as long as the form: a method that someone put in front of it after the skin
// may still pass messages to it after the skin let go, and then it passes them on
// unchanged. One per form, used again when the form is skinned again.
class TFormSkin::TMethodRelay : public TComponent {
public:
    explicit TMethodRelay(TCustomForm& form) : TComponent(&form), Form(form) {}
    ~TMethodRelay() override
    {
        // Freed with the form's components while its window is still to go: the form's
        // method must not lead here any more.
        if (Form.WindowProc.Data() == this)
            Form.WindowProc = Previous;
    }
    void Call(TMessage& message)
    {
        ++Depth;
        const TScopeExit done([&] { --Depth; });
        if (Skin)
            Skin->FormWindowMethod(message);
        else
            Previous(message);
    }
    TCustomForm& Form;
    TFormSkin* Skin = nullptr;
    TWndMethod Previous;
    bool InChain = false;  // the form's method, or one in front of it, leads here
    int Depth = 0;         // messages it is passing on now
};

void TFormSkin::TakeOverWindowMethod()
{
    if (!FForm || FRelay)
        return;
    for (int i = 0; i < FForm->ComponentCount() && !FRelay; ++i)
        FRelay = dynamic_cast<TMethodRelay*>(FForm->Components(i));
    if (!FRelay)
        FRelay = new TMethodRelay(*FForm);
    FreeNotification(FRelay);
    FRelay->Skin = this;
    if (!FRelay->InChain) {
        FRelay->Previous = FForm->WindowProc;
        FForm->WindowProc = TWndMethod(FRelay, &TMethodRelay::Call);
        FRelay->InChain = true;
    }
}

void TFormSkin::RelayGone(const TComponent& component)
{
    if (&component == FRelay)
        FRelay = nullptr;
}

void TFormSkin::GiveWindowMethodBack()
{
    if (!FRelay)
        return;
    FRelay->Skin = nullptr;
    RemoveFreeNotification(FRelay);
    TMethodRelay* relay = std::exchange(FRelay, nullptr);
    if (FForm->WindowProc.Data() != relay)
        return;  // a method put in front of it later still passes messages to it: it stays and passes them on
    FForm->WindowProc = relay->Previous;
    relay->InChain = false;
    // Out of the chain: it goes, unless it is passing a message on right now (then the
    // form frees it, or the next skinning uses it again).
    if (relay->Depth == 0)
        relay->Free();
}

void TFormSkin::FormWindowMethod(TMessage& m)
{
    // The form's own handling may free this object (or unskin it): nothing of it is
    // touched after that.
    const std::shared_ptr<bool> alive = FAlive;
    const TWndMethod previous = FRelay->Previous;
    switch (m.Msg) {
    case WM_SETTEXT:
        previous(m);
        // Set through the window its caption is painted already (hidden from the default
        // handling, then painted); otherwise the frame is drawn again now.
        if (*alive && FHook.Active() && FramePainted() && IsWindowVisible(FHandle)) {
            FFrameCache.Invalidate();
            FrameChanged();
        }
        return;
    case WM_SKINREFRESH:
        RefreshSkin();
        m.Result = 0;
        return;
    case CM_DIALOGCHAR:
        HandleDialogChar(m);
        return;
    case CM_MENUCHANGED:
        HandleMenuChanged(m);
        return;
    default:
        previous(m);
        return;
    }
}

// Alt with a letter, from the focused control through the form: an entry of the bar with
// that accelerator opens, before any control with the same letter sees it. Alt with Shift
// or Ctrl opens nothing.
void TFormSkin::HandleDialogChar(TMessage& m)
{
    TMenuBtn* item = FMenuBar ? FMenuBar->AccelItem(static_cast<wchar_t>(LOWORD(m.WParam))) : nullptr;
    if (item && AltAloneHeld()) {
        ClickItem(*item);
        m.Result = 1;
        return;
    }
    const TWndMethod previous = FRelay->Previous;
    // An MDI child has no bar: the skinned MDI frame's is asked.
    if (FMdiKind == mdChild)
        if (TCustomForm* frame = FManager.MdiForm; frame && frame != FForm)
            if (frame->Perform(CM_DIALOGCHAR, m.WParam, m.LParam)) {
                m.Result = 1;  // used: the key goes no further (no beep)
                return;
            }
    m.Result = 0;
    previous(m);
}

void TFormSkin::HandleMenuChanged(TMessage& m)
{
    // No frame paint while the framework remakes the window's menu: the bar is drawn once
    // it is made again.
    const std::shared_ptr<bool> alive = FAlive;
    const TWndMethod previous = FRelay->Previous;
    if (TSkinData* skin = FSkin) {
        const bool paint = skin->PaintNonClient;
        skin->PaintNonClient = false;
        const TScopeExit restore([skin, paint] { skin->PaintNonClient = paint; });
        previous(m);
    } else {
        previous(m);
    }
    if (*alive && FHook.Active() && FFrameSkinned && FSkin && FSkin->MenuUpdate() && IsWindow(FHandle))
        MenuBarChanged();
}
