#include "app/FlashWindow.h"

#include "framework/Jpeg.h"
#include "framework/Resource.h"
#include "framework/Stream.h"

namespace {
// The logo artwork (480 x 200), a JPEG carried in the program's resources, and the same
// drawn at twice the size.
const wchar_t kLogoResource[] = L"KIVORA_LOGO";
const wchar_t kDoubleLogoResource[] = L"KIVORA_LOGO_2X";
}

const TClassInfo& TFlashWindow::StaticClass()
{
    static const TClassInfo info(L"TFlashWindow", &TForm::StaticClass());
    return info;
}

void TFlashWindow::CreateComponents()
{
    SetName(L"FlashWindow");
    SetCaption(L"About");
    SetBorderStyle(bsDialog);
    SetClientWidth(480);
    SetClientHeight(200);
    SetPosition(poScreenCenter);
    Font()->SetName(L"MS Sans Serif");
    Font()->SetSize(8);

    Image = new TImage(this);
    Image->SetName(L"Image");
    Image->SetParent(this);
    Image->SetBounds(0, 0, 480, 200);
    Image->SetStretch(true);
    OnCreate = TNotifyEvent(this, &TFlashWindow::FormCreate);
}

// The window is laid out at its resolution by now: the logo drawn at twice the size at
// 175% and above, the 100% one otherwise, stretched to the image's size.
void TFlashWindow::FormCreate(TObject*)
{
    TMemoryStream logoData(ReadRcData(DisplayScale().PrefersDoubleArt() ? kDoubleLogoResource : kLogoResource));
    TJPEGImage logo;
    logo.LoadFromStream(logoData);
    Image->Picture()->SetGraphic(&logo);
}
