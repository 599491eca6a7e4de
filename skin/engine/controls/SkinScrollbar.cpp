/*
 * Covers a control's scroll bars with skinned bars held in one TScrollCovers. AttachScrollControl
 * serves the framework control that owns this object; AttachWindow serves a raw window. A scroll
 * bar control reports scrolling to its parent, so a parent notification hook passes those reports
 * on to the covers. AfterMessage lets the covers follow each message before the base handling,
 * then tells them when WM_SKINENABLE switched the skin. CoverSimpleComboList gives a simple combo
 * box's list its own raw-window cover.
 */
#include "skin/engine/controls/SkinScrollbar.h"

#include "skin/SkinData.h"
#include "skin/engine/SkinMessages.h"
#include "skin/engine/controls/ControlAttachment.h"
#include "skin/engine/controls/ParentNotifications.h"
#include "skin/engine/controls/ScrollBarCover.h"
#include "framework/controls/ScrollBar.h"

const TClassInfo& TSkinScrollbar::StaticClass()
{
    static const TClassInfo info(L"TSkinScrollbar", &TSkinControl::StaticClass());
    return info;
}

const TClassInfo& TSkinScrollbarH::StaticClass()
{
    static const TClassInfo info(L"TSkinScrollbarH", &TSkinScrollbar::StaticClass());
    return info;
}

TSkinScrollbar::TSkinScrollbar(TComponent* owner) : TSkinControl(owner) {}

TSkinScrollbar::~TSkinScrollbar()
{
    // The notices go first: their callback reaches into FCovers.
    FNotices.reset();
    FCovers.Free();
}

void TSkinScrollbar::AttachScrollControl(TWinControl& control, TSkinData& skin, TControlAttachment& attachment)
{
    // Only the owning control, and only once.
    if (FAttached || Owner() != &control)
        return;
    AttachControl(attachment, skin, false);
    // No window yet: there are no bars to cover.
    if (!FHandle)
        return;
    const bool scrollBarControl = As<TScrollBar>(&control) != nullptr;
    FCovers.Attach(*this, FHandle, scrollBarControl);
    if (scrollBarControl) {
        FNotices = std::make_unique<TParentNotifications>(FHandle, [this](TWindowMessage& m) {
            if (FSkinActive && (m.Msg == WM_HSCROLL || m.Msg == WM_VSCROLL))
                FCovers.ScrollNotice(m.Msg == WM_VSCROLL, m.WParam);
            // Only scroll reports while the skin is on reach the covers.
            return false;  // the parent hears it too
        });
    }
    if (!control.Visible())
        FCovers.HideBars();
}

void TSkinScrollbar::AttachWindow(HWND handle, TSkinData& skin, TControlAttachment& attachment)
{
    TSkinControl::AttachWindow(handle, skin, attachment);
    // A raw window has no framework control, whatever the base recorded.
    FControl = nullptr;
    if (handle)
        FCovers.Attach(*this, handle, false);
}

void TSkinScrollbar::Detach()
{
    TSkinControl::Detach();
    FNotices.reset();
    // A destroyed window's covers stay until this object goes (their windows went with
    // the parent, or go with this object).
    if (FState != scWindowDestroyed)
        FCovers.Free();
}

void TSkinScrollbar::SkinChanged()
{
    FCovers.SkinChanged();
    TSkinControl::SkinChanged();
}

void TSkinScrollbar::UpdateBars()
{
    FCovers.UpdateBars(FHandle);
}

void TSkinScrollbar::AfterMessage(TSkinMessage& message)
{
    FCovers.AfterMessage(FHandle, message.Msg, message.WParam);
    TSkinControl::AfterMessage(message);
    // The base has handled WM_SKINENABLE by now, so FSkinActive holds the new setting.
    if (message.Msg == WM_SKINENABLE)
        FCovers.SkinSwitched(FSkinActive);
}

void TSkinScrollbar::DrawSkin(HDC dc, const RECT&)
{
    FCovers.OwnerPaint(dc, FHandle, FSkinData ? FSkinData->ButtonFaceBrush() : nullptr);
}

void CoverSimpleComboList(HWND combo, TSkinData& skin, TControlAttachment& attachment)
{
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (!GetComboBoxInfo(combo, &info) || !info.hwndList)
        return;
    const HWND list = info.hwndList;
    const LONG_PTR style = GetWindowLongPtrW(list, GWL_STYLE);
    // Popup lists and lists parented to the desktop are skipped; only a list that is a child
    // window is covered.
    if ((style & WS_POPUP) || GetParent(list) == GetDesktopWindow() || !(style & WS_CHILD))
        return;
    if (attachment.Find(list))
        return;
    // No owner: the attachment's list holds and frees the object.
    auto* cover = new TSkinScrollbarH(nullptr);
    cover->AttachWindow(list, skin, attachment);
}
