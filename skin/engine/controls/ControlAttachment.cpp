/*
 * Keeps the list of skinning objects for one window. Attach stores the skin and fills the list
 * from a form's components or from the raw child windows. Register adds each object only once, and
 * Free, FreeAll and PurgeDead take objects out and release them. Unregister also drops the object
 * from the hot-button slot, so a freed object is never left as the hot one.
 */
#include "skin/engine/controls/ControlAttachment.h"

#include "skin/engine/controls/SkinControl.h"
#include "framework/Form.h"

#include <algorithm>

TControlAttachment::TControlAttachment(HWND window, TComponent* sender, std::function<bool()> ready)
    : FWindow(window), FSender(sender), FReady(std::move(ready))
{
}

TControlAttachment::~TControlAttachment()
{
    FreeAll();
}

void TControlAttachment::Register(TSkinControl* control)
{
    if (std::find(FControls.begin(), FControls.end(), control) == FControls.end())
        FControls.push_back(control);
}

void TControlAttachment::Unregister(TSkinControl* control)
{
    FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
    FHotButton.Forget(control);
}

TSkinControl* TControlAttachment::Find(HWND window) const
{
    for (TSkinControl* c : FControls)
        if (c->Handle() == window)
            return c;
    return nullptr;
}

void TControlAttachment::Free(TSkinControl* control)
{
    // Unregistering comes first, so the list never holds a pointer to a released object.
    Unregister(control);
    control->ForgetAttachment();
    if (control->Owner())
        control->Free();  // a framework control's component: it leaves its owner's list
    else
        delete control;
}

void TControlAttachment::FreeAll()
{
    while (!FControls.empty()) {
        TSkinControl* control = FControls.back();
        // An object whose window is already destroyed is freed without being detached.
        if (control->State() != scWindowDestroyed)
            control->Detach();
        Free(control);
    }
    FHotButton.Reset();
}

void TControlAttachment::PurgeDead()
{
    // Walks from the end and checks the index again, in case freeing changed the list's size.
    for (size_t i = FControls.size(); i-- > 0;)
        if (i < FControls.size() && FControls[i]->State() == scWindowDestroyed)
            Free(FControls[i]);
}

void TControlAttachment::SkinChanged()
{
    // Iterates a copy, so changes to the list during a call cannot upset the loop.
    for (TSkinControl* control : std::vector<TSkinControl*>(FControls))
        control->SkinChanged();
}

void TControlAttachment::Attach(TSkinData& skin, TCustomForm* form)
{
    FSkin = &skin;
    if (form)
        SkinFormControls(*form);
    else
        SkinChildWindows();
}
