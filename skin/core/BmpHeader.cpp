/*
 * Reads BMP headers straight from little-endian bytes without decoding pixels. ReadBmpHeader takes
 * only the sizes and bit count, for reporting. CheckSkinBitmap checks, in order, the file header,
 * the info header, the dimensions, the format, the masks and palette, and the pixel rows. It
 * returns the first problem it finds and fills header as far as it got. BmpProblemText turns that
 * result into words.
 */
#include "skin/core/BmpHeader.h"

namespace {

// Little-endian whatever the host's byte order; the caller makes sure both bytes lie within the
// data.
std::uint32_t U16(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}

// Two U16 halves: the bytes 28 00 00 00 give 40.
std::uint32_t U32(const std::uint8_t* p)
{
    return U16(p) | (U16(p + 2) << 16);
}

}  // namespace

bool ReadBmpHeader(const std::uint8_t* data, std::size_t size, TBmpHeader& header)
{
    header = {};
    constexpr std::size_t kFileHeader = 14;
    // 26 bytes are the least that hold the fields of the smallest (core) header.
    if (size < kFileHeader + 12 || data[0] != 'B' || data[1] != 'M')
        return false;
    const std::uint8_t* info = data + kFileHeader;
    const std::uint32_t infoSize = U32(info);
    if (infoSize == 12) {  // BITMAPCOREHEADER: 16-bit sizes
        header.Width = static_cast<std::int32_t>(U16(info + 4));
        header.Height = static_cast<std::int32_t>(U16(info + 6));
        header.BitsPerPixel = static_cast<std::uint16_t>(U16(info + 10));
    } else {
        // A larger header needs 54 bytes so that every field read below exists; an info size above
        // 1024 counts as garbage.
        if (infoSize < 40 || infoSize > 1024 || size < kFileHeader + 40)
            return false;
        header.Width = static_cast<std::int32_t>(U32(info + 4));
        const std::int32_t height = static_cast<std::int32_t>(U32(info + 8));
        header.BitsPerPixel = static_cast<std::uint16_t>(U16(info + 14));
        // INT32_MIN has no positive negation, so it is refused rather than turned into a size.
        if (height == INT32_MIN)
            return false;
        header.TopDown = height < 0;
        header.Height = height < 0 ? -height : height;
    }
    switch (header.BitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    return header.Width > 0 && header.Height > 0;
}

TBmpProblem CheckSkinBitmap(const std::uint8_t* data, std::size_t size, TBmpHeader& header)
{
    header = {};
    constexpr std::size_t kFileHeader = 14, kInfoHeader = 40;
    if (size == 0)
        return bpEmpty;
    if (size < 2 || data[0] != 'B' || data[1] != 'M')
        return bpNotBmp;
    // The size field at offset 2 must equal the member's size exactly.
    if (size < kFileHeader + 4 || U32(data + 2) != size)
        return bpFileSize;
    const std::uint32_t offBits = U32(data + 10);
    const std::uint8_t* info = data + kFileHeader;
    const std::uint32_t infoSize = U32(info);
    // The size is at least 18 here, so size - kFileHeader cannot wrap.
    if (infoSize < kInfoHeader || infoSize > size - kFileHeader)
        return bpInfoHeader;

    const std::int32_t width = static_cast<std::int32_t>(U32(info + 4));
    const std::int32_t height = static_cast<std::int32_t>(U32(info + 8));
    header.Width = width;
    header.TopDown = height < 0;
    // INT32_MIN becomes 0, so the dimension check below refuses it.
    header.Height = height == INT32_MIN ? 0 : (height < 0 ? -height : height);
    header.BitsPerPixel = static_cast<std::uint16_t>(U16(info + 14));
    // The product is taken in 64 bits: 16384 x 16384 passes both side checks but, at 268 million
    // pixels, fails the total.
    if (width <= 0 || header.Height <= 0 || width > kSkinPictureMaxSide || header.Height > kSkinPictureMaxSide ||
        static_cast<std::int64_t>(width) * header.Height > kSkinPictureMaxPixels)
        return bpDimensions;

    const unsigned bits = header.BitsPerPixel;
    const std::uint32_t compression = U32(info + 16);
    constexpr std::uint32_t kRgb = 0, kBitFields = 3;
    const bool knownBits = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (U16(info + 12) != 1 || !knownBits ||
        !(compression == kRgb || (compression == kBitFields && (bits == 16 || bits == 32))))
        return bpFormat;

    // Colour masks follow a 40-byte header; a palette (for 8 bits or fewer) follows them.
    const std::uint64_t masks = compression == kBitFields && infoSize == kInfoHeader ? 12 : 0;
    const std::uint32_t used = U32(info + 32);
    // A used count of 0 means a full palette: at 8 bits, 256 entries, or 1024 bytes.
    const std::uint64_t colours = bits <= 8 ? (used ? used : (1u << bits)) : 0;
    if (colours > (bits <= 8 ? (1u << bits) : 0))
        return bpPalette;
    // Example: an 8-bit picture with a 40-byte header gives 14 + 40 + 1024 = 1078, the least
    // offBits allowed.
    const std::uint64_t headersEnd = kFileHeader + infoSize + masks + 4 * colours;
    if (headersEnd > size || offBits < headersEnd)
        return bpPalette;

    // Rows are padded to 4 bytes: width 10 at 24 bits gives (240 + 31) / 32 * 4 = 32 bytes per
    // row.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    // offBits > size is tested first, so size - offBits cannot wrap.
    if (offBits > size || size - offBits < stride * static_cast<std::uint64_t>(header.Height))
        return bpPixelData;
    return bpNone;
}

const char* BmpProblemText(TBmpProblem problem)
{
    switch (problem) {
    case bpNone: return "";
    case bpEmpty: return "it is empty";
    case bpNotBmp: return "it is not a BMP file";
    case bpFileSize: return "its BMP header gives another file size than the member has (cut or padded)";
    case bpInfoHeader: return "it has no complete BMP info header";
    case bpDimensions: return "its width or height is zero, negative or larger than a skin picture may be";
    case bpFormat: return "its bit count, planes or compression are not ones the skin engine reads";
    case bpPalette: return "its palette is larger than its bit count allows or overlaps its pixels";
    case bpPixelData: return "its pixel rows run past the end of the member";
    }
    // Reached only for a value outside the enum.
    return "";
}
