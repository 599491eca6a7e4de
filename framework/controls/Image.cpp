/*
 * Draws a picture inside a windowless control. The control owns its TPicture and listens to the
 * picture's OnChange, so any new or edited picture resizes (under AutoSize) and repaints it. Paint
 * picks stretched, centred or top-left drawing.
 */
#include "framework/controls/Image.h"

const TClassInfo& TImage::StaticClass()
{
    static const TClassInfo info(L"TImage", &TGraphicControl::StaticClass(), {
        ObjProp(L"Picture", &TImage::Picture, &TImage::SetPicture),
        BoolProp(L"Stretch", &TImage::Stretch, &TImage::SetStretch),
        BoolProp(L"AutoSize", &TImage::AutoSize, &TImage::SetAutoSize),
        BoolProp(L"Center", &TImage::Center, &TImage::SetCenter),
    });
    return info;
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner), FPicture(std::make_unique<TPicture>())
{
    SetBounds(0, 0, 105, 105);
    // The handler captures this; it is safe because the picture is owned by the control and dies
    // with it.
    FPicture->OnChange = [this](TObject*) { PictureChanged(); };
}

void TImage::PictureChanged()
{
    // An empty picture leaves the bounds as they are, so AutoSize never shrinks the control to
    // zero.
    if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
        SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
    Invalidate();
}

void TImage::SetAutoSize(bool v)
{
    FAutoSize = v;
    // The resize happens at once instead of waiting for the next picture change.
    PictureChanged();
}

void TImage::Paint()
{
    TGraphic* graphic = FPicture->Graphic();
    if (!graphic || graphic->Empty())
        return;
    if (FStretch) {
        Canvas()->StretchDraw(ClientRect(), *graphic);
        return;
    }
    // The offset is negative when the picture is larger. Example: control 105, picture 145 gives x
    // = -20, which shows the middle of the picture.
    int x = FCenter ? (Width() - graphic->Width()) / 2 : 0;
    int y = FCenter ? (Height() - graphic->Height()) / 2 : 0;
    Canvas()->Draw(x, y, *graphic);
}
