// TControlAttachment: the controls of one skinned window and their skinning objects. When
// the window's form object attaches (WM_SKINATTACH), it gives each control the skinning
// object of its kind — chosen for a framework form's components by the application's
// OnSkinControl event, the skin's Skin3rd list ("class=kind") and a table of framework
// classes; for the children of a window without framework form (a message box, a common
// dialog) by window class and style — and keeps them in its Controls list until the window
// is unskinned, its controls die or the skin changes.
//
// A component whose Tag mod 100 is the skin's DisableTag is left alone; each row of the
// tables applies only when the skin's SkinControls has the kind it needs.
//
// It also keeps the window's hot push button (the one showing the hover look) and serves
// skinned tool bars' button drawing.
//
// One job a file: ControlAttachment.cpp the list of objects; ComponentSkins.cpp the
// tables that choose a framework component's object; ChildWindowSkins.cpp the raw child
// windows by class and style; HotButton.cpp the hot button; ToolButtonDrawing.cpp the
// tool bars' buttons.
#pragma once

#include "skin/engine/HotSlot.h"
#include "framework/controls/ToolBar.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class TComponent;
class TMenuItem;
class TCustomForm;
class TSkinControl;
class TSkinData;

// A Tag that asks for skinned scroll bars even on a control without a scroll-bar style
// (yet): its bars are covered when they appear.
enum TSkinTag { tgScrollBars = 55 };

class TControlAttachment {
public:
    // window: the skinned window; sender: the form object (the OnSkinControl event's
    // sender); ready: whether the form object is ready to draw.
    TControlAttachment(HWND window, TComponent* sender, std::function<bool()> ready);
    ~TControlAttachment();
    TControlAttachment(const TControlAttachment&) = delete;
    TControlAttachment& operator=(const TControlAttachment&) = delete;

    // Skins the controls: a framework form's components, or the raw child windows.
    void Attach(TSkinData& skin, TCustomForm* form);
    void SkinFormControls(TComponent& container);
    void SkinComponent(TComponent& component, TComponent& container);
    // The Skin3rd rules: true when the list names the class (also "nil": left unskinned).
    bool SkinByThirdParty(const std::wstring& className, TComponent& component);
    bool AlreadySkinned(TComponent& component) const;
    static bool NeedsScrollSkin(TComponent& component);
    void SkinChildWindows();
    void SkinChildWindow(HWND handle);

    // Detaches and frees every object (skinning switched off, window unskinned).
    void FreeAll();
    // Frees the objects whose window is gone.
    void PurgeDead();
    // The skin's pictures changed.
    void SkinChanged();
    // The hover check: a hot button the cursor left is told so.
    void CheckHotButton();
    // The pointer moved onto button: the previous hot button is told it left; true when
    // button has become the hot one (it was not before).
    bool HoverButton(TSkinControl* button);

    void Register(TSkinControl* control);
    void Unregister(TSkinControl* control);
    const std::vector<TSkinControl*>& Controls() const { return FControls; }
    // The object serving a window, or null.
    TSkinControl* Find(HWND window) const;
    TSkinControl* HotButton() const { return FHotButton.Get(); }
    void SetHotButton(TSkinControl* button) { FHotButton.Reset(button); }
    HWND Window() const { return FWindow; }
    TSkinData* Skin() const { return FSkin; }
    bool Ready() const { return FReady && FReady(); }

    // Called for a tool button's menu item: the item and those below it are to be drawn
    // by the window's skinned menu drawing (set by the form object).
    std::function<void(TMenuItem&)> OnMenuItemTree;

    // A skinned tool bar's button drawing: the skin's button frame under the button's
    // picture and caption.
    void DrawToolButton(TToolBar* toolBar, TToolButton* button, TCustomDrawState state, bool& defaultDraw);

private:
    bool Has(int kind) const;
    void Free(TSkinControl* control);
    HWND FWindow;
    TComponent* FSender;
    std::function<bool()> FReady;
    TSkinData* FSkin = nullptr;
    std::vector<TSkinControl*> FControls;
    THotSlot<TSkinControl> FHotButton;
};
