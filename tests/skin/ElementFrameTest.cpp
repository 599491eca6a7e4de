// Frame drawing on numbered pictures: which columns a frame takes, fixed edges, tiling and
// the magenta rule. The combo box faces of a skin are composed with these.
#include "skin/ElementFrame.h"
#include "SkinPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

std::vector<int> BlueRow(TBitmap& bitmap, int y = 0)
{
    std::vector<int> row;
    for (int x = 0; x < bitmap.Width(); ++x)
        row.push_back(PixelAt(bitmap, x, y).B);
    return row;
}

}  // namespace

TEST(ElementFrame, FrameColumnsEdgesAndTiles)
{
    // Frame 3 of 4 in a 160-wide strip is columns 80..119.
    auto strip = NumberedBitmap(160, 2);
    auto third = RenderElementFrame(40, 2, *strip, {}, false, {4, 3, false});
    EXPECT_EQ(BlueRow(*third).front(), 80);
    EXPECT_EQ(BlueRow(*third).back(), 119);

    auto picture = NumberedBitmap(5, 1);
    const TSkinMargins edges{1, 0, 1, 0};
    // Stretched centre between fixed edges, tiled centre with a cut last tile, and margins
    // wider than the target dropped (the whole frame stretched).
    EXPECT_EQ(BlueRow(*RenderElementFrame(5, 1, *picture, edges, false, {})), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(BlueRow(*RenderElementFrame(10, 1, *picture, edges, true, {})),
              (std::vector<int>{0, 1, 2, 3, 1, 2, 3, 1, 2, 4}));
    auto narrow = NumberedBitmap(2, 1);
    EXPECT_EQ(BlueRow(*RenderElementFrame(4, 1, *narrow, {3, 0, 3, 0}, false, {})), (std::vector<int>{0, 0, 1, 1}));
    // Stacked frames: frame 2 of 2 is the lower half.
    auto stacked = NumberedBitmap(2, 4);
    auto lower = RenderElementFrame(2, 2, *stacked, {}, false, {2, 2, true});
    EXPECT_EQ(PixelAt(*lower, 0, 0).G, 2);
    EXPECT_EQ(PixelAt(*lower, 0, 1).G, 3);
}

TEST(ElementFrame, MagentaLeavesTheDestination)
{
    TBitmap target(3, 1);
    for (int x = 0; x < 3; ++x)
        SetPixelAt(target, x, 0, {9, 9, 9});
    TBitmap source(3, 1);
    SetPixelAt(source, 0, 0, {255, 0, 255});  // magenta: left out
    SetPixelAt(source, 1, 0, {1, 2, 3});
    SetPixelAt(source, 2, 0, {255, 1, 255});  // close to magenta, but drawn
    DrawTransparent(target.Canvas()->Handle(), {0, 0, 3, 1}, source, kSkinTransparentColor);
    EXPECT_EQ(PixelAt(target, 0, 0), (TPixel{9, 9, 9}));
    EXPECT_EQ(PixelAt(target, 1, 0), (TPixel{1, 2, 3}));
    EXPECT_EQ(PixelAt(target, 2, 0), (TPixel{255, 1, 255}));

    // A frame larger than the rectangle is centred, overhanging it on both sides.
    TBitmap small(2, 1);
    auto big = NumberedBitmap(4, 1);
    DrawCenteredFrame(small.Canvas()->Handle(), {0, 0, 2, 1}, *big, false, 1, 1);
    EXPECT_EQ(BlueRow(small), (std::vector<int>{1, 2}));
}

TEST(ElementFrame, StripSlicesAndEdgesOntoASurface)
{
    // Frame 3 of 4 of a 160-wide strip, stretched into a rectangle of its own width.
    auto strip = NumberedBitmap(160, 2);
    TBitmap target(60, 2);
    DrawStripFrame(target.Canvas()->Handle(), {10, 0, 50, 2}, *strip, false, 4, 3);
    EXPECT_EQ(PixelAt(target, 10, 0).B, 80);
    EXPECT_EQ(PixelAt(target, 49, 0).B, 119);
    EXPECT_EQ(PixelAt(target, 50, 0), (TPixel{255, 255, 255}));  // outside it, untouched

    // Caps of 2 and 1 around a middle of 2 columns repeated across 9 pixels: the last
    // middle piece runs under the right cap, which covers it.
    auto picture = NumberedBitmap(5, 1);
    TBitmap slices(9, 3);
    DrawHorizontalSlices(slices.Canvas()->Handle(), {0, 0, 9, 3}, *picture, false, {1, 1, false}, {2, 0, 1, 0});
    EXPECT_EQ(BlueRow(slices, 2), (std::vector<int>{0, 1, 2, 3, 2, 3, 2, 3, 4}));
    // Caps that leave no middle: only the two caps.
    TBitmap caps(6, 1);
    DrawHorizontalSlices(caps.Canvas()->Handle(), {0, 0, 6, 1}, *picture, false, {1, 1, false}, {3, 0, 2, 0});
    EXPECT_EQ(BlueRow(caps), (std::vector<int>{0, 1, 2, 255, 3, 4}));

    // Edges drawn straight onto the surface leave the centre as it was.
    auto square = NumberedBitmap(6, 6);
    TBitmap edged(12, 12);
    DrawElementEdges(edged.Canvas()->Handle(), {2, 2, 10, 10}, *square, {1, 1, false}, {2, 2, 2, 2});
    EXPECT_EQ(PixelAt(edged, 2, 2), (TPixel{0, 0, 7}));          // top-left corner
    EXPECT_EQ(PixelAt(edged, 9, 9), (TPixel{5, 5, 7}));          // bottom-right corner
    EXPECT_EQ(PixelAt(edged, 6, 6), (TPixel{255, 255, 255}));    // the centre stays
    EXPECT_EQ(PixelAt(edged, 1, 1), (TPixel{255, 255, 255}));    // outside stays
}

// Drawing at a display scale. The twin below is a picture twice the size whose red channel
// says it is the twin (seed 2) and whose blue/green count its own pixels.
TEST(ElementFrameAtScale, TwinFromSeventyFivePercentUpAndOnlyWhenThere)
{
    auto picture = NumberedBitmap(4, 2, 1);
    auto twin = NumberedBitmap(8, 4, 2);
    const TBitmap none;
    const struct {
        int Dpi;
        bool HasTwin;
        bool DrawsTwin;
    } cases[] = {{96, true, false}, {120, true, false}, {144, true, false}, {167, true, false},
                 {168, true, true}, {192, true, true},  {288, true, true},  {192, false, false}};
    for (const auto& c : cases) {
        const TScaledPicture p(*picture, c.HasTwin ? *twin : none, TDisplayScale{c.Dpi});
        EXPECT_EQ(p.IsTwin(), c.DrawsTwin) << c.Dpi;
        EXPECT_EQ(&p.Bitmap(), c.DrawsTwin ? twin.get() : picture.get()) << c.Dpi;
        // The picture's 4 pixels (8 of the twin) cover the scaled width on the surface.
        EXPECT_EQ(p.SurfacePixels(p.Bitmap().Width()), TDisplayScale{c.Dpi}.Scale(4)) << c.Dpi;
    }
}

TEST(ElementFrameAtScale, CornersKeepTheirPixelsEdgesStretch)
{
    // 100% picture 6 x 1 with 2-unit caps, drawn 30 wide at 150% from the 100% picture:
    // each cap is 3 surface pixels taken from its own 2 columns only, the centre the rest.
    auto picture = NumberedBitmap(6, 1, 1);
    const TBitmap none;
    const TSkinMargins caps{2, 0, 2, 0};
    auto at150 = RenderElementFrame(30, 1, TScaledPicture(*picture, none, TDisplayScale{144}), caps, false, {});
    const std::vector<int> row = BlueRow(*at150);
    const auto from = [&](int begin, int end, int low, int high) {
        std::set<int> seen(row.begin() + begin, row.begin() + end);
        return seen == std::set<int>{low, high};
    };
    EXPECT_TRUE(from(0, 3, 0, 1));
    EXPECT_TRUE(from(3, 27, 2, 3));
    EXPECT_TRUE(from(27, 30, 4, 5));

    // At 200% with a twin the twin is copied pixel for pixel at the corners: caps of 2
    // units are the twin's first and last 4 columns, unscaled.
    auto twin = NumberedBitmap(12, 2, 2);
    auto at200 = RenderElementFrame(40, 2, TScaledPicture(*picture, *twin, TDisplayScale{192}), caps, false, {});
    EXPECT_EQ(PixelAt(*at200, 0, 0), (TPixel{0, 0, 2}));
    EXPECT_EQ(PixelAt(*at200, 3, 1), (TPixel{3, 1, 2}));
    EXPECT_EQ(PixelAt(*at200, 36, 0), (TPixel{8, 0, 2}));
    EXPECT_EQ(PixelAt(*at200, 39, 1), (TPixel{11, 1, 2}));

    // Scaled margins that no longer fit are dropped as at 100%: 2 + 2 units are 6 pixels
    // at 150%, more than 5.
    const std::vector<int> small =
        BlueRow(*RenderElementFrame(5, 1, TScaledPicture(*picture, none, TDisplayScale{144}), caps, false, {}));
    EXPECT_EQ(small.front(), 0);
    EXPECT_GE(small.back(), 4);
    EXPECT_TRUE(std::is_sorted(small.begin(), small.end()) &&
                std::adjacent_find(small.begin(), small.end()) == small.end());
}

TEST(ElementFrameAtScale, TilesSlicesAndCentringTakeScaledSizes)
{
    const TBitmap none;
    // A tiled centre of 3 columns repeats in pieces of 6 at 200% from the 100% picture.
    auto picture = NumberedBitmap(5, 1, 1);
    auto tiled = RenderElementFrame(20, 2, TScaledPicture(*picture, none, TDisplayScale{192}), {1, 0, 1, 0}, true, {});
    EXPECT_EQ(BlueRow(*tiled), (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 4, 4}));

    // Title-like slices at 200% from the twin: caps of 1 unit are 2 twin columns each, and
    // the middle piece keeps its twin width (6 columns) as it repeats.
    auto twin = NumberedBitmap(10, 2, 2);
    TBitmap slices(16, 2);
    DrawHorizontalSlices(slices.Canvas()->Handle(), {0, 0, 16, 2}, TScaledPicture(*picture, *twin, TDisplayScale{192}),
                         false, {1, 1, false}, {1, 0, 1, 0});
    EXPECT_EQ(BlueRow(slices), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7, 8, 9}));

    // A centred frame takes its scaled size: 4 x 2 at 150% is 6 x 3.
    auto glyph = NumberedBitmap(4, 2, 1);
    TBitmap surface(10, 5);
    DrawCenteredFrame(surface.Canvas()->Handle(), {0, 0, 10, 5}, TScaledPicture(*glyph, none, TDisplayScale{144}),
                      false, 1, 1);
    EXPECT_EQ(PixelAt(surface, 1, 0), (TPixel{255, 255, 255}));
    EXPECT_EQ(PixelAt(surface, 2, 1), (TPixel{0, 0, 1}));
    EXPECT_EQ(PixelAt(surface, 7, 3), (TPixel{3, 1, 1}));
    EXPECT_EQ(PixelAt(surface, 8, 3), (TPixel{255, 255, 255}));
}
