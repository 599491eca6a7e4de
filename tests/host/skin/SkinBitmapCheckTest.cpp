// Bitmap members are checked whole before the engine draws from them: what a damaged or
// odd BMP looks like, and that the parser then sees no picture at all.
#include "skin/core/BmpHeader.h"
#include "skin/core/SkinArchiveWriter.h"
#include "skin/core/SkinPictureInfo.h"
#include "skin/core/SkinReader.h"
#include "SkinTestData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using TBytes = std::vector<std::uint8_t>;

// Writes v least significant byte first at offset at, as BMP fields are stored.
void Put32(TBytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

void Put16(TBytes& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// An 8-bit picture with a palette of the given number of entries.
TBytes PalettedBitmap(int width, int height, std::uint32_t entries)
{
    // Rows are padded to a multiple of 4 bytes: a width of 7 gives 8.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) + 3) & ~3u;
    // 54 bytes cover the 14-byte file header and the 40-byte info header, and 4 bytes follow for
    // each palette entry. So 16 entries put the pixels at 118.
    const std::uint32_t offset = 54 + 4 * entries;
    TBytes b(offset + stride * static_cast<std::uint32_t>(height), 0);
    b[0] = 'B';
    b[1] = 'M';
    // The fields set are: file size at 2, pixel offset at 10, info header size at 14, width at 18,
    // height at 22, planes at 26, bits per pixel at 28, and colours used at 46. Everything else,
    // including compression at 30, stays 0.
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, offset);
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<std::uint32_t>(width));
    Put32(b, 22, static_cast<std::uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, 8);
    Put32(b, 46, entries);
    return b;
}

// Takes b by value, so the bitmap passed in stays unchanged for the other cases.
TBytes Changed(TBytes b, const std::function<void(TBytes&)>& change)
{
    change(b);
    return b;
}

}  // namespace

TEST(SkinBitmapCheck, WhatABitmapMemberMustBe)
{
    const TBytes good = SkinTestData::Bitmap(20, 10);  // 24 bits, rows of 60 bytes
    struct TCase {
        const char* Name;
        TBytes Member;
        TBmpProblem Problem;
    };
    // Each case changes one thing in a good picture. A negative height (top-down rows) is
    // accepted. Cutting one 60-byte row while fixing the file size, or claiming height 11 over the
    // 10 rows present, runs out of pixel data. A pixel offset of 40 lies inside the 54-byte
    // headers, and 300 colours is more than 8 bits can index; both are palette problems.
    const TCase cases[] = {
        {"a whole 24-bit picture", good, bpNone},
        {"top-down rows", Changed(good, [](TBytes& b) { Put32(b, 22, static_cast<std::uint32_t>(-10)); }), bpNone},
        {"8 bits with 256 colours", PalettedBitmap(7, 3, 256), bpNone},
        {"8 bits with 16 colours listed", PalettedBitmap(7, 3, 16), bpNone},
        {"empty", {}, bpEmpty},
        {"text", SkinTestData::Bytes("[Personality]"), bpNotBmp},
        {"BM and garbage", SkinTestData::Bytes("BMgarbage"), bpFileSize},
        {"last byte cut", TBytes(good.begin(), good.end() - 1), bpFileSize},
        {"two bytes after it", Changed(good, [](TBytes& b) { b.insert(b.end(), {0, 0}); }), bpFileSize},
        {"cut, file size made to agree",
         Changed(good, [](TBytes& b) { b.resize(b.size() - 60); Put32(b, 2, static_cast<std::uint32_t>(b.size())); }),
         bpPixelData},
        {"taller than its rows", Changed(good, [](TBytes& b) { Put32(b, 22, 11); }), bpPixelData},
        {"pixels start past the end", Changed(good, [](TBytes& b) { Put32(b, 10, 100000); }), bpPixelData},
        {"pixels start inside the header", Changed(good, [](TBytes& b) { Put32(b, 10, 40); }), bpPalette},
        {"core header", Changed(good, [](TBytes& b) { Put32(b, 14, 12); }), bpInfoHeader},
        {"info header past the end", Changed(good, [](TBytes& b) { Put32(b, 14, 4000); }), bpInfoHeader},
        {"zero width", Changed(good, [](TBytes& b) { Put32(b, 18, 0); }), bpDimensions},
        {"zero height", Changed(good, [](TBytes& b) { Put32(b, 22, 0); }), bpDimensions},
        {"negative width", Changed(good, [](TBytes& b) { Put32(b, 18, 0xFFFFFFF0u); }), bpDimensions},
        {"most negative height", Changed(good, [](TBytes& b) { Put32(b, 22, 0x80000000u); }), bpDimensions},
        {"wider than any skin picture", Changed(good, [](TBytes& b) { Put32(b, 18, 16385); }), bpDimensions},
        {"more pixels than any skin picture",
         Changed(good, [](TBytes& b) { Put32(b, 18, 8192); Put32(b, 22, 4096); }), bpDimensions},
        {"two planes", Changed(good, [](TBytes& b) { Put16(b, 26, 2); }), bpFormat},
        {"7 bits per pixel", Changed(good, [](TBytes& b) { Put16(b, 28, 7); }), bpFormat},
        {"run-length compressed", Changed(good, [](TBytes& b) { Put32(b, 30, 1); }), bpFormat},
        {"bit fields on 24 bits", Changed(good, [](TBytes& b) { Put32(b, 30, 3); }), bpFormat},
        {"8 bits with 300 colours", PalettedBitmap(7, 3, 300), bpPalette},
    };
    for (const TCase& c : cases) {
        TBmpHeader header;
        EXPECT_EQ(CheckSkinBitmap(c.Member.data(), c.Member.size(), header), c.Problem) << c.Name;
        // BmpProblemText returns an empty string exactly for bpNone.
        EXPECT_EQ(std::string(BmpProblemText(c.Problem)).empty(), c.Problem == bpNone) << c.Name;
        if (c.Problem == bpNone) {
            // The top-down case stores a height of -10, yet the header it fills must still report
            // a positive height.
            EXPECT_GT(header.Width, 0) << c.Name;
            EXPECT_GT(header.Height, 0) << c.Name;
        }
    }
}

TEST(SkinBitmapCheck, APictureThatFailsIsMissingForTheParser)
{
    const TBytes good = SkinTestData::Bitmap(8, 30);
    // The four borders fail for different reasons: a cut file, text after BM, and a zero height,
    // with one good picture left for comparison.
    const TBytes packed = PackSkin({
        {"skin.ini", SkinTestData::Bytes("[Personality]\nLeft=l.bmp\nRight=r.bmp\nTop=t.bmp\nBottom=b.bmp\n")},
        {"l.bmp", good},
        {"r.bmp", TBytes(good.begin(), good.end() - 5)},
        {"t.bmp", SkinTestData::Bytes("BMgarbage")},
        {"b.bmp", Changed(good, [](TBytes& b) { Put32(b, 22, 0); })},
    });
    TSkinReader reader;
    // The archive loads even though three of its bitmap members are bad.
    ASSERT_TRUE(reader.Load(packed));
    TSkinInfoElements e;
    ParseSkinInfo(reader, e);
    // Only the good picture reaches the parser; each failing one leaves its image empty.
    EXPECT_EQ(e.BorderLeft.Image.Width(), 8);
    EXPECT_TRUE(e.BorderRight.Image.Empty());
    EXPECT_TRUE(e.BorderTop.Image.Empty());
    EXPECT_TRUE(e.BorderBottom.Image.Empty());
}
