// TFormSkin: the frame's measures and the window's fit to them — the frame's thickness and
// buttons from the skin, the window's style (the native caption and its buttons taken off
// and given back), its size around the same client area, its state and its small icon.
#include "skin/engine/frames/FormSkin.h"

#include "skin/SkinData.h"
#include "skin/engine/SkinManager.h"
#include "skin/engine/WindowText.h"
#include "framework/DeviceContext.h"
#include "framework/Form.h"

void TFormSkin::UpdateGeometry()
{
    if (!FSkin || FSkin->Empty())
        return;
    FGeometry = TSkinGeometry(FSkin->Elements(), ScaleOf(FHandle));
    FFrame = FGeometry.Frame(FBorderKind);
    FMenuHeight = FMenuBar ? FGeometry.SystemMetric(SM_CYMENU) : 0;
    FreeTitleButtons();
    for (const auto& record : FSkin->Elements().SysButtons)
        FTitleButtons.push_back(std::make_unique<TWinSysButton>(*this, *record));
    FFrameCache.Invalidate();
}

void TFormSkin::ScaleChanged()
{
    if (!FSkin || FSkin->Empty())
        return;
    if (ScaleOf(FHandle).Dpi == FGeometry.Scale().Dpi)
        return;
    const TFrameThickness before = FFrame;
    const int menuBefore = FMenuHeight;
    UpdateGeometry();
    if (FGeometry.Scale().PrefersDoubleArt())
        FManager.RequestTwins(*FSkin);
    const NONCLIENTMETRICSW metrics = FGeometry.NonClientMetrics();
    FCaptionFont.reset(CreateFontIndirectW(&metrics.lfCaptionFont));
    LoadSmallIcon();
    if (FFrame != before || FMenuHeight != menuBefore)
        FrameChanged();
}

void TFormSkin::LoadSmallIcon()
{
    FIconSize = FGeometry.SystemMetric(SM_CXSMICON);
    const int height = FGeometry.SystemMetric(SM_CYSMICON);
    FSmallIcon->SetSize(FIconSize, height);
    FTitleIcon.reset();
    TCanvas& canvas = *FSmallIcon->Canvas();
    const RECT all = {0, 0, FIconSize, height};
    const TGdiHandle<HBRUSH> magenta(CreateSolidBrush(RGB(255, 0, 255)));
    FillRect(canvas.Handle(), &all, magenta.get());
    FIconHandle = reinterpret_cast<HICON>(SendMessageW(FHandle, WM_GETICON, ICON_SMALL, 0));
    if (!FIconHandle)
        FIconHandle = reinterpret_cast<HICON>(SendMessageW(FHandle, WM_GETICON, ICON_BIG, 0));
    if (!FIconHandle)
        FIconHandle = reinterpret_cast<HICON>(GetClassLongPtrW(FHandle, GCLP_HICONSM));
    if (!FIconHandle) {
        // Kivora's windows carry no icon: the skin's own small icon stands in, from this
        // skin or, when it has none, from the last main-window skin that has one.
        const TBitmap* picture = FSkin && !FSkin->IconImage.Empty() ? &FSkin->IconImage : nullptr;
        if (!picture)
            for (TSkinData* skin : FManager.Skins())
                if (skin->SkinFormtype() == sfMainform && !skin->IconImage.Empty())
                    picture = &skin->IconImage;
        if (picture) {
            SetStretchBltMode(canvas.Handle(), COLORONCOLOR);
            StretchBlt(canvas.Handle(), 0, 0, FIconSize, height, const_cast<TBitmap*>(picture)->Canvas()->Handle(), 0,
                       0, picture->Width(), picture->Height(), SRCCOPY);
            return;
        }
        // Without one, the system's application icon.
        FIconHandle = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(32512) /*IDI_APPLICATION*/,
                                                    IMAGE_ICON, 0, 0, LR_SHARED));
    }
    if (!FIconHandle)
        return;
    // An icon's soft edge is partly transparent: drawn over the magenta key and then keyed,
    // it would leave a magenta fringe. The title draws this copy with the icon's own alpha
    // straight into the composed strip instead (DrawButtonPicture); the copy is ours, so the
    // window may change or destroy its icon meanwhile.
    FTitleIcon.reset(static_cast<HICON>(CopyImage(FIconHandle, IMAGE_ICON, FIconSize, height, LR_COPYFROMRESOURCE)));
    if (!FTitleIcon)
        FTitleIcon.reset(static_cast<HICON>(CopyImage(FIconHandle, IMAGE_ICON, FIconSize, height, 0)));
    DrawIconEx(canvas.Handle(), 0, 0, FTitleIcon ? FTitleIcon.get() : FIconHandle, FIconSize, height, 0, nullptr,
               DI_NORMAL);
}

