// Reading the header of a BMP member without decoding it: the skin tool and the tests use
// it to report picture sizes, and CheckSkinBitmap decides whether a member is a picture the
// skin engine draws at all.
#pragma once

#include <cstddef>
#include <cstdint>

struct TBmpHeader {
    std::int32_t Width = 0;
    std::int32_t Height = 0;      // positive for both row orders
    std::uint16_t BitsPerPixel = 0;
    bool TopDown = false;
};

// False unless the bytes start with a BMP file header and a core, info or later info
// header of plausible size; no pixel data is checked.
bool ReadBmpHeader(const std::uint8_t* data, std::size_t size, TBmpHeader& header);

// The largest picture a skin may hold: no side above 16384 pixels and at most 16 million
// pixels in all (a skin's pictures are strips of a few frames; the engine keeps each one as
// a 24-bit bitmap, so this bounds one picture to 48 MB).
constexpr std::int32_t kSkinPictureMaxSide = 16384;
constexpr std::int64_t kSkinPictureMaxPixels = 16 * 1024 * 1024;

// Why a member is not a picture the engine draws.
enum TBmpProblem {
    bpNone,
    bpEmpty,          // no bytes
    bpNotBmp,         // no "BM" file header
    bpFileSize,       // the file header's size is not the member's size
    bpInfoHeader,     // no info header of 40 bytes or more within the member
    bpDimensions,     // zero, negative or above the bounds
    bpFormat,         // bit count, planes or compression the engine does not read
    bpPalette,        // palette larger than the bit count allows or past the pixel data
    bpPixelData,      // the pixel data lies (partly) outside the member
};

// Checks a bitmap member fully before anything is drawn from it: a well-formed BMP file
// (info header of 40 bytes or more; 1, 4, 8, 16, 24 or 32 bits per pixel, uncompressed or
// bit fields) whose file size is the member's size, whose dimensions are non-zero and
// within the bounds above, and whose palette and pixel rows lie within the member. Fills
// header on success (and as far as read otherwise).
TBmpProblem CheckSkinBitmap(const std::uint8_t* data, std::size_t size, TBmpHeader& header);

// The problem in words for a skin author ("" for bpNone).
const char* BmpProblemText(TBmpProblem problem);
