/*
 * Registers the published properties of TToolButton and TToolBar and runs both over the system
 * tool bar control. Buttons are windowless controls kept in FButtons in the order they were
 * inserted, and each gets a command id from FNextCommand. RebuildButtons deletes every native
 * button and adds them all again whenever style, image lists, sizes or membership change.
 * UpdateButton patches the state and picture of one native button, found by its command id. After
 * either one, UpdateButtonBounds copies each native item rectangle back into its button's bounds.
 * CN_COMMAND and CN_NOTIFY reach the button with the matching command id, for clicks, hints and
 * custom drawing.
 */
#include "framework/controls/ToolBar.h"
#include "framework/Menus.h"

#include <algorithm>

const TClassInfo& TToolButton::StaticClass()
{
    // Built once, on the first call, as a function-local static; each entry pairs a property name
    // with its getter and setter.
    static const TClassInfo info(L"TToolButton", &TControl::StaticClass(), {
        IntProp(L"ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex),
        EnumProp(L"Style", &TToolButton::Style, &TToolButton::SetStyle),
        BoolProp(L"Down", &TToolButton::Down, &TToolButton::SetDown),
        ObjProp(L"Action", &TToolButton::Action, &TToolButton::SetAction),
        ObjProp(L"MenuItem", &TToolButton::MenuItem, &TToolButton::SetMenuItem),
    });
    return info;
}

const TClassInfo& TToolBar::StaticClass()
{
    static const TClassInfo info(L"TToolBar", &TWinControl::StaticClass(), {
        ObjProp(L"Images", &TToolBar::Images, &TToolBar::SetImages),
        ObjProp(L"DisabledImages", &TToolBar::DisabledImages, &TToolBar::SetDisabledImages),
        IntProp(L"ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth),
        IntProp(L"ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight),
        BoolProp(L"Flat", &TToolBar::Flat, &TToolBar::SetFlat),
        ObjProp(L"Menu", &TToolBar::Menu, &TToolBar::SetMenu),
        EventProp(L"OnCustomDrawButton", &TToolBar::OnCustomDrawButton),
    });
    return info;
}

// ---- TToolButton ------------------------------------------------------------------------

TToolButton::TToolButton(TComponent* owner) : TControl(owner)
{
    // 23x22 matches the tool bar's default button size. Once the bar has a window,
    // UpdateButtonBounds overwrites these bounds, and only a separator's own width is sent to the
    // native control.
    SetBoundsFields(0, 0, 23, 22);
}

TToolButton::~TToolButton()
{
    // Unregistered so the action no longer holds this button as a client once it is gone.
    if (FAction)
        FAction->UnregisterClient(this);
}

TToolBar* TToolButton::ToolBar() const
{
    return As<TToolBar>(Parent());
}

int TToolButton::Index() const
{
    TToolBar* bar = ToolBar();
    if (!bar)
        return -1;
    auto& list = bar->FButtons;
    // Linear search of the tool bar's FButtons, whose order is also the native button order.
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TToolButton::ButtonChanged()
{
    // Only state and picture can change here, so the bar patches this one native button instead of
    // rebuilding all of them.
    if (TToolBar* bar = ToolBar())
        bar->UpdateButton(this);
}

void TToolButton::SetImageIndex(int index)
{
    if (index != FImageIndex) {
        FImageIndex = index;
        ButtonChanged();
    }
}

void TToolButton::SetStyle(TToolButtonStyle style)
{
    if (style != FStyle) {
        FStyle = style;
        // The style decides the native button type (separator, check, drop-down), which
        // UpdateButton does not send, so every native button is built again.
        if (TToolBar* bar = ToolBar())
            bar->RebuildButtons();
    }
}

void TToolButton::SetDown(bool down)
{
    if (down != FDown) {
        FDown = down;
        ButtonChanged();
    }
}

void TToolButton::SetEnabled(bool enabled)
{
    // The base setter runs first so that ButtonState, reached through ButtonChanged, reads the new
    // value.
    TControl::SetEnabled(enabled);
    ButtonChanged();
}

void TToolButton::SetVisible(bool visible)
{
    TControl::SetVisible(visible);
    ButtonChanged();
}

void TToolButton::SetBounds(int left, int top, int width, int height)
{
    // Compared before the base call changes Width(). A separator's width reaches the native
    // control as its iBitmap, so changing it from 8 to 12 rebuilds the bar. A real button's width
    // comes from the bar, so changing it does not.
    bool resized = width != Width();
    TControl::SetBounds(left, top, width, height);
    if (resized && (FStyle == tbsSeparator || FStyle == tbsDivider))
        if (TToolBar* bar = ToolBar())
            bar->RebuildButtons();
}

void TToolButton::ChangeScale(int toDpi, int fromDpi)
{
    // Fields are written directly rather than through SetBounds, so there is no rebuild for each
    // separator; TToolBar::ChangeScale ends with one RebuildButtons.
    if (FStyle == tbsSeparator || FStyle == tbsDivider)
        SetBoundsFields(Left(), Top(), Rescale(Width(), toDpi, fromDpi), Height());
}

void TToolButton::SetAction(TAction* action)
{
    // A new action, when RelinkAction reports true, gives an empty Hint its own hint and then
    // pushes its state into the button.
    if (RelinkAction(FAction, action, *this, *this) && action) {
        if (Hint().empty())
            SetHint(action->Hint());
        ActionChanged(action);
    }
}

void TToolButton::ActionChanged(TAction* action)
{
    // Fields and the base-class setters are used instead of this class's own setters, so
    // ButtonChanged runs once at the end rather than three times. An action without a picture
    // (index below 0) leaves the button's own ImageIndex in place.
    if (action->ImageIndex() >= 0)
        FImageIndex = action->ImageIndex();
    FDown = action->Checked();
    TControl::SetEnabled(action->Enabled());
    TControl::SetVisible(action->Visible());
    ButtonChanged();
}

void TToolButton::SetMenuItem(TMenuItem* item)
{
    if (FMenuItem)
        FMenuItem->RemoveFreeNotification(this);
    FMenuItem = item;
    // The free notification lets Notification clear FMenuItem when the item is freed.
    if (item)
        item->FreeNotification(this);
}

void TToolButton::Notification(TComponent* component, TOperation operation)
{
    // Dropping a freed action or menu item here keeps Click and the destructor from reaching it.
    if (operation == opRemove) {
        if (component == FAction) {
            FAction->UnregisterClient(this);
            FAction = nullptr;
        }
        if (component == FMenuItem)
            FMenuItem = nullptr;
    }
    TControl::Notification(component, operation);
}

void TToolButton::Click()
{
    // Only one target runs, in this order: OnClick, then the action, then the menu item. A
    // disabled button does nothing.
    if (!Enabled())
        return;
    if (OnClick)
        OnClick(this);
    else if (FAction)
        FAction->Execute();
    else if (FMenuItem)
        FMenuItem->Click();
}

// ---- TToolBar ---------------------------------------------------------------------------

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner)
{
    SetBoundsFields(0, 0, 150, 29);
    // alTop makes the bar span its parent's top edge by default.
    SetAlign(alTop);
}

TToolBar::~TToolBar()
{
    // Each image list's OnChange holds a lambda that captures this bar. It is cleared so a list
    // that outlives the bar no longer calls RebuildButtons on it.
    if (FImages)
        FImages->OnChange = nullptr;
    if (FDisabledImages)
        FDisabledImages->OnChange = nullptr;
}

void TToolBar::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.BaseClass = TOOLBARCLASSNAMEW;
    // CCS_NORESIZE and CCS_NOPARENTALIGN stop the native control from sizing and placing itself,
    // so the control's own bounds and Align decide. TBSTYLE_TOOLTIPS makes it send the
    // TBN_GETINFOTIPW handled in WndProc.
    params.Style |= TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN | (FFlat ? TBSTYLE_FLAT : 0);
}

void TToolBar::CreateWnd()
{
    TWinControl::CreateWnd();
    // The tool bar must know the TBBUTTON size before any button is added. Buttons inserted before
    // the window existed are added now.
    SendMessageW(Handle(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    RebuildButtons();
}

void TToolBar::Notification(TComponent* component, TOperation operation)
{
    // The setters are used for image lists so the OnChange hook is removed and the bar is rebuilt
    // without the freed list.
    if (operation == opRemove && component == FImages)
        SetImages(nullptr);
    if (operation == opRemove && component == FDisabledImages)
        SetDisabledImages(nullptr);
    if (operation == opRemove && component == FMenu)
        FMenu = nullptr;
    TWinControl::Notification(component, operation);
}

void TToolBar::SetMenu(TMainMenu* menu)
{
    if (menu == FMenu)
        return;
    if (FMenu)
        FMenu->RemoveFreeNotification(this);
    FMenu = menu;
    if (menu)
        menu->FreeNotification(this);
}

// field refers to either FImages or FDisabledImages. The old list loses its hook and notification
// before the switch, and the new list's OnChange rebuilds the bar so changed pictures reach it.
// The bar is rebuilt even when images is null, which clears the native list.
void TToolBar::LinkImages(TImageList*& field, TImageList* images)
{
    if (field) {
        field->OnChange = nullptr;
        field->RemoveFreeNotification(this);
    }
    field = images;
    if (images) {
        images->FreeNotification(this);
        images->OnChange = [this](TObject*) { RebuildButtons(); };
    }
    RebuildButtons();
}

void TToolBar::SetImages(TImageList* images)
{
    LinkImages(FImages, images);
}

void TToolBar::SetDisabledImages(TImageList* images)
{
    LinkImages(FDisabledImages, images);
}

void TToolBar::SetButtonWidth(int width)
{
    FButtonWidth = width;
    // The size reaches the window through TB_SETBUTTONSIZE in RebuildButtons.
    RebuildButtons();
}

void TToolBar::SetButtonHeight(int height)
{
    FButtonHeight = height;
    RebuildButtons();
}

void TToolBar::ChangeScale(int toDpi, int fromDpi)
{
    // Both sizes are scaled before the base call and the rebuild, so the rebuild sends the scaled
    // button size along with any separators scaled by their own ChangeScale.
    FButtonWidth = Rescale(FButtonWidth, toDpi, fromDpi);
    FButtonHeight = Rescale(FButtonHeight, toDpi, fromDpi);
    TWinControl::ChangeScale(toDpi, fromDpi);
    RebuildButtons();
}

void TToolBar::SetFlat(bool flat)
{
    FFlat = flat;
    // A live window has its style bit switched in place without being recreated. Without a window,
    // CreateParams reads FFlat later.
    if (HandleAllocated()) {
        LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
        SetWindowLongPtrW(Handle(), GWL_STYLE, flat ? style | TBSTYLE_FLAT : style & ~static_cast<LONG_PTR>(TBSTYLE_FLAT));
        Invalidate();
    }
}

void TToolBar::InsertControl(TControl* control)
{
    TWinControl::InsertControl(control);
    if (auto* button = As<TToolButton>(control)) {
        FButtons.push_back(button);
        // Ids start at 1 and only grow, so no two buttons share one during the bar's life. Three
        // buttons get 1, 2 and 3; remove 2 and add another, and the new one gets 4.
        button->FCommand = FNextCommand++;
        RebuildButtons();
    }
}

void TToolBar::RemoveControl(TControl* control)
{
    // Compared by address: a button being destroyed is no longer a TToolButton here.
    auto it = std::find(FButtons.begin(), FButtons.end(), control);
    if (it != FButtons.end()) {
        FButtons.erase(it);
        // RebuildButtons does nothing while the bar itself is being destroyed, so tearing down
        // many buttons stays cheap.
        RebuildButtons();
    }
    TWinControl::RemoveControl(control);
}

TToolButton* TToolBar::FindButton(int command) const
{
    for (TToolButton* b : FButtons)
        if (b->FCommand == command)
            return b;
    // An unknown id, such as 0, gives nullptr; callers then do nothing.
    return nullptr;
}

namespace {
BYTE ButtonState(const TToolButton* b)
{
    // A hidden button stays in the native control with TBSTATE_HIDDEN instead of being removed, so
    // native indexes keep matching FButtons indexes.
    return static_cast<BYTE>((b->Enabled() ? TBSTATE_ENABLED : 0) | (b->Down() ? TBSTATE_CHECKED : 0) |
                             (b->Visible() ? 0 : TBSTATE_HIDDEN));
}
} // namespace

void TToolBar::RebuildButtons()
{
    // Without a window there is nothing to do yet, because CreateWnd calls this again.
    if (!HandleAllocated() || ComponentState().Contains(csDestroying))
        return;
    HWND bar = Handle();
    // Button 0 is deleted repeatedly until the count reaches zero, which empties the control
    // whatever it held.
    while (SendMessageW(bar, TB_BUTTONCOUNT, 0, 0) > 0)
        SendMessageW(bar, TB_DELETEBUTTON, 0, 0);
    SendMessageW(bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(FImages ? FImages->Handle() : nullptr));
    SendMessageW(bar, TB_SETDISABLEDIMAGELIST, 0,
                 reinterpret_cast<LPARAM>(FDisabledImages ? FDisabledImages->Handle() : nullptr));
    // The native button picture size follows the image list; without one, the control keeps its
    // current bitmap size.
    if (FImages)
        SendMessageW(bar, TB_SETBITMAPSIZE, 0, MAKELPARAM(FImages->Width(), FImages->Height()));
    SendMessageW(bar, TB_SETBUTTONSIZE, 0, MAKELPARAM(FButtonWidth, FButtonHeight));
    std::vector<TBBUTTON> buttons;
    for (TToolButton* b : FButtons) {
        TBBUTTON tb{};
        bool separator = b->FStyle == tbsSeparator || b->FStyle == tbsDivider;
        // For a separator, the tool bar reads iBitmap as its width in pixels, so a separator 8
        // wide sends 8.
        tb.iBitmap = separator ? b->Width() : (b->FImageIndex >= 0 ? b->FImageIndex : I_IMAGENONE);
        tb.idCommand = b->FCommand;
        tb.fsState = ButtonState(b);
        tb.fsStyle = static_cast<BYTE>(separator ? BTNS_SEP : b->FStyle == tbsCheck ? BTNS_CHECK
                                                           : b->FStyle == tbsDropDown ? BTNS_DROPDOWN : BTNS_BUTTON);
        // -1 means the button shows no text.
        tb.iString = -1;
        buttons.push_back(tb);
    }
    if (!buttons.empty())
        SendMessageW(bar, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    UpdateButtonBounds();
    Invalidate();
}

void TToolBar::UpdateButton(TToolButton* button)
{
    if (!HandleAllocated())
        return;
    TBBUTTONINFOW info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_STATE | TBIF_IMAGE;
    info.fsState = ButtonState(button);
    // Same picture rule as RebuildButtons, with a separator's width in place of a picture.
    info.iImage = button->FStyle == tbsSeparator || button->FStyle == tbsDivider ? button->Width()
                  : button->FImageIndex >= 0 ? button->FImageIndex : I_IMAGENONE;
    // Without TBIF_BYINDEX, wParam is the command id, so the native position of the button does
    // not matter.
    SendMessageW(Handle(), TB_SETBUTTONINFOW, static_cast<WPARAM>(button->FCommand), reinterpret_cast<LPARAM>(&info));
    // Hiding or showing one button shifts the ones after it, so every button's bounds are read
    // again.
    UpdateButtonBounds();
}

void TToolBar::UpdateButtonBounds()
{
    for (size_t i = 0; i < FButtons.size(); ++i) {
        RECT r{};
        // TB_GETITEMRECT takes an index. When it fails, the button's bounds are left as they were.
        if (SendMessageW(Handle(), TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r)))
            FButtons[i]->SetBoundsFields(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
}

LRESULT TToolBar::CustomDraw(NMTBCUSTOMDRAW* draw)
{
    // Without a handler the tool bar draws everything itself, and no per-item notifications are
    // asked for.
    if (!OnCustomDrawButton)
        return CDRF_DODEFAULT;
    // CDRF_NOTIFYITEMDRAW at the prepaint stage makes the tool bar send CDDS_ITEMPREPAINT for each
    // button.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return CDRF_DODEFAULT;
    // For a tool bar, dwItemSpec is the button's command id.
    TToolButton* button = FindButton(static_cast<int>(draw->nmcd.dwItemSpec));
    if (!button)
        return CDRF_DODEFAULT;
    static const struct { UINT Flag; TCustomDrawStateFlag State; } states[] = {
        {CDIS_SELECTED, cdsSelected}, {CDIS_GRAYED, cdsGrayed}, {CDIS_DISABLED, cdsDisabled},
        {CDIS_CHECKED, cdsChecked},   {CDIS_FOCUS, cdsFocused}, {CDIS_DEFAULT, cdsDefault},
        {CDIS_HOT, cdsHot},           {CDIS_MARKED, cdsMarked}, {CDIS_INDETERMINATE, cdsIndeterminate},
    };
    TCustomDrawState state;
    for (auto& s : states)
        if (draw->nmcd.uItemState & s.Flag)
            state.Include(s.State);
    bool defaultDraw = true;
    // For the handler's duration FCanvas draws on the tool bar's device context, with the bar's
    // Font.
    TCanvasDCScope lend(FCanvas, draw->nmcd.hdc);
    FCanvas.Font().Assign(*Font());
    OnCustomDrawButton(this, button, state, defaultDraw);
    // The canvas font colour after the handler is passed back, so a handler that changes only the
    // colour still gets default drawing in that colour.
    draw->clrText = ColorToRGB(FCanvas.Font().Color());
    return defaultDraw ? CDRF_DODEFAULT : CDRF_SKIPDEFAULT;
}

void TToolBar::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        // The low word carries the command id that the button was given in InsertControl.
        if (TToolButton* button = FindButton(LOWORD(message.WParam)))
            button->Click();
        message.Result = 0;
        return;
    case CN_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(message.LParam);
        if (header->code == NM_CUSTOMDRAW) {
            message.Result = CustomDraw(reinterpret_cast<NMTBCUSTOMDRAW*>(message.LParam));
            return;
        }
        if (header->code == TBN_GETINFOTIPW) {
            auto* tip = reinterpret_cast<NMTBGETINFOTIPW*>(message.LParam);
            TToolButton* button = FindButton(tip->iItem);
            if (button && EffectiveShowHint() && tip->pszText && tip->cchTextMax > 0)
                lstrcpynW(tip->pszText, button->Hint().c_str(), tip->cchTextMax);
            message.Result = 0;
            return;
        }
        break;
    }
    case WM_SIZE:
        TWinControl::WndProc(message);
        // Resizing can move the native buttons, so their rectangles are copied back after the
        // default handling.
        UpdateButtonBounds();
        return;
    case WM_ERASEBKGND: {
        // The bar's face behind the buttons is the tool bar's Color.
        RECT r;
        GetClientRect(Handle(), &r);
        EraseBackground(reinterpret_cast<HDC>(message.WParam), r);
        // 1 tells Windows the background has been erased, so the tool bar does not paint its own.
        message.Result = 1;
        return;
    }
    default:
        break;
    }
    TWinControl::WndProc(message);
}
