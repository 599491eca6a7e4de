/*
 * Helpers for the template parser in SkinParser.h: reading the skin's INI member, turning a
 * picture key's value into an archive member name and its "@2x" twin, and the default frame counts
 * used when a section gives none.
 */
#include "skin/core/SkinParser.h"

#include "skin/core/SkinReader.h"

#include <algorithm>
#include <vector>

std::string LoadSkinIni(const TSkinReader& reader, TQuickIni& ini)
{
    std::vector<std::uint8_t> text;
    std::string name;
    reader.FindMember(".ini", text, name);
    ini.Load(text);
    return name;
}

std::optional<std::string> SkinPictureMemberName(const std::string& fileName)
{
    // The colon counts as a separator too, so a drive prefix goes with the folders: "C:Top.bmp" ->
    // "Top.bmp".
    const std::size_t slash = fileName.find_last_of("\\/:");
    const std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // Everything from the last dot must be exactly ".bmp", so "Top.BMP" and "Top.bmp.old" give
    // none.
    if (name.empty() || dot == std::string::npos || name.compare(dot, std::string::npos, ".bmp") != 0)
        return std::nullopt;
    return name;
}

std::optional<std::string> SkinHiResMemberName(const std::string& fileName)
{
    std::optional<std::string> name = SkinPictureMemberName(fileName);
    // The name ends in ".bmp", so size() - 4 is the dot's position.
    if (name)
        name->insert(name->size() - 4, "@2x");
    return name;
}

int SysButtonDefaultFrames(int width, int height, bool hasPicture, int action)
{
    int frames = 6;
    // width / height <= 3.8, without rounding: 5 * width <= 19 * height.
    if (hasPicture && height > 0)
        frames = 5 * static_cast<std::int64_t>(width) <= 19 * static_cast<std::int64_t>(height) ? 3 : 6;
    if (action < 0)
        frames = 6;
    return frames;
}

int CheckFrameCountOf(int width, int height)
{
    // 52 x 13 gives 52 / 13 = 4; 32 x 16 gives 2, raised to 4; an empty picture gives 0 / 13, also
    // raised to 4.
    return std::max(width / (height < 16 ? 13 : 16), 4);
}
