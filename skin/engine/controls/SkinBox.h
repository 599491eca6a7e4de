// TSkinBox: containers — panels, tool bars, embedded forms — take the skin's face colour;
// they keep painting themselves. A skinned tool bar also turns flat and draws its
// buttons over the skin's button frames (unless it has its own button drawing); detaching
// gives all of it back. Only a tool bar's object hooks its window, to hear WM_SKINENABLE:
// switched off, the bar has its own look back until it is switched on again.
#pragma once

#include "skin/engine/controls/SkinControl.h"

class TToolBar;

class TSkinBox : public TSkinControl {
    KIVORA_CLASS(TSkinBox, TSkinControl)
public:
    using TSkinControl::TSkinControl;
    void AttachControl(TControlAttachment& attachment, TSkinData& skin, bool replaceColor) override;
    void Detach() override;
    // Before attaching to a tool bar: flat, and its buttons drawn over the skin's frames.
    void TakeToolBar(TToolBar& toolBar, TControlAttachment& attachment);

protected:
    bool BeforeMessage(TSkinMessage& message) override;
    void AfterMessage(TSkinMessage& message) override;
    void SkinSwitched() override;

private:
    // The skin's tool-bar look on or off (flat, button drawing, face colour).
    void ApplyToolBarLook(bool skinned);
    TToolBar* FToolBar = nullptr;
    TControlAttachment* FToolBarForm = nullptr;
    bool FOldFlat = false;
    bool FDrawsButtons = false;
};
