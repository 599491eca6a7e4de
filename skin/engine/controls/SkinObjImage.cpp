/*
 * Hands controls with custom-glyph properties a nine-cell strip built from the skin's check-box
 * picture. AttachControl records the skin and control, registers with the attachment and builds
 * the strip; SkinChanged builds it again; Detach turns UseCustomGlyphs off. Nothing is built or
 * undone unless GlyphKind is 1.
 */
#include "skin/engine/controls/SkinObjImage.h"

#include "skin/SkinData.h"
#include "skin/engine/controls/ControlAttachment.h"
#include "framework/Properties.h"
#include "framework/WinControl.h"

#include <string>

const TClassInfo& TSkinObjImage::StaticClass()
{
    static const TClassInfo info(L"TSkinObjImage", &TSkinControl::StaticClass());
    return info;
}

void TSkinObjImage::AttachControl(TControlAttachment& attachment, TSkinData& skin, bool)
{
    // A second attach changes nothing; replaceColor is not used.
    if (FAttached)
        return;
    FSkinData = &skin;
    FAttachment = &attachment;
    FControl = As<TWinControl>(Owner());
    // Null when the control has no window yet.
    FHandle = FControl && FControl->HandleAllocated() ? FControl->Handle() : nullptr;
    attachment.Register(this);
    ApplyGlyphs();
    FAttached = true;
    FState = scAttached;
}

void TSkinObjImage::Detach()
{
    if (GlyphKind == 1 && FControl)
        WriteProp(FControl, L"UseCustomGlyphs", L"false");
}

void TSkinObjImage::SkinChanged()
{
    ApplyGlyphs();
}

void TSkinObjImage::ApplyGlyphs()
{
    if (GlyphKind == 1)
        BuildGlyphs();
}

void TSkinObjImage::BuildGlyphs()
{
    if (!FSkinData || !FControl)
        return;
    const TDataSkinButton& buttons = FSkinData->Elements().Buttons;
    const TBitmap& check = buttons.CheckImage;
    const int frames = buttons.CheckFrameCount;
    if (check.Empty() || frames <= 0)
        return;
    // A picture 100 pixels wide with 5 frames gives cells 20 wide and a strip 180 wide.
    const int fw = check.Width() / frames, h = check.Height();
    if (fw <= 0)
        return;
    TBitmap glyphs(9 * fw, h, pf24bit);
    HDC source = const_cast<TBitmap&>(check).Canvas()->Handle();
    for (int cell = 0; cell < 9; ++cell) {
        const int frame = kCellFrames[cell];
        // The pressed-and-greyed cells need a fifth frame; without it they stay as made.
        if (frame == 5 && frames != 5)
            continue;
        // With 3 frames, the cells wanting frames 4 and 5 are left as made.
        if (frame > frames)
            continue;
        // Frame n (from 1) lies at x fw*(n-1) in the picture; cell i goes to x fw*i.
        BitBlt(glyphs.Canvas()->Handle(), fw * cell, 0, fw, h, source, fw * (frame - 1), 0, SRCCOPY);
    }
    TBitmap* target = ReadObjectProp<TBitmap>(FControl, L"CustomGlyphs");
    // A control without a CustomGlyphs bitmap gets nothing written.
    if (!target)
        return;
    target->Assign(glyphs);
    WriteProp(FControl, L"TransparentColor", std::to_wstring(0xFF00FF));
    // Off and on again: the control takes up the new glyphs.
    WriteProp(FControl, L"UseCustomGlyphs", L"false");
    WriteProp(FControl, L"UseCustomGlyphs", L"true");
}
