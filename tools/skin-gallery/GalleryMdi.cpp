/*
 * Opens a multiple-document frame owned by a given form, with three children made at once and more
 * added from its File menu. Each child holds a label, an edit and a close button, and brings a
 * Document menu of its own that the frame's menu bar takes in while that child is active. Frame
 * and children free themselves when closed. A shared counter numbers the children, so every new
 * one gets the next number and a spot further down and right.
 */
#include "tools/skin-gallery/GalleryMdi.h"

#include "framework/controls/Button.h"
#include "framework/controls/Edit.h"
#include "framework/Form.h"
#include "framework/controls/Label.h"
#include "framework/Menus.h"

#include <cwctype>
#include <memory>
#include <utility>
#include <string>

namespace {

// Makes child window number `number` (from 1) under the frame and shows it; the frame owns it.
TForm* AddChild(TForm& frame, int number)
{
    auto* child = new TForm(&frame);
    child->Load();
    child->SetFormStyle(fsMDIChild);
    // Each number moves the child 24 pixels down and right: child 1 sits at (12, 12), child 3 at
    // (60, 60).
    child->SetBounds(12 + 24 * (number - 1), 12 + 24 * (number - 1), 300, 180);
    child->SetCaption(L"子窗口 Child " + std::to_wstring(number));
    auto* label = new TLabel(child);
    label->SetParent(child);
    label->SetBounds(12, 12, 260, 16);
    label->SetCaption(L"文档 " + std::to_wstring(number) + L": 一个 MDI 子窗口");
    auto* edit = new TEdit(child);
    edit->SetParent(child);
    edit->SetBounds(12, 36, 200, 21);
    edit->SetCaption(L"视频 " + std::to_wstring(number) + L".wmv");
    auto* button = new TButton(child);
    button->SetParent(child);
    button->SetBounds(12, 68, 80, 25);
    button->SetCaption(L"关闭(&C)");
    button->OnClick = [child](TObject*) { child->Close(); };
    // Closing a child, by its button, its menu or its frame, frees it.
    child->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    // The child's own menu: merged into the frame's bar between its File (group 0) and
    // Window (group 9) entries while the child is active.
    auto* menu = new TMainMenu(child);
    auto* document = new TMenuItem(child);
    document->SetCaption(L"文档(&D)");
    // Group 1 places this entry between the frame's File (group 0) and Window (group 9) entries.
    document->SetGroupIndex(1);
    menu->Items()->Add(document);
    const std::pair<const wchar_t*, TNotifyEvent> commands[] = {
        {L"清空(&E)", [edit](TObject*) { edit->SetCaption(L""); }},
        {L"大写(&U)",
         [edit](TObject*) {
             // Changes each character alone with towupper, so the result follows the current C
             // locale.
             std::wstring text = edit->Caption();
             for (wchar_t& c : text)
                 c = static_cast<wchar_t>(towupper(c));
             edit->SetCaption(text);
         }},
        {L"-", nullptr},
        {L"关闭文档(&C)", [child](TObject*) { child->Close(); }},
    };
    // The separator row has no click handler.
    for (const auto& [caption, click] : commands) {
        auto* item = new TMenuItem(child);
        item->SetCaption(caption);
        item->OnClick = click;
        document->Add(item);
    }
    child->SetMenu(menu);
    child->Show();
    return child;
}

}  // namespace

// With maximizeChild, the active child, the last one made, is maximized right after the three are
// created.
TForm* ShowGalleryMdiWindow(TForm& owner, bool maximizeChild)
{
    auto* frame = new TForm(&owner);
    frame->Load();
    frame->SetFormStyle(fsMDIForm);
    frame->SetCaption(L"MDI 窗口 - Kivora Skin Gallery");
    frame->SetBounds(60, 60, 640, 440);
    frame->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };

    auto* menu = new TMainMenu(frame);
    auto* file = new TMenuItem(frame);
    file->SetCaption(L"文件(&F)");
    menu->Items()->Add(file);
    auto* window = new TMenuItem(frame);
    window->SetCaption(L"窗口(&W)");
    window->SetGroupIndex(9);
    menu->Items()->Add(window);
    // Shared so that the New Child handler, which outlives this call, and the loop below count on
    // the same number: after the first three children the next new one is number 4.
    auto next = std::make_shared<int>(1);  // the number of the next child
    struct TCommand {
        TMenuItem* Parent;
        const wchar_t* Caption;
        const wchar_t* ShortCut;
        TNotifyEvent Click;
    };
    const TCommand commands[] = {
        {file, L"新建子窗口(&N)", L"Ctrl+N", [frame, next](TObject*) { AddChild(*frame, (*next)++); }},
        {file, L"-", nullptr, nullptr},
        {file, L"关闭(&X)", nullptr, [frame](TObject*) { frame->Close(); }},
        {window, L"层叠(&C)", nullptr, [frame](TObject*) { frame->Cascade(); }},
        {window, L"平铺(&T)", nullptr, [frame](TObject*) { frame->Tile(); }},
        {window, L"最大化(&M)", nullptr,
         [frame](TObject*) {
             // Does nothing when no child is active; the maximize request goes to the frame's
             // client window, which holds the children.
             if (TCustomForm* active = frame->ActiveMDIChild())
                 SendMessageW(frame->ClientHandle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(active->Handle()), 0);
         }},
    };
    for (const TCommand& command : commands) {
        auto* item = new TMenuItem(frame);
        item->SetCaption(command.Caption);
        if (command.ShortCut)
            item->SetShortCutText(command.ShortCut);
        item->OnClick = command.Click;
        command.Parent->Add(item);
    }
    frame->SetMenu(menu);
    // The Window entry is named as the frame's window menu.
    frame->SetWindowMenu(window);
    frame->Show();
    // The frame is shown before its first children are made.
    for (int i = 0; i < 3; ++i)
        AddChild(*frame, (*next)++);
    if (maximizeChild)
        if (TCustomForm* active = frame->ActiveMDIChild())
            SendMessageW(frame->ClientHandle(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(active->Handle()), 0);
    return frame;
}
