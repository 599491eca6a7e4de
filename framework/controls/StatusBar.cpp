/*
 * Keeps the panel settings and the simple-text mode in objects and rebuilds the window's parts
 * from them in UpdatePanels. UpdatePanels is called by each panel setter, by Add and Clear, by
 * most bar setters and by CreateWnd. With no window it does nothing, and CreateWnd catches up
 * later. TStatusPanels owns the panels through unique pointers, and each panel reaches its bar
 * through FBar. Owner-drawn panels are painted in WndProc by lending the bar's canvas, bound to
 * the item's device context, to OnDrawPanel.
 */
#include "framework/controls/StatusBar.h"

#include <commctrl.h>

#include <algorithm>

const TClassInfo& TCustomStatusBar::StaticClass()
{
    static const TClassInfo info(L"TCustomStatusBar", &TWinControl::StaticClass(), {
        BoolProp(L"SimplePanel", &TCustomStatusBar::SimplePanel, &TCustomStatusBar::SetSimplePanel),
        StrProp(L"SimpleText", &TCustomStatusBar::SimpleText, &TCustomStatusBar::SetSimpleText),
        BoolProp(L"SizeGrip", &TCustomStatusBar::SizeGrip, &TCustomStatusBar::SetSizeGrip),
        EventProp(L"OnDrawPanel", &TCustomStatusBar::OnDrawPanel),
    });
    return info;
}

const TClassInfo& TStatusBar::StaticClass()
{
    static const TClassInfo info(L"TStatusBar", &TCustomStatusBar::StaticClass());
    return info;
}

void TStatusPanel::SetWidth(int width)
{
    FWidth = width;
    // Any change to one panel resends every panel's width and text.
    FBar->UpdatePanels();
}

void TCustomStatusBar::ChangeScale(int toDpi, int fromDpi)
{
    // Writes the widths through the friend field instead of SetWidth, so the window is updated
    // once, after the base scaling, rather than once per panel.
    for (int i = 0; i < FPanels.Count(); ++i)
        FPanels[i]->FWidth = Rescale(FPanels[i]->FWidth, toDpi, fromDpi);
    TWinControl::ChangeScale(toDpi, fromDpi);
    UpdatePanels();
}

void TStatusPanel::SetText(const std::wstring& text)
{
    FText = text;
    FBar->UpdatePanels();
}

void TStatusPanel::SetAlignment(TAlignment alignment)
{
    FAlignment = alignment;
    FBar->UpdatePanels();
}

void TStatusPanel::SetBevel(TStatusPanelBevel bevel)
{
    FBevel = bevel;
    FBar->UpdatePanels();
}

void TStatusPanel::SetStyle(TStatusPanelStyle style)
{
    FStyle = style;
    FBar->UpdatePanels();
}

void TStatusPanel::SetBiDiMode(TBiDiMode mode)
{
    FBiDiMode = mode;
    FBar->UpdatePanels();
}

int TStatusPanel::Index() const
{
    // A linear search of the owner's list, giving -1 when the panel is not there.
    auto& items = FBar->Panels().FItems;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

TStatusPanel* TStatusPanels::Add()
{
    // The panel's constructor is private, so it is called with new inside this friend;
    // std::make_unique could not reach it.
    FItems.push_back(std::unique_ptr<TStatusPanel>(new TStatusPanel(FBar)));
    FBar->UpdatePanels();
    return FItems.back().get();
}

void TStatusPanels::Clear()
{
    // Destroys the panels, so any pointer returned by Add or Items is left dangling.
    FItems.clear();
    FBar->UpdatePanels();
}

TCustomStatusBar::TCustomStatusBar(TComponent* owner) : TWinControl(owner)
{
    SetBoundsFields(0, 0, 200, 19);
    SetAlign(alBottom);
}

void TCustomStatusBar::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.BaseClass = STATUSCLASSNAMEW;
    // CCS_NORESIZE and CCS_NOPARENTALIGN stop the control from sizing and placing itself, which
    // leaves its position to the framework's Align (alBottom, set in the constructor).
    params.Style |= CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER | (FSizeGrip ? SBARS_SIZEGRIP : 0);
}

