// The gallery started in a prefix whose display runs at another scale (LogPixels 120, 144
// or 192): the window's device context must report that resolution, or no test run in
// such a prefix says anything about scaling. Run by the SkinTests.DisplayScale* tests
// with KIVORA_EXPECTED_LOGPIXELS set; skipped in the ordinary prefix.
#include "engine/MessagePump.h"
#include "skin/engine/SkinManager.h"
#include "tools/skin-gallery/GalleryForm.h"
#include "framework/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(DisplayScale, TheGallerySeesThePrefixResolution)
{
    const char* expected = std::getenv("KIVORA_EXPECTED_LOGPIXELS");
    if (!expected)
        GTEST_SKIP() << "runs only in a prefix made for a display scale";
    Application->Initialize();
    RegisterSkinManager();
    TGalleryForm::Skinned = true;
    TGalleryForm* form = TCustomForm::Create<TGalleryForm>(nullptr);
    form->Show();
    Pump();
    HDC dc = GetDC(form->Handle());
    const int x = GetDeviceCaps(dc, LOGPIXELSX), y = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(form->Handle(), dc);
    form->Free();
    Pump();
    DestroySkinManager();
    EXPECT_EQ(x, std::atoi(expected));
    EXPECT_EQ(y, std::atoi(expected));
}
