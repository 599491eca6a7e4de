// TSkinScrollbar: the scroll bars of a framework control (a memo, a list box, any windowed
// control with WS_HSCROLL or WS_VSCROLL, or Tag 55), and stand-alone framework scroll bar
// controls, covered by skinned bars (TWScrollbar). The control keeps painting its content;
// the covers lie over its bars and hand presses back to it. Two attach paths:
// AttachScrollControl for a framework control, AttachWindow for a raw window (the list of
// a simple combo box; TSkinScrollbarH names that use).
#pragma once

#include "skin/engine/controls/ScrollCovers.h"
#include "skin/engine/controls/SkinControl.h"

#include <memory>

class TParentNotifications;

class TSkinScrollbar : public TSkinControl {
    KIVORA_CLASS(TSkinScrollbar, TSkinControl)
public:
    explicit TSkinScrollbar(TComponent* owner);
    ~TSkinScrollbar() override;
    // Attaches to control, whose bars (or which, as a scroll bar control) are covered.
    virtual void AttachScrollControl(TWinControl& control, TSkinData& skin, TControlAttachment& attachment);
    // Attaches to a raw window, whose bars are covered.
    void AttachWindow(HWND handle, TSkinData& skin, TControlAttachment& attachment) override;
    void Detach() override;
    // Places the covers over the control's bars again.
    void UpdateBars();
    void SkinChanged() override;
    TWScrollbar* HorzBar() const { return FCovers.HorzBar(); }
    TWScrollbar* VertBar() const { return FCovers.VertBar(); }

protected:
    void AfterMessage(TSkinMessage& message) override;
    void DrawSkin(HDC dc, const RECT& rect) override;

private:
    TScrollCovers FCovers;
    // A scroll bar control tells its parent, not itself, how it is being scrolled.
    std::unique_ptr<TParentNotifications> FNotices;
};

// The scroll-bar covers of a raw window.
class TSkinScrollbarH : public TSkinScrollbar {
    KIVORA_CLASS(TSkinScrollbarH, TSkinScrollbar)
public:
    using TSkinScrollbar::TSkinScrollbar;
};

// The list of a simple combo box (always shown, a child window of the box) gets its
// scroll bars covered, unless it has them covered already. The cover's object belongs to
// the attachment, found through its list when needed, so it is freed exactly once.
void CoverSimpleComboList(HWND combo, TSkinData& skin, TControlAttachment& attachment);
