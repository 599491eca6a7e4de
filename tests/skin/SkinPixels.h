// Small bitmaps for the skin tests: pictures whose pixels tell where they came from.
#pragma once

#include "framework/Bitmap.h"

#include <cstdint>
#include <memory>
#include <string>

struct TPixel {
    std::uint8_t B, G, R;
    bool operator==(const TPixel&) const = default;
};

inline TPixel PixelAt(const TBitmap& bitmap, int x, int y)
{
    const std::uint8_t* p = bitmap.ScanLine(y) + x * (bitmap.BitsPerPixel() / 8);
    return {p[0], p[1], p[2]};
}

inline void SetPixelAt(TBitmap& bitmap, int x, int y, TPixel pixel)
{
    std::uint8_t* p = bitmap.ScanLine(y) + x * (bitmap.BitsPerPixel() / 8);
    p[0] = pixel.B;
    p[1] = pixel.G;
    p[2] = pixel.R;
}

// A picture whose pixel (x, y) is (blue x, green y, red seed).
inline std::unique_ptr<TBitmap> NumberedBitmap(int width, int height, std::uint8_t seed = 7,
                                               TPixelFormat format = pf24bit)
{
    auto bitmap = std::make_unique<TBitmap>(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixelAt(*bitmap, x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), seed});
    return bitmap;
}

// Whether `surface` shows frame `index` (counted from 1) of a strip of `frameCount` frames
// side by side, at its own size, with the frame's top-left corner at (left, top): every
// pixel of the frame that is not magenta, which lets whatever lies under it show. Where it
// does not, `mismatch` names the first pixel that differs and what is there instead.
inline bool ShowsStripFrame(const TBitmap& surface, int left, int top, const TBitmap& strip, int frameCount, int index,
                            std::string* mismatch = nullptr)
{
    constexpr TPixel kMagenta{255, 0, 255};
    const int frameWidth = strip.Width() / frameCount;
    for (int y = 0; y < strip.Height(); ++y)
        for (int x = 0; x < frameWidth; ++x) {
            const TPixel want = PixelAt(strip, frameWidth * (index - 1) + x, y);
            if (want == kMagenta)
                continue;
            const bool inside = left + x >= 0 && left + x < surface.Width() && top + y >= 0 && top + y < surface.Height();
            const TPixel shown = inside ? PixelAt(surface, left + x, top + y) : TPixel{};
            if (inside && shown == want)
                continue;
            if (mismatch)
                *mismatch = "frame " + std::to_string(index) + " pixel (" + std::to_string(x) + "," + std::to_string(y) +
                            ") is RGB(" + std::to_string(want.R) + "," + std::to_string(want.G) + "," +
                            std::to_string(want.B) + "), shown " +
                            (inside ? "RGB(" + std::to_string(shown.R) + "," + std::to_string(shown.G) + "," +
                                          std::to_string(shown.B) + ")"
                                    : std::string("outside the surface"));
            return false;
        }
    return true;
}
