/*
 * Skins a windowed control that paints itself, most of all a tool bar. On attach it registers with
 * the attachment and may swap the control's colour for the skin's face colour. For a tool bar it
 * keeps the bar's old flat setting, makes it flat, and sends its button custom draw to the
 * attachment. Skin switches apply or undo that look, and detaching gives it back.
 */
#include "skin/engine/controls/SkinBox.h"

#include "skin/engine/SkinMessages.h"
#include "skin/engine/controls/ControlAttachment.h"
#include "framework/controls/ToolBar.h"

const TClassInfo& TSkinBox::StaticClass()
{
    static const TClassInfo info(L"TSkinBox", &TSkinControl::StaticClass());
    return info;
}

void TSkinBox::AttachControl(TControlAttachment& attachment, TSkinData& skin, bool replaceColor)
{
    FReplaceColor = replaceColor;
    FSkinData = &skin;
    FControl = As<TWinControl>(Owner());
    if (!FControl)
        return;
    FHandle = FControl->Handle();
    FAttachment = &attachment;
    attachment.Register(this);
    if (FReplaceColor) {
        FOldColor = FControl->Color();
        FControl->SetColor(FaceColor());
    }
    // The control's window is hooked only if TakeToolBar ran before this call.
    if (FToolBar)
        Hook(FHandle);
}

void TSkinBox::TakeToolBar(TToolBar& toolBar, TControlAttachment& attachment)
{
    FToolBar = &toolBar;
    FToolBarForm = &attachment;
    FOldFlat = toolBar.Flat();
    // A bar with button drawing of its own keeps it, switched on or off.
    FDrawsButtons = !toolBar.OnCustomDrawButton;
    ApplyToolBarLook(true);
}

void TSkinBox::ApplyToolBarLook(bool skinned)
{
    if (!FToolBar)
        return;
    // Flat while skinned; otherwise the setting the bar had when it was taken.
    FToolBar->SetFlat(skinned || FOldFlat);
    if (FDrawsButtons) {
        if (skinned) {
            TControlAttachment* attachment = FToolBarForm;
            // The handler captures the attachment pointer, not this box.
            FToolBar->OnCustomDrawButton = [attachment](TToolBar* bar, TToolButton* button, TCustomDrawState state,
                                                        bool& defaultDraw) {
                attachment->DrawToolButton(bar, button, state, defaultDraw);
            };
        } else {
            FToolBar->OnCustomDrawButton = nullptr;
        }
    }
    if (FReplaceColor && FControl)
        FControl->SetColor(skinned ? FaceColor() : FOldColor);
    FToolBar->Invalidate();
}

bool TSkinBox::BeforeMessage(TSkinMessage& message)
{
    // The bar's window is going with its control: there is no look left to give back.
    if (message.Msg == WM_NCDESTROY) {
        // Clearing these stops a later Detach or switch from touching a bar whose window is gone.
        FToolBar = nullptr;
        FReplaceColor = false;
    }
    return TSkinControl::BeforeMessage(message);
}

void TSkinBox::AfterMessage(TSkinMessage& message)
{
    // The bar paints itself; only the switch is the skin's.
    if (message.Msg == WM_SKINENABLE)
        TSkinControl::AfterMessage(message);
}

void TSkinBox::SkinSwitched()
{
    ApplyToolBarLook(SkinActive());
}

void TSkinBox::Detach()
{
    // A skinned tool bar gets its look and colour back here, in place of the base Detach; either
    // way the state ends detached.
    if (FToolBar && SkinActive())
        ApplyToolBarLook(false);  // gives the colour back too
    else
        TSkinControl::Detach();
    FToolBar = nullptr;
    FDrawsButtons = false;
    FState = scDetached;
}
