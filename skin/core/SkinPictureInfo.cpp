/*
 * Picture source that keeps only sizes, for builds without pixels. Load takes a member's width and
 * height from its BMP header, CopyColumns works out the size a cut would have, and ParseSkinInfo
 * runs the shared parser with this source.
 */
#include "skin/core/SkinPictureInfo.h"

#include "skin/core/BmpHeader.h"
#include "skin/core/QuickIni.h"
#include "skin/core/SkinParser.h"
#include "skin/core/SkinReader.h"

#include <algorithm>
#include <vector>

void TSkinPictureInfoSource::Load(TSkinPictureInfo& picture, const std::string& fileName)
{
    // Reset first, so every failure below leaves an empty picture, which the parser treats as
    // absent.
    picture = {};
    const std::optional<std::string> member = SkinPictureMemberName(fileName);
    std::vector<std::uint8_t> bytes;
    TBmpHeader header;
    if (!member || !FReader.ExtractMember(*member, bytes) ||
        CheckSkinBitmap(bytes.data(), bytes.size(), header) != bpNone)
        return;
    picture.FWidth = header.Width;
    picture.FHeight = header.Height;
    picture.FMember = AsciiLowerCase(*member);
}

void TSkinPictureInfoSource::CopyColumns(TSkinPictureInfo& target, const TSkinPictureInfo& source, int x, int width)
{
    target = {};
    // The cut is limited to the columns right of x; the inner max keeps the clamp's upper bound
    // from dropping below 0. Source 120 wide, x 80, width 60: cut 40. For x at or past the edge,
    // the cut is 0 and target stays empty.
    const int cut = std::clamp(width, 0, std::max(source.Width() - x, 0));
    if (cut > 0) {
        target.FWidth = cut;
        target.FHeight = source.Height();
    }
}

void ParseSkinInfo(const TSkinReader& reader, const TQuickIni& ini, TSkinInfoElements& elements)
{
    TSkinPictureInfoSource pictures(reader);
    ParseSkinElements(elements, ini, pictures);
}

void ParseSkinInfo(const TSkinReader& reader, TSkinInfoElements& elements)
{
    TQuickIni ini;
    // The member name LoadSkinIni returns is not needed here.
    LoadSkinIni(reader, ini);
    ParseSkinInfo(reader, ini, elements);
}
