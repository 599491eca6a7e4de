// The gallery started in a prefix whose display runs at another scale (LogPixels 120, 144
// or 192): the window's device context must report that resolution, or no test run in
// such a prefix says anything about scaling. Run by the SkinTests.DisplayScale* tests
// with KIVORA_EXPECTED_LOGPIXELS set; skipped in the ordinary prefix.
#include "engine/ShownGallery.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(DisplayScale, TheGallerySeesThePrefixResolution)
{
    const char* expected = std::getenv("KIVORA_EXPECTED_LOGPIXELS");
    if (!expected)
        GTEST_SKIP() << "runs only in a prefix made for a display scale";
    TShownGallery gallery;
    gallery.Show();
    HDC dc = GetDC(gallery.Form->Handle());
    const int x = GetDeviceCaps(dc, LOGPIXELSX), y = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(gallery.Form->Handle(), dc);
    gallery.Free();
    EXPECT_EQ(x, std::atoi(expected));
    EXPECT_EQ(y, std::atoi(expected));
}
