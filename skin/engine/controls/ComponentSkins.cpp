#include "skin/engine/controls/ControlAttachment.h"

#include "skin/SkinData.h"
#include "skin/engine/controls/SkinBitButton.h"
#include "skin/engine/controls/SkinBox.h"
#include "skin/engine/controls/SkinButton.h"
#include "skin/engine/controls/SkinComBox.h"
#include "skin/engine/controls/SkinEdit.h"
#include "skin/engine/controls/SkinGroupBox.h"
#include "skin/engine/controls/SkinMarkButton.h"
#include "skin/engine/controls/SkinObjImage.h"
#include "skin/engine/controls/SkinProgress.h"
#include "skin/engine/controls/SkinScrollbar.h"
#include "skin/engine/controls/SkinSpeedButton.h"
#include "skin/engine/controls/SkinStatusBar.h"
#include "skin/engine/controls/SkinTab.h"
#include "skin/engine/controls/SkinTrackBar.h"
#include "skin/engine/controls/SkinUpDown.h"
#include "framework/controls/BitBtn.h"
#include "framework/controls/Button.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/Edit.h"
#include "framework/Form.h"
#include "framework/controls/GroupBox.h"
#include "framework/controls/ListBox.h"
#include "framework/Menus.h"
#include "framework/controls/Panel.h"
#include "framework/controls/ProgressBar.h"
#include "framework/Properties.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/ScrollBar.h"
#include "framework/controls/SpeedButton.h"
#include "framework/controls/StatusBar.h"
#include "framework/controls/TabControl.h"
#include "framework/Text.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

constexpr int kNoKind = -1;

template <class T> bool IsA(TComponent& c) { return As<T>(&c) != nullptr; }

}  // namespace

bool TControlAttachment::Has(int kind) const
{
    return kind == kNoKind || (FSkin && FSkin->SkinControls().Contains(static_cast<TSkinControlType>(kind)));
}

void TControlAttachment::SkinFormControls(TComponent& container)
{
    PurgeDead();
    for (TComponent* component : std::vector<TComponent*>(container.ComponentList()))
        if (As<TControl>(component))
            SkinComponent(*component, container);
}

bool TControlAttachment::AlreadySkinned(TComponent& component) const
{
    auto* windowed = As<TWinControl>(&component);
    for (TSkinControl* c : FControls) {
        if (c->Served()) {
            if (c->Served() == &component)
                return true;
            continue;
        }
        if (!windowed)
            continue;
        if (windowed->HandleAllocated()) {
            if (windowed->Handle() == c->Handle())
                return true;
            continue;
        }
        // Print previews make their windows late; they are treated as skinned.
        const TCustomForm* form = GetParentForm(windowed);
        const std::wstring name = form ? form->Name() : L"";
        return LowerCase(name).find(L"preview") != std::wstring::npos || name == L"TQRStandardPreview" ||
               name == L"TppPrintPreview" || name == L"TdxfmStdPreview";
    }
    return false;
}