void TCustomStatusBar::CreateWnd()
{
    TWinControl::CreateWnd();
    UpdatePanels();
}

void TCustomStatusBar::SetSimplePanel(bool v)
{
    FSimplePanel = v;
    UpdatePanels();
}

void TCustomStatusBar::SetSimpleText(const std::wstring& text)
{
    FSimpleText = text;
    UpdatePanels();
}

void TCustomStatusBar::SetSizeGrip(bool v)
{
    FSizeGrip = v;
    if (HandleAllocated()) {
        LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
        // Switches the size-grip style on the live window without making the window again.
        SetWindowLongPtrW(Handle(), GWL_STYLE, v ? style | SBARS_SIZEGRIP : style & ~static_cast<LONG_PTR>(SBARS_SIZEGRIP));
        Invalidate();
    }
}

void TCustomStatusBar::UpdatePanels()
{
    if (!HandleAllocated())
        return;
    HWND bar = Handle();
    // SB_SIMPLE is sent on every update, so the mode switches both ways before that mode's content
    // is sent.
    SendMessageW(bar, SB_SIMPLE, FSimplePanel, 0);
    if (FSimplePanel) {
        SendMessageW(bar, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(FSimpleText.c_str()));
        return;
    }
    std::vector<int> edges;
    int right = 0;
    for (int i = 0; i < FPanels.Count(); ++i) {
        right += FPanels[i]->Width();
        // Each edge is the running total of the widths, and the last is -1 so it reaches the bar's
        // right edge: widths 50, 80 and 100 give 50, 130 and -1. With no panels a single -1 part
        // is sent, giving one full-width part.
        edges.push_back(i == FPanels.Count() - 1 ? -1 : right);
    }
    if (edges.empty())
        edges.push_back(-1);
    SendMessageW(bar, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    for (int i = 0; i < FPanels.Count(); ++i) {
        const TStatusPanel& panel = *FPanels[i];
        // The status bar centres text after one tab and right-aligns it after two.
        static const wchar_t* const prefix[] = {L"", L"\t\t", L"\t"};
        TAlignment alignment = panel.Alignment();
        // In a right-to-left panel left and right alignment swap, while centred text stays
        // centred.
        if (panel.BiDiMode() == bdRightToLeft && alignment != taCenter)
            alignment = alignment == taLeftJustify ? taRightJustify : taLeftJustify;
        const std::wstring text = prefix[alignment] + panel.Text();
        WPARAM flags = static_cast<WPARAM>(i);
        if (panel.Bevel() == pbNone)
            flags |= SBT_NOBORDERS;
        else if (panel.Bevel() == pbRaised)
            flags |= SBT_POPOUT;
        if (panel.BiDiMode() == bdRightToLeft)
            flags |= SBT_RTLREADING;
        if (panel.Style() == psOwnerDraw) {
            // No text is sent for an owner-drawn part; its content comes from OnDrawPanel when
            // CN_DRAWITEM arrives.
            SendMessageW(bar, SB_SETTEXTW, flags | SBT_OWNERDRAW, static_cast<LPARAM>(i));
            continue;
        }
        SendMessageW(bar, SB_SETTEXTW, flags, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

void TCustomStatusBar::WndProc(TMessage& message)
{
    if (message.Msg == CN_DRAWITEM) {
        const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
        const int index = static_cast<int>(draw.itemID);
        // An item number that matches no current panel draws nothing but is still reported as
        // handled.
        if (index >= 0 && index < FPanels.Count()) {
            TCanvasDCScope lend(FCanvas, draw.hDC);
            // The lent canvas takes the bar's font, so the handler draws in the same font as the
            // text panels.
            FCanvas.Font().Assign(*Font());
            OnDrawPanel(this, FPanels[index], draw.rcItem);
        }
        message.Result = TRUE;
        return;
    }
    TWinControl::WndProc(message);
}
