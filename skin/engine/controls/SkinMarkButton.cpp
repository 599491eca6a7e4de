/*
 * Skins check boxes and radio buttons by letting the control paint itself and then drawing the
 * skin's mark over its native box. The state comes from the button's own messages, overridden by a
 * framework control's State or Checked property when it has one, and picks a frame of the kind's
 * strip. PlaceMark decides where the mark goes and which area is first filled with the parent's
 * colour. AfterMessage asks for a repaint after each message that makes the control draw its own
 * box again.
 */
#include "skin/engine/controls/SkinMarkButton.h"

#include "skin/SkinData.h"
#include "skin/engine/controls/CheckMarks.h"
#include "skin/engine/controls/ControlDrawing.h"
#include "framework/Text.h"
#include "framework/WinControl.h"

const TClassInfo& TSkinMarkButton::StaticClass()
{
    static const TClassInfo info(L"TSkinMarkButton", &TSkinControl::StaticClass());
    return info;
}

const TClassInfo& TSkinCheckBox::StaticClass()
{
    static const TClassInfo info(L"TSkinCheckBox", &TSkinMarkButton::StaticClass());
    return info;
}

const TClassInfo& TSkinRadioButton::StaticClass()
{
    static const TClassInfo info(L"TSkinRadioButton", &TSkinMarkButton::StaticClass());
    return info;
}

void TSkinMarkButton::AfterMessage(TSkinMessage& m)
{
    // After these the control's own painting (some of it straight onto the screen) is
    // covered again by the skin's mark.
    switch (m.Msg) {
    case BM_SETCHECK:
    case BM_SETSTATE:
    case BM_CLICK:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case CM_EXIT:
        InvalidateControl();
        return;
    default:
        TSkinControl::AfterMessage(m);
        return;
    }
}

int TSkinMarkButton::CheckFrame(LONG_PTR style, int frameCount) const
{
    // BM_GETSTATE gives the native checked and indeterminate bits; disabled comes from the style
    // passed in.
    const LRESULT native = SendMessageW(FHandle, BM_GETSTATE, 0, 0);
    TCheckLook look;
    look.Checked = (native & BST_CHECKED) != 0;
    look.Indeterminate = (native & BST_INDETERMINATE) != 0;
    look.Disabled = (style & WS_DISABLED) != 0;
    if (FControl) {
        if (FindProp(FControl, L"State")) {
            // The lowercased enum name counts as checked when it contains "check" but not
            // "uncheck": a value such as cbUnchecked reads unchecked, cbChecked checked; any name
            // with "gray" adds indeterminate to the native bit.
            const std::wstring state = LowerCase(ReadEnumProp(FControl, L"State"));
            look.Checked = state.find(L"uncheck") == std::wstring::npos && state.find(L"check") != std::wstring::npos;
            look.Indeterminate = look.Indeterminate || state.find(L"gray") != std::wstring::npos;
        } else if (FindProp(FControl, L"Checked")) {
            // Without State, the Checked property's text is compared with "true" ignoring case.
            look.Checked = SameText(ReadEnumProp(FControl, L"Checked"), L"true");
        }
    }
    return CheckFrameIndex(look, frameCount);
}

int TSkinMarkButton::RadioFrame(LONG_PTR style, int frameCount) const
{
    bool checked = (SendMessageW(FHandle, BM_GETCHECK, 0, 0) & BST_CHECKED) != 0;
    // A framework Checked property replaces BM_GETCHECK; it counts only when it reads exactly
    // True.
    if (FControl && FindProp(FControl, L"Checked"))
        checked = ReadEnumProp(FControl, L"Checked") == L"True";
    return RadioFrameIndex(checked, (style & WS_DISABLED) != 0, frameCount);
}

void TSkinMarkButton::DrawSkin(HDC dc, const RECT& rect)
{
    if (!FSkinData)
        return;
    const auto& buttons = FSkinData->Elements().Buttons;
    const bool radio = FKind == mkRadio;
    const auto& strip = radio ? buttons.RadioImage : buttons.CheckImage;
    const int frames = radio ? buttons.RadioFrameCount : buttons.CheckFrameCount;
    // No strip or no frame count: nothing is drawn and the native box stays.
    if (strip.Empty() || frames <= 0)
        return;
    const LONG_PTR style = WindowStyle();
    const int frame = radio ? RadioFrame(style, frames) : CheckFrame(style, frames);
    const TSkinGeometry geometry = Geometry();
    const SIZE mark = geometry.StripFrame(strip, frames);
    // Mark size, text side (BS_LEFTTEXT), kind and scale give Fill, painted in the parent's colour
    // over the native box, and Mark, where the frame goes.
    const TMarkPlace place = PlaceMark(rect, mark.cx, mark.cy, (style & BS_LEFTTEXT) != 0, radio, geometry.Scale());
    FillParentColor(dc, place.Fill);
    DrawStrip(dc, place.Mark, frames, frame,
              geometry.Picture(strip, radio ? buttons.RadioImage2x : buttons.CheckImage2x));
}