void TFormSkin::ReadWindowState()
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!GetWindowPlacement(FHandle, &placement))
        return;
    switch (placement.showCmd) {
    case SW_SHOWMINIMIZED: case SW_MINIMIZE: case SW_SHOWMINNOACTIVE: FWindowState = wnMinimized; break;
    case SW_SHOWMAXIMIZED: FWindowState = wnMaximized; break;
    default: FWindowState = wnNormal; break;
    }
}

void TFormSkin::SetCaptionStyle(bool restore)
{
    // While the children are maximized they all keep the platform's caption buttons.
    if (!restore && FMdiKind == mdChild && FManager.MdiChildMaximized())
        return;
    const LONG_PTR style = GetWindowLongPtrW(FHandle, GWL_STYLE);
    LONG_PTR wanted = style;
    if (restore) {
        if (FBorderIcons & fiSystemMenu)
            wanted |= WS_SYSMENU;
        if (FBorderIcons & fiMinimize)
            wanted |= WS_MINIMIZEBOX;
        if (FBorderIcons & fiMaximize)
            wanted |= WS_MAXIMIZEBOX;
        if (FBorderIcons & fiCaptionRemoved)
            wanted |= WS_CAPTION;
    } else if (FOwnerWindow || FMdiKind == mdChild) {
        // An owned window keeps its caption (the platform places it by it), and so does an
        // MDI child (its client maximizes it by its caption); only the native caption
        // buttons go.
        wanted &= ~static_cast<LONG_PTR>(WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU);
    } else if ((FOriginalStyle & WS_CAPTION) == WS_CAPTION) {
        FBorderIcons |= fiCaptionRemoved;
        wanted &= ~static_cast<LONG_PTR>(WS_CAPTION);
    }
    // Each write sends style-change messages: only when something changes.
    if (wanted != style)
        SetWindowLongPtrW(FHandle, GWL_STYLE, wanted);
}

void TFormSkin::FrameChanged()
{
    SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TFormSkin::FitToClient(bool reread)
{
    if (FWindowState == wnMaximized) {
        FrameChanged();
        return;
    }
    RECT r{};
    GetWindowRect(FHandle, &r);
    int clientWidth, clientHeight;
    if (reread) {
        GetClientRect(FHandle, &FSavedClientRect);
        clientWidth = FSavedClientRect.right;
        clientHeight = FSavedClientRect.bottom;
    } else {
        // The client the window has under its own native frame (fixed, dialog, tool or
        // sizeable: measured when it was skinned, not assumed).
        clientWidth = (r.right - r.left) - FNativeFrameWidth;
        clientHeight = (r.bottom - r.top) - FNativeFrameHeight;
    }
    const int band = BorderBand();
    int width = clientWidth + FFrame.Left + FFrame.Right + 2 * band;
    const int height = clientHeight + FFrame.Top + FFrame.Bottom + FMenuHeight + 2 * band;
    if (FIsDialogClass && !reread && FSkin) {
        // A message box narrower than its caption is widened and its controls centred again.
        const TSkinMargins title = FGeometry.TitleText();
        const std::wstring caption = ReadWindowText(FHandle);
        SIZE extent{};
        {
            const TWindowDC dc(FHandle);
            const TSelectObject font(dc.Handle(), FCaptionFont.get());
            GetTextExtentPoint32W(dc.Handle(), caption.c_str(), static_cast<int>(caption.size()), &extent);
        }
        const int needed = title.Left + extent.cx + title.Right;
        if (width < needed) {
            const int shift = (needed - width) / 2;
            for (HWND child = GetWindow(FHandle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                RECT c{};
                GetWindowRect(child, &c);
                MapWindowPoints(nullptr, FHandle, reinterpret_cast<POINT*>(&c), 2);
                SetWindowPos(child, nullptr, c.left + shift, c.top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            width = needed;
        }
    }
    SetWindowPos(FHandle, nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

bool TFormSkin::FramePainted() const
{
    const bool mdiChild = FMdiKind == mdChild;
    // A maximized MDI child keeps the platform's frame: its client places it so that the
    // frame lies outside its view, and its buttons are on the frame's bar.
    return FFrameSkinned && FBorderKind != bkNone && FWindowState != wnMinimized && !IsIconic(FHandle) &&
           !((FOriginalStyle & WS_CHILD) && !mdiChild) && !(mdiChild && IsZoomed(FHandle));
}

POINT TFormSkin::ScreenToWindow(POINT screen) const
{
    RECT r{};
    GetWindowRect(FHandle, &r);
    return {screen.x - r.left, screen.y - r.top};
}

int TFormSkin::BorderBand() const
{
    return FForm ? FForm->BorderWidth() : 0;
}
