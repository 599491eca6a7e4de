// The gallery's windows at the display's scale: every control's text fits the control,
// measured with the control's own font (app/TextFit.h). Runs in the ordinary prefix and,
// as SkinTests.GalleryTextFit125/150/200, in prefixes whose display runs at that scale
// (KIVORA_EXPECTED_LOGPIXELS names it; the windows must be laid out at it).
#include "engine/MessagePump.h"
#include "engine/ShownGallery.h"
#include "tools/skin-gallery/GalleryMdi.h"
#include "tools/skin-gallery/GalleryRightToLeft.h"
#include "app/TextFit.h"
#include "framework/Application.h"
#include "framework/Menus.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(GalleryTextFit, EveryControlsTextFitsInEveryGalleryWindow)
{
    const char* expected = std::getenv("KIVORA_EXPECTED_LOGPIXELS");
    TShownGallery gallery;
    gallery.Show();
    TGalleryForm* form = gallery.Form;
    if (expected)
        EXPECT_EQ(form->PixelsPerInch(), std::atoi(expected));
    EXPECT_EQ(TextOverflows(*form), L"");
    TForm* mdi = ShowGalleryMdiWindow(*form, false);
    Pump();
    EXPECT_EQ(TextOverflows(*mdi), L"");
    for (int i = 0; i < mdi->MDIChildCount(); ++i)
        EXPECT_EQ(TextOverflows(*mdi->MDIChildren(i)), L"") << "MDI child " << i;
    TForm* rightToLeft = ShowGalleryRightToLeftWindow(*form, form->MainMenu.Menu->Images());
    Pump();
    EXPECT_EQ(TextOverflows(*rightToLeft), L"");
    gallery.Free();
}
