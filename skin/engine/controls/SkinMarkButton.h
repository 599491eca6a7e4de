// TSkinMarkButton: check boxes and radio buttons (framework TCheckBox and TRadioButton, raw
// check-box and radio buttons) paint themselves — caption, focus rectangle, native box —
// and the skin then draws its mark over the box, in the frame of the control's state.
// Clicks and keys are the control's own. The two kinds differ only in the strip they
// draw from and how the state is read; TSkinCheckBox and TSkinRadioButton name them.
#pragma once

#include "skin/engine/controls/SkinControl.h"

enum TMarkKind { mkCheck, mkRadio };

class TSkinMarkButton : public TSkinControl {
    KIVORA_CLASS(TSkinMarkButton, TSkinControl)
public:
    TSkinMarkButton(TComponent* owner, TMarkKind kind) : TSkinControl(owner), FKind(kind) {}
    TMarkKind Kind() const { return FKind; }

protected:
    void AfterMessage(TSkinMessage& message) override;
    void DrawSkin(HDC dc, const RECT& rect) override;

private:
    // The frame of the kind's strip for the control's state now.
    int CheckFrame(LONG_PTR style, int frameCount) const;
    int RadioFrame(LONG_PTR style, int frameCount) const;
    TMarkKind FKind;
};

class TSkinCheckBox : public TSkinMarkButton {
    KIVORA_CLASS(TSkinCheckBox, TSkinMarkButton)
public:
    explicit TSkinCheckBox(TComponent* owner) : TSkinMarkButton(owner, mkCheck) {}
};

class TSkinRadioButton : public TSkinMarkButton {
    KIVORA_CLASS(TSkinRadioButton, TSkinMarkButton)
public:
    explicit TSkinRadioButton(TComponent* owner) : TSkinMarkButton(owner, mkRadio) {}
};