bool TControlAttachment::NeedsScrollSkin(TComponent& component)
{
    auto* windowed = As<TWinControl>(&component);
    if (!windowed)
        return false;
    if (component.Tag() == tgScrollBars)
        return true;
    return windowed->HandleAllocated() && (GetWindowLongPtrW(windowed->Handle(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
}

namespace {

// How a new skinning object is attached to a framework component.
enum TAttachKind { akControl, akControlReplace, akWindow, akGraphic, akScroll };

// A Skin3rd line may name a class whose components cannot take the kind (a windowless
// control as an edit): those are left alone. A null object (nothing to skin) is no error.
void AttachNew(TSkinControl* object, TAttachKind how, TComponent& component, TControlAttachment& attachment,
               TSkinData& skin)
{
    if (!object)
        return;
    auto* windowed = As<TWinControl>(&component);
    auto* speed = As<TSkinSpeedButton>(object);
    if ((how == akGraphic) ? !speed || !As<TControl>(&component) : !windowed) {
        object->Free();
        return;
    }
    switch (how) {
    case akControl: object->AttachControl(attachment, skin, false); break;
    case akControlReplace: object->AttachControl(attachment, skin, true); break;
    case akWindow: object->AttachWindow(windowed->Handle(), skin, attachment); break;
    case akGraphic: speed->AttachGraphic(attachment, skin); break;
    case akScroll:
        if (auto* scroll = As<TSkinScrollbar>(object))
            scroll->AttachScrollControl(*windowed, skin, attachment);
        break;
    }
}

template <class T> TSkinControl* Make(TComponent& c, const TSkinData&) { return new T(&c); }

// A tab control is skinned only with the skin's tab pictures.
TSkinControl* MakeTab(TComponent& c, const TSkinData& s) { return s.Elements().Tabs ? new TSkinTab(&c) : nullptr; }

// What a row does around attaching: set a property first, or skin the children after.
enum TAttachStep { asNone, asTransparent, asFlat, asChildren };

// The skinning objects a framework component gets, one row a kind; both the class table
// and the Skin3rd lines pick from here. Name and Needs are the Skin3rd line's kind and
// what it needs (no name: chosen by class only), Step what a Skin3rd line does besides.
enum TObjectKind {
    obComBox, obEdit, obRadioButton, obPanel, obButton, obBitButton, obSpeedButton, obCheckBox,
    obTrackBar, obTab, obProgress, obScrollbar, obGroupBox, obUpDown, obStatusBar, obOwnAction
};

struct TObjectRow {
    const wchar_t* Name;
    int Needs;
    TAttachStep Step;
    TSkinControl* (*Make)(TComponent&, const TSkinData&);
    TAttachKind How;
};

const TObjectRow kObjects[] = {  // indexed by TObjectKind
    {L"combobox", xcCombo, asNone, Make<TSkinComBox>, akControl},
    {L"edit", xcEdit, asNone, Make<TSkinEdit>, akWindow},
    {L"radiobutton", xcRadioButton, asNone, Make<TSkinRadioButton>, akControl},
    {L"panel", xcPanel, asTransparent, Make<TSkinBox>, akControlReplace},
    {L"button", xcButton, asNone, Make<TSkinButton>, akControl},
    {L"bitbtn", xcButton, asNone, Make<TSkinBitButton>, akControl},
    {L"speedbutton", xcSpeedButton, asNone, Make<TSkinSpeedButton>, akGraphic},
    {L"checkbox", xcCheckBox, asNone, Make<TSkinCheckBox>, akControl},
    {L"trackbar", xcButton, asTransparent, Make<TSkinTrackBar>, akControl},
    {L"tab", xcTab, asNone, MakeTab, akWindow},
    {L"progress", xcProgress, asNone, Make<TSkinProgress>, akControl},
    {L"scrollbar", xcScrollbar, asChildren, Make<TSkinScrollbar>, akScroll},
    {L"groupbox", xcGroupBox, asNone, Make<TSkinGroupBox>, akControlReplace},
    {nullptr, kNoKind, asNone, Make<TSkinUpDown>, akControl},
    {nullptr, kNoKind, asNone, Make<TSkinStatusBar>, akControl},
};
static_assert(std::size(kObjects) == obOwnAction, "one object row a kind, in TObjectKind order");

// Gives component the object of kind, with step around it.
void SkinAs(TObjectKind kind, TAttachStep step, TComponent& component, TControlAttachment& attachment, TSkinData& skin)
{
    if (step == asTransparent)
        WriteProp(&component, L"Transparent", L"True");
    else if (step == asFlat)
        WriteProp(&component, L"Flat", L"True");
    const TObjectRow& row = kObjects[kind];
    AttachNew(row.Make(component, skin), row.How, component, attachment, skin);
    if (step == asChildren)
        attachment.SkinFormControls(component);
}

template <class T> bool Is(TComponent& c) { return IsA<T>(c); }

// The class table: the first row that matches (by class, or by one of the upper-cased
// class names) and whose kind the skin has applies. A row either gives its object kind
// with a step, or acts on its own.
struct TClassRow {
    bool (*Test)(TComponent&);
    const wchar_t* Names[3];
    int Needs;
    TObjectKind Kind;
    TAttachStep Step;
    void (*Act)(TControlAttachment&, TComponent&, TSkinData&);
};

bool Matches(const TClassRow& row, TComponent& component, const std::wstring& name)
{
    if (row.Test)
        return row.Test(component);
    for (const wchar_t* n : row.Names)
        if (n && name == n)
            return true;
    return false;
}

const TClassRow kClassRows[] = {
    // A tool button gets no object: its menu item and the items below it are drawn by the
    // skin's menu drawing.
    {Is<TToolButton>, {}, xcMainMenu, obOwnAction, asNone,
     [](TControlAttachment& f, TComponent& c, TSkinData&) {
         TMenuItem* item = static_cast<TToolButton&>(c).MenuItem();
         if (item && f.OnMenuItemTree)
             f.OnMenuItemTree(*item);
     }},
    {nullptr, {L"TMVCPANEL"}, kNoKind, obOwnAction, asNone,
     [](TControlAttachment& f, TComponent& c, TSkinData&) { f.SkinFormControls(c); }},
    {nullptr, {L"TTRACKBAR"}, xcButton, obTrackBar, asNone, nullptr},
    {nullptr, {L"TUPDOWN", L"TSPINBUTTON"}, xcButton, obUpDown, asNone, nullptr},
    {nullptr, {L"TDBNAVIGATOR"}, xcPanel, obPanel, asFlat, nullptr},
    {nullptr, {L"TRZDBCHECKBOX"}, xcCheckBox, obOwnAction, asNone,
     [](TControlAttachment& f, TComponent& c, TSkinData& s) {
         auto* glyphs = new TSkinObjImage(&c);
         glyphs->GlyphKind = 1;
         AttachNew(glyphs, akControlReplace, c, f, s);
     }},
    {Is<TToolBar>, {}, xcToolbar, obOwnAction, asNone,
     [](TControlAttachment& f, TComponent& c, TSkinData& s) {
         auto* box = new TSkinBox(&c);
         box->TakeToolBar(static_cast<TToolBar&>(c), f);
         AttachNew(box, akControlReplace, c, f, s);
         // The tool bar's menu: every item and those below it drawn by the skin.
         if (TMainMenu* menu = static_cast<TToolBar&>(c).Menu(); menu && f.OnMenuItemTree)
             for (int i = 0; i < menu->Items()->Count(); ++i)
                 f.OnMenuItemTree(*menu->Items()->Items(i));
     }},
    {Is<TCustomStatusBar>, {}, xcStatusBar, obStatusBar, asNone, nullptr},
    {Is<TCustomComboBox>, {}, xcCombo, obComBox, asNone, nullptr},
    // Controls of other libraries, known by class name.
    {nullptr, {L"TDATETIMEPICKER"}, xcEdit, obOwnAction, asNone,
     [](TControlAttachment& f, TComponent& c, TSkinData& s) {
         // A picker that shows a time or steps with up-down buttons is an edit; one that
         // drops a calendar down looks like a combo box. Either is attached as a control.
         if (ReadEnumProp(&c, L"Kind") == L"dtkTime" || ReadEnumProp(&c, L"DateMode") == L"dmUpDown")
             AttachNew(new TSkinEdit(&c), akControl, c, f, s);
         else
             SkinAs(obComBox, asNone, c, f, s);
     }},
    {nullptr, {L"TRICHEDIT", L"TWWDBRICHEDIT", L"TDXDBMEMO"}, xcScrollbar, obScrollbar, asNone, nullptr},
    {Is<TCustomPanel>, {}, xcPanel, obPanel, asChildren, nullptr},
    {nullptr, {L"TDXTREELIST", L"TDXDBTREELIST", L"TDXDBGRID"}, xcScrollbar, obScrollbar, asNone, nullptr},
    // Tab and page controls, progress bars and group boxes of this framework.
    {Is<TCustomTabControl>, {}, xcTab, obTab, asNone, nullptr},
    {Is<TProgressBar>, {}, xcProgress, obProgress, asNone, nullptr},
    {Is<TCustomGroupBox>, {}, xcGroupBox, obGroupBox, asNone, nullptr},
    // A list box drops WS_VSCROLL while its items fit; it is covered all the same, so
    // that its bar is skinned when it appears.
    {[](TComponent& c) { return IsA<TScrollBar>(c) || IsA<TCustomListBox>(c) || TControlAttachment::NeedsScrollSkin(c); },
     {}, xcScrollbar, obScrollbar, asNone, nullptr},
    {Is<TSpeedButton>, {}, xcSpeedButton, obSpeedButton, asNone, nullptr},
    {Is<TCheckBox>, {}, xcCheckBox, obCheckBox, asNone, nullptr},
    {Is<TRadioButton>, {}, xcRadioButton, obRadioButton, asNone, nullptr},
    {Is<TBitBtn>, {}, xcBitBtn, obBitButton, asNone, nullptr},
    {Is<TButton>, {}, xcButton, obButton, asNone, nullptr},
    {Is<TCustomEdit>, {}, xcEdit, obEdit, asNone, nullptr},
    // An edit of another library with a number of buttons: one makes it a combo box,
    // none a plain edit; more are left alone.
    {nullptr, {L"TDCEDIT", L"TDCDBEDIT"}, kNoKind, obOwnAction, asNone,
     [](TControlAttachment& f, TComponent& c, TSkinData& s) {
         const std::int64_t buttons = ReadIntProp(&c, L"NumButtons");
         if (buttons == 1 && s.SkinControls().Contains(xcCombo))
             SkinAs(obComBox, asNone, c, f, s);
         else if (buttons == 0 && s.SkinControls().Contains(xcEdit))
             SkinAs(obEdit, asNone, c, f, s);
     }},
    // An embedded form.
    {Is<TCustomForm>, {}, kNoKind, obPanel, asChildren, nullptr},
};

}  // namespace

void TControlAttachment::SkinComponent(TComponent& component, TComponent& container)
{
    if (!FSkin)
        return;
    const std::wstring name = UpperCase(component.ClassName());
    if (component.Tag() % 100 == FSkin->DisableTag() || AlreadySkinned(component))
        return;
    if (auto* windowed = As<TWinControl>(&component); windowed && !windowed->HandleAllocated()) {
        try {
            windowed->HandleNeeded();
        } catch (...) {
            return;
        }
    }
    if (FSkin->OnSkinControl) {
        TComponent* made = nullptr;
        FSkin->OnSkinControl(FSender, FSkin, As<TControl>(&container), As<TControl>(&component), name, made);
        if (auto* object = As<TSkinControl>(made)) {
            if (std::find(FControls.begin(), FControls.end(), object) != FControls.end())
                return;
            Register(object);
            object->AttachControl(*this, *FSkin, object->ReplaceColor());
            if (IsA<TCustomPanel>(component))
                SkinFormControls(component);
            return;
        }
    }
    if (SkinByThirdParty(name, component))
        return;
    static const wchar_t* const kNeverSkinned[] = {L"TDBCOMBOBOXEH", L"TQRPREVIEW", L"TFRDESIGNERPAGE", L"TFRPBOX"};
    for (const wchar_t* never : kNeverSkinned)
        if (name == never)
            return;
    for (const TClassRow& row : kClassRows) {
        if (!Matches(row, component, name) || !Has(row.Needs))
            continue;
        if (row.Act)
            row.Act(*this, component, *FSkin);
        else
            SkinAs(row.Kind, row.Step, component, *this, *FSkin);
        return;
    }
}

bool TControlAttachment::SkinByThirdParty(const std::wstring& className, TComponent& component)
{
    const std::wstring key = LowerCase(className) + L"=";
    const TStrings* list = FSkin->Skin3rd();
    std::wstring kind;
    bool found = false;
    for (int i = 0; list && i < list->Count() && !found; ++i) {
        const std::wstring line = LowerCase(list->Strings(i));
        if (line.compare(0, key.size(), key) == 0) {
            kind = line.substr(line.find(L'=') + 1, 50);
            found = true;
        }
    }
    if (!found)
        return false;
    if (kind == L"nil")
        return true;
    auto* control = As<TWinControl>(&component);
    const auto children = [&](auto&& each) {
        if (!control)
            return;
        for (int i = 0; i < control->ControlCount(); ++i)
            each(*control->Controls(i));
    };
    for (size_t i = 0; i < std::size(kObjects); ++i) {
        const TObjectRow& row = kObjects[i];
        if (!row.Name || kind != row.Name)
            continue;
        if (Has(row.Needs))
            SkinAs(static_cast<TObjectKind>(i), row.Step, component, *this, *FSkin);
        return true;
    }
    // Kinds that act on the children.
    if (kind == L"container") {
        children([&](TControl& child) { SkinByThirdParty(child.ClassName(), child); });
    } else if (kind == L"embedscrollbar" && Has(xcScrollbar)) {
        children([&](TControl& child) {
            if (NeedsScrollSkin(child))
                SkinAs(obScrollbar, asNone, child, *this, *FSkin);
        });
    } else if (kind == L"radiogroup" && Has(xcRadioButton)) {
        children([&](TControl& child) {
            if (As<TWinControl>(&child))
                SkinAs(obRadioButton, asNone, child, *this, *FSkin);
        });
    } else if (kind == L"checkgroup" && Has(xcPanel) && Has(xcRadioButton)) {
        children([&](TControl& child) {
            if (As<TWinControl>(&child))
                SkinAs(obCheckBox, asNone, child, *this, *FSkin);
        });
    }
    // The group itself of a radio or check group.
    if ((kind == L"radiogroup" || (kind == L"checkgroup" && Has(xcPanel))) && Has(xcGroupBox))
        SkinAs(obGroupBox, asNone, component, *this, *FSkin);
    return true;
}
