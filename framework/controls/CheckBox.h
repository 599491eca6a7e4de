// TCheckBox: a check box (the system button with the auto check-box style). State is
// unchecked, checked or grayed (grayed only by code, or by a click when AllowGrayed);
// Checked reads and sets the checked state. A click by mouse, space or accelerator
// changes the state and fires OnClick; setting State or Checked in code fires nothing.
#pragma once
#include "framework/Alignment.h"
#include "framework/Canvas.h"
#include "framework/WinControl.h"

#include <functional>

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
KIVORA_ENUM_NAMES(TCheckBoxState, L"cbUnchecked", L"cbChecked", L"cbGrayed")


// The messages a check box and a radio button answer alike: the reflected colour messages
// (the parent's colour behind the box and caption, kept in `background`), the system
// button's click (it has moved its own check state on already: `clicked` takes that
// BM_GETCHECK state over, then OnClick fires) and CM_DIALOGCHAR (the accelerator focuses
// and clicks the control). False, and nothing done, for every other message.
bool MarkButtonMessage(TWinControl& control, TMessage& message, TBrush& background,
                       const std::function<void(LRESULT check)>& clicked);
// Puts the box of a check box's or radio button's window on the caption's right
// (taLeftJustify) or left.
void SetBoxSide(TWinControl& control, TAlignment alignment);

class TCheckBox : public TWinControl {
    KIVORA_CLASS(TCheckBox, TWinControl)
public:
    explicit TCheckBox(TComponent* owner);
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState state);
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool allow);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    bool ClicksOnMouseUp() const override { return false; }

private:
    TBrush FBackground;
    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
    TAlignment FAlignment = taRightJustify;
};
