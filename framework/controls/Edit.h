// TEdit: a one-line text box (the system edit control); OnChange fires when its text
// changes.
#pragma once
#include "framework/WinControl.h"

// The fields below outlive the window: they are read again each time CreateParams and CreateWnd
// build a new one.
class TCustomEdit : public TWinControl {
    KIVORA_CLASS(TCustomEdit, TWinControl)
public:
    explicit TCustomEdit(TComponent* owner);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v);
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int v);
    // Raised by WndProc from the reflected EN_CHANGE notification.
    TNotifyEvent OnChange;
    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    bool ClicksOnMouseUp() const override { return false; }

private:
    bool FReadOnly = false;
    // 0 is passed to EM_LIMITTEXT as it stands, meaning the edit's own maximum rather than no
    // text.
    int FMaxLength = 0;
};

class TEdit : public TCustomEdit {
    KIVORA_CLASS(TEdit, TCustomEdit)
public:
    using TCustomEdit::TCustomEdit;
};
