// The objects of a skinned title bar: TNCObject, the base of everything in the frame that
// the mouse can hover and press (title-bar buttons here, menu-bar items later), and
// TWinSysButton, one title-bar button described by a BUTTON section of the skin.
#pragma once

#include "skin/SkinElementRecords.h"
#include "skin/engine/PressTracker.h"
#include "skin/engine/frames/FrameGeometry.h"

#include <windows.h>

#include <initializer_list>

class TFormSkin;

// Looks of a frame object (also the frame of its picture).
enum TNCButtonState { nbsNormal = 1, nbsPressed = 2, nbsHot = 3 };

class TNCObject {
public:
    explicit TNCObject(TFormSkin& form) : Form(form) {}
    virtual ~TNCObject() = default;
    TNCObject(const TNCObject&) = delete;
    TNCObject& operator=(const TNCObject&) = delete;

    // The pointer pressed, released, came over or left the object. Pressing or coming
    // over makes it the form's hot object (the one hot before is left first). Each is
    // painted only when its look changed; a hidden object neither changes nor paints.
    virtual void Press();
    virtual void Release();
    virtual void Hover();
    virtual void Leave();
    // While a press is held with the mouse captured, the pointer moved on or off the
    // object: it shows pressed over it and normal off it, and stays held.
    void TrackHeldPress(bool over);
    // The frame was painted over in its normal look: the object looks normal again.
    void ShownNormal() { FPress.Reset(); }
    // Draws the object on the window in its current look.
    virtual void Paint() {}

    // Pressed while the pointer is over it and held, hot while the pointer is over it
    // alone, else normal (also while held with the pointer off it).
    TNCButtonState ButtonState() const
    {
        return !FPress.Over() ? nbsNormal : FPress.Down() ? nbsPressed : nbsHot;
    }

    TFormSkin& Form;
    RECT Rect{};  // window coordinates
    bool Visible = false;

private:
    // Applies the inputs and paints the object when its look changed.
    void Show(std::initializer_list<TPressInput> inputs, bool leaveKeepsPress = false);
    // Makes this object the form's hot one; false when it was already.
    bool BecomeHot();
    TPressTracker FPress;
};

class TWinSysButton : public TNCObject {
public:
    TWinSysButton(TFormSkin& form, const TDataSkinSysButton& element) : TNCObject(form), Element(element) {}
    void Paint() override;
    // A decoration (negative action) is drawn but never hit.
    bool Clickable() const { return Visible && Element.Action >= 0; }
    bool ShowsWindowIcon() const { return Element.Action == baWindowMenu || Element.Action == baWindowMenuToo; }

    const TDataSkinSysButton& Element;  // belongs to the skin, which frees buttons before it reloads
};
