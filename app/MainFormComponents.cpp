// The main window's components as the designer lays them out: the tool bar and its
// pictures, the video window, the playback bar, the status bar, the media components,
// the timer, the skin and the open dialog, with their properties and events.
#include "app/StartAhead.h"
#include "app/MainForm.h"

#include "app/RendererChoice.h"
#include "app/ToolbarArt.h"

#include "framework/StartTrace.h"

// Builds each of the main window's components in code, gives each its name, owner, parent, place
// and properties, and wires its events to the form's handlers; the fields set here are what the
// form's other methods use.
void TMainForm::CreateComponents()
{
    SetName(L"MainForm");
    SetCaption(L"Kivora");
    SetBorderStyle(bsSingle);
    SetBorderIcons({biSystemMenu, biMinimize});
    SetClientWidth(636);
    SetClientHeight(548);
    SetColor(clBlack);
    SetPosition(poScreenCenter);
    SetShowHint(true);
    Font()->SetName(L"MS Sans Serif");
    Font()->SetSize(8);

    auto* actions = new TActionList(this);
    // Makes one action in the shared list with its caption and execute handler, and returns it so
    // it can be kept in a field and linked to menu items and tool buttons.
    auto action = [&](const wchar_t* name, const wchar_t* caption, void (TMainForm::*handler)(TObject*)) {
        auto* a = new TAction(this);
        a->SetName(name);
        a->SetActionList(actions);
        a->SetCaption(caption);
        a->OnExecute = TNotifyEvent(this, handler);
        return a;
    };
    Action_FullScreen = action(L"Action_FullScreen", L"FullScreen", &TMainForm::Action_FullScreenExecute);
    Action_OpenFile = action(L"Action_OpenFile", L"Action_PlayFile", &TMainForm::Action_OpenFileExecute);
    Action_OnTop = action(L"Action_OnTop", L"Action_OnTop", &TMainForm::Action_OnTopExecute);
    Action_Stop = action(L"Action_Stop", L"Action_Stop", &TMainForm::Action_StopExecute);
    Action_Play = action(L"Action_Play", L"Action_Play", &TMainForm::Action_PlayExecute);

    PopupMenu = new TPopupMenu(this);
    PopupMenu->SetName(L"PopupMenu");
    // Appends one item to the popup menu; a null action or handler is simply not set, so separator
    // rows get neither.
    auto item = [&](const wchar_t* name, const wchar_t* caption, TAction* linked, void (TMainForm::*handler)(TObject*)) {
        auto* i = new TMenuItem(this);
        i->SetName(name);
        if (linked)
            i->SetAction(linked);
        i->SetCaption(caption);
        if (handler)
            i->OnClick = TNotifyEvent(this, handler);
        PopupMenu->Items()->Add(i);
        return i;
    };
    item(L"Pop_PlayFile", L"播放文件", Action_OpenFile, nullptr);
    item(L"N1", L"-", nullptr, nullptr);
    // The preview, snapshot, capture and setup items share their click handlers with the tool
    // buttons below, so the menu and the tool bar run the same code.
    Pop_Preview = item(L"Pop_Preview", L"活动视频", nullptr, &TMainForm::TB_PreviewClick);
    item(L"Pop_Snap", L"拍照", nullptr, &TMainForm::TB_SnapClick);
    Pop_Capture = item(L"Pop_Capture", L"录制电影", nullptr, &TMainForm::TB_CapWmvClick);
    item(L"N2", L"-", nullptr, nullptr);
    item(L"Pop_Setup", L"设置", nullptr, &TMainForm::TB_SetupVideoCtrolClick);
    item(L"N3", L"-", nullptr, nullptr);
    Pop_FullScreen = item(L"Pop_FullScreen", L"全屏", Action_FullScreen, nullptr);
    Pop_OnTop = item(L"Pop_OnTop", L"前端显示", Action_OnTop, nullptr);

    auto* images = new TImageList(this);
    FDisabledImages = new TImageList(this);
    // Both lists take the 47 by 37 size because the tool bar uses them for the same buttons; this
    // method adds no pictures to FDisabledImages.
    for (TImageList* list : {images, FDisabledImages}) {
        list->SetWidth(47);
        list->SetHeight(37);
    }
    // Pictures 0 to 4 fill rows 0 to 4, with fuchsia as the transparent colour; the buttons below
    // use these row numbers as their image indexes.
    for (int i = 0; i < 5; ++i)
        images->AddMasked(*ToolbarPicture(i), clFuchsia, [i] { return ToolbarPicture(i, 2); });
    StartMark("tool bar pictures made");
    ToolBar = new TToolBar(this);
    ToolBar->SetName(L"ToolBar");
    ToolBar->SetParent(this);
    ToolBar->SetBounds(0, 0, 636, 48);
    ToolBar->SetButtonWidth(54);
    ToolBar->SetButtonHeight(43);
    ToolBar->SetImages(images);
    ToolBar->SetDisabledImages(FDisabledImages);
    auto button = [&](const wchar_t* name, int picture, const wchar_t* hint, void (TMainForm::*handler)(TObject*)) {
        // Every button but the first gets an 8-pixel separator before it. For example, TB_Snap
        // with picture 1 is preceded by a separator, while TB_Preview with picture 0 is not, so
        // the five buttons get four separators.
        if (picture > 0) {
            auto* separator = new TToolButton(this);
            separator->SetStyle(tbsSeparator);
            separator->SetWidth(8);
            separator->SetParent(ToolBar);
        }
        auto* b = new TToolButton(this);
        b->SetName(name);
        b->SetImageIndex(picture);
        b->SetHint(hint);
        if (handler)
            b->OnClick = TNotifyEvent(this, handler);
        b->SetParent(ToolBar);
        return b;
    };
    TB_Preview = button(L"TB_Preview", 0, L"Preview", &TMainForm::TB_PreviewClick);
    TB_Snap = button(L"TB_Snap", 1, L"Snap", &TMainForm::TB_SnapClick);
    TB_CapWmv = button(L"TB_CapWmv", 2, L"Video Capture ", &TMainForm::TB_CapWmvClick);
    TB_SetupVideoCtrol = button(L"TB_SetupVideoCtrol", 3, L"Setup", &TMainForm::TB_SetupVideoCtrolClick);
    About = button(L"About", 4, L"About", &TMainForm::AboutClick);

    VideoWindow = new TVideoWindow(this);
    VideoWindow->SetName(L"VideoWindow");
    VideoWindow->SetParent(this);
    // The video area starts at y 48, just under the 48-pixel tool bar, and is 640 by 480.
    VideoWindow->SetBounds(0, 48, 640, 480);
    VideoWindow->SetColor(clBlack);
    // Renderer mode vmNormal is used when RunningOnWine reports true, and vmVMR otherwise.
    VideoWindow->SetMode(RunningOnWine() ? vmNormal : vmVMR);
    VideoWindow->VMROptions()->SetMode(vmrWindowed);
    VideoWindow->SetPopupMenu(PopupMenu);
    // A double-click on the video runs the same handler as the full-screen action and its menu
    // item.
    VideoWindow->OnDblClick = TNotifyEvent(this, &TMainForm::Action_FullScreenExecute);
    VideoWindow->OnKeyDown = TKeyEvent(this, &TMainForm::VideoWindowKeyDown);

    FPlaybackImages = new TImageList(this);
    FPlaybackImages->SetWidth(16);
    FPlaybackImages->SetHeight(16);
    Panel_PlayBack = new TPanel(this);
    Panel_PlayBack->SetName(L"Panel_PlayBack");
    Panel_PlayBack->SetParent(this);
    // The playback bar starts at y 499, over the lower part of the video area, and starts hidden.
    Panel_PlayBack->SetBounds(0, 499, 641, kPlaybackBarHeight);
    Panel_PlayBack->SetVisible(false);
    auto* playBar = new TToolBar(this);
    playBar->SetName(L"ToolBar_PlayBack");
    playBar->SetParent(Panel_PlayBack);
    playBar->SetBounds(0, 0, 639, kPlaybackBarHeight);
    playBar->SetImages(FPlaybackImages);
    TB_Play = new TToolButton(this);
    TB_Play->SetName(L"TB_Play");
    // Play and Stop take their behaviour from their actions; image indexes 3 and 4 refer to
    // FPlaybackImages, which gets no pictures in this method.
    TB_Play->SetAction(Action_Play);
    TB_Play->SetImageIndex(3);
    TB_Play->SetParent(playBar);
    auto* separator = new TToolButton(this);
    separator->SetStyle(tbsSeparator);
    separator->SetParent(playBar);
    TB_Stop = new TToolButton(this);
    TB_Stop->SetName(L"TB_Stop");
    TB_Stop->SetAction(Action_Stop);
    TB_Stop->SetImageIndex(4);
    TB_Stop->SetParent(playBar);

    StatusBar = new TStatusBar(this);
    StatusBar->SetName(L"StatusBar");
    StatusBar->SetParent(this);
    StatusBar->SetHeight(19);
    // Two status panels, 100 and 300 pixels wide.
    StatusBar->Panels().Add()->SetWidth(100);
    StatusBar->Panels().Add()->SetWidth(300);

    SampleGrabber = new TSampleGrabber(this);
    SampleGrabber->SetName(L"SampleGrabber");
    StartMark("sample grabber checked");
    // The capture devices are listed, and the save folder's fallback found, on worker
    // threads while the rest of the window is made (after the sample grabber, whose
    // DirectShow libraries the listing loads too).
    StartWorkAhead();
    ASFWriter = new TASFWriter(this);
    ASFWriter->SetName(L"ASFWriter");
    // The writer is set to a video-only profile, with test.wmv as its file name until another is
    // set.
    ASFWriter->SetProfile(wmp_V80_56VideoOnly);
    ASFWriter->SetFileName(L"test.wmv");
    Timer = new TTimer(this);
    Timer->SetName(L"Timer");
    // The timer starts disabled, with a 10 ms interval, so TimerTimer runs only once the timer is
    // enabled.
    Timer->SetEnabled(false);
    Timer->SetInterval(10);
    Timer->OnTimer = TNotifyEvent(this, &TMainForm::TimerTimer);
    // The program's skin, carried in its resources; every window is drawn from it.
    SkinData1 = new TSkinData(this);
    SkinData1->SetName(L"SkinData1");
    SkinData1->SetActive(true);
    SkinData1->LoadSkinFromResource(L"SKINSTREAM");
    StartMark("skin loaded");
    OpenDialog = new TOpenDialog(this);
    OpenDialog->SetName(L"OpenDialog");
    // Three filter rows, each a caption followed by its patterns; the AVI row also matches .rmvb
    // files.
    OpenDialog->SetFilter(L"WMV File (*.wmv)|*.wmv|AVI File (*.avi *.rmvb)|*.avi;*.rmvb|MPEG File (*.mpg *.mpeg)|*.mpg;*.mpeg");

    OnCreate = TNotifyEvent(this, &TMainForm::FormCreate);
    OnShow = TNotifyEvent(this, &TMainForm::FormShow);
    OnClose = TCloseEvent(this, &TMainForm::FormClose);
    StartMark("main window components made");
}
