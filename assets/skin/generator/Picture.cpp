/*
 * Implements the canvas declared in Picture.h. The shape builders return lambdas that give a
 * signed distance and combine by min and max. TPicture stores pixels at the scale that was current
 * when it was built, paints shapes by sampling that distance at each pixel centre, and writes BMP
 * files. TDrawingScale changes that global scale only while it lives; a picture keeps the scale it
 * was built with, and Draw refuses to mix scales. Strip builds its canvas at the current scale, so
 * frames must be made under the same scale as the strip they go into.
 */
#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

// Each channel is rounded to the nearest integer and t is not clamped, so callers keep it in 0..1;
// for example, halfway from 0 to 255 gives 127.5, which rounds to 128.
TRgb Mix(TRgb a, TRgb b, double t)
{
    auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return Rgb(m(a.R, b.R), m(a.G, b.G), m(a.B, b.B));
}

// Half sizes shrink by the radius; q is how far the point lies past that inner box on each axis.
// Outside, the positive parts give a corner distance; inside, the larger negative q is used.
// Example: for a box 0..10 with radius 2, the point (5,5) gives q = (-3,-3) and a result of -5,
// and (12,5) gives 2.
TShape RoundRect(double left, double top, double right, double bottom, double radius)
{
    return [=](double x, double y) {
        const double cx = (left + right) / 2, cy = (top + bottom) / 2;
        const double hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
        const double qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
        return outside + std::min(std::max(qx, qy), 0.0) - radius;
    };
}

TShape Circle(double cx, double cy, double radius)
{
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) - radius; };
}

TShape Ring(double cx, double cy, double radius, double thickness)
{
    return [=](double x, double y) { return std::abs(std::hypot(x - cx, y - cy) - radius) - thickness / 2; };
}

TShape Segment(double x1, double y1, double x2, double y2, double thickness)
{
    return [=](double x, double y) {
        const double dx = x2 - x1, dy = y2 - y1;
        const double len2 = dx * dx + dy * dy;
        // t is the projection onto the segment clamped to its ends; a zero-length segment measures
        // from (x1, y1), making it a disc.
        const double t = len2 > 0 ? std::clamp(((x - x1) * dx + (y - y1) * dy) / len2, 0.0, 1.0) : 0.0;
        return std::hypot(x - (x1 + t * dx), y - (y1 + t * dy)) - thickness / 2;
    };
}

TShape Union(TShape a, TShape b)
{
    return [=](double x, double y) { return std::min(a(x, y), b(x, y)); };
}

TShape Subtract(TShape a, TShape b)
{
    // Inside means inside a and outside b, so max(a, -b) is negative only there.
    return [=](double x, double y) { return std::max(a(x, y), -b(x, y)); };
}

TShape Offset(TShape shape, double dx, double dy)
{
    // Sampling at the point shifted back moves the shape by (dx, dy).
    return [=](double x, double y) { return shape(x - dx, y - dy); };
}

namespace {
int gDrawingScale = 1;
}

// Saving the previous scale lets guards nest, and the destructor restores it; copies are deleted
// so each saved value is restored exactly once.
TDrawingScale::TDrawingScale(int scale) : FPrevious(gDrawingScale)
{
    gDrawingScale = scale;
}

TDrawingScale::~TDrawingScale()
{
    gDrawingScale = FPrevious;
}

int TDrawingScale::Current()
{
    return gDrawingScale;
}

// The scale is read once here, and FScale is declared before FWidth and FHeight, so they are
// initialised from it. Sizes are given in units.
TPicture::TPicture(int width, int height, TRgb fill)
    : FScale(gDrawingScale), FWidth(width * FScale), FHeight(height * FScale),
      FPixels(static_cast<std::size_t>(FWidth * FHeight), fill)
{
}

void TPicture::Set(int x, int y, TRgb c)
{
    // Pixels outside the picture are dropped silently; FillPixels, Draw and Strip rely on this
    // clipping.
    if (x >= 0 && y >= 0 && x < FWidth && y < FHeight)
        FPixels[static_cast<std::size_t>(y * FWidth + x)] = c;
}

void TPicture::FillRect(int left, int top, int right, int bottom, TRgb c)
{
    // Coordinates are in units, so a one-unit line is two pixels wide at scale 2; Frame draws
    // through this, so its outline is one unit thick.
    FillPixels(left * FScale, top * FScale, right * FScale, bottom * FScale, c);
}

void TPicture::FillPixels(int left, int top, int right, int bottom, TRgb c)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            Set(x, y, c);
}

void TPicture::Gradient(int left, int top, int right, int bottom, TRgb from, TRgb to, bool vertical)
{
    left *= FScale, top *= FScale, right *= FScale, bottom *= FScale;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            // The span is the pixel count minus one so the last row gets exactly "to": for a
            // 30-row gradient the span is 29, and row 29 gives t = 1. A one-pixel span paints all
            // "from".
            const int span = vertical ? bottom - top - 1 : right - left - 1;
            const double t = span > 0 ? (vertical ? y - top : x - left) / static_cast<double>(span) : 0.0;
            Set(x, y, Mix(from, to, t));
        }
}

void TPicture::Frame(int left, int top, int right, int bottom, TRgb c)
{
    FillRect(left, top, right, top + 1, c);
    FillRect(left, bottom - 1, right, bottom, c);
    FillRect(left, top, left + 1, bottom, c);
    FillRect(right - 1, top, right, bottom, c);
}

void TPicture::Cover(int x, int y, double coverage, TRgb c)
{
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight || coverage <= 0)
        return;
    TRgb& p = FPixels[static_cast<std::size_t>(y * FWidth + x)];
    // A magenta pixel stays magenta or becomes c whole, which keeps the keyed colour exact.
    if (p == kMagenta)  // transparent: no partial pixels, or the edge would show pink
        p = coverage >= 0.5 ? c : p;
    else
        p = Mix(p, c, std::min(coverage, 1.0));
}

void TPicture::Paint(const TShape& shape, TRgb c)
{
    // Height() is in units; PaintGradient scales it to pixels.
    PaintGradient(shape, 0, Height(), c, c);
}

void TPicture::PaintGradient(const TShape& shape, int top, int bottom, TRgb from, TRgb to)
{
    // The shape is measured in units at each pixel's centre; its distance in pixels sets
    // the edge's coverage, so edges are one pixel soft at every scale.
    top *= FScale, bottom *= FScale;
    const double unit = FScale;
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x) {
            // The distance is turned into pixels. A pixel centre on the edge (d = 0) gets coverage
            // 0.5; d at or beyond ±0.5 gives none or full coverage.
            const double d = shape((x + 0.5) / unit, (y + 0.5) / unit) * unit;
            // Rows above top or below bottom take the end colours.
            const double t = bottom - top > 1 ? std::clamp((y - top) / double(bottom - top - 1), 0.0, 1.0) : 0.0;
            Cover(x, y, std::clamp(0.5 - d, 0.0, 1.0), Mix(from, to, t));
        }
}

void TPicture::Draw(const TPicture& source, int x, int y)
{
    if (source.FScale != FScale)
        throw std::logic_error("pictures of different scales");
    // The offset is given in units; source pixels are copied one to one because both pictures have
    // the same scale.
    x *= FScale, y *= FScale;
    for (int sy = 0; sy < source.FHeight; ++sy)
        for (int sx = 0; sx < source.FWidth; ++sx)
            Set(x + sx, y + sy, source.At(sx, sy));
}

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// BITMAPFILEHEADER + BITMAPINFOHEADER for a bottom-up picture.
std::vector<std::uint8_t> BmpHeaders(int width, int height, int bits, std::uint32_t imageSize, int paletteEntries)
{
    std::vector<std::uint8_t> out;
    // 14 file-header bytes plus 40 info-header bytes plus 4 per palette entry: 54 for 24-bit, 62
    // for 1-bit.
    const std::uint32_t offset = 14 + 40 + 4u * static_cast<std::uint32_t>(paletteEntries);
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageSize);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bits));
    Put32(out, 0);  // BI_RGB
    Put32(out, imageSize);
    // 2835 pixels per metre.
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, static_cast<std::uint32_t>(paletteEntries));
    Put32(out, 0);
    return out;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream state after writing covers both a failed open and a failed write.
    if (!f)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace

void TPicture::SaveBmp24(const std::string& path) const
{
    // BMP rows are padded to 4 bytes: 17 pixels make 51 bytes, padded to 52.
    const int stride = (FWidth * 3 + 3) & ~3;
    std::vector<std::uint8_t> out = BmpHeaders(FWidth, FHeight, 24, static_cast<std::uint32_t>(stride * FHeight), 0);
    for (int y = FHeight - 1; y >= 0; --y) {
        for (int x = 0; x < FWidth; ++x) {
            const TRgb c = At(x, y);
            out.push_back(c.B);
            out.push_back(c.G);
            out.push_back(c.R);
        }
        for (int pad = FWidth * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    WriteFile(path, out);
}

void TPicture::SaveBmp1(const std::string& path) const
{
    // One bit per pixel rounded up to 32-bit words: 17 pixels take 4 bytes.
    const int stride = ((FWidth + 31) / 32) * 4;
    std::vector<std::uint8_t> out = BmpHeaders(FWidth, FHeight, 1, static_cast<std::uint32_t>(stride * FHeight), 2);
    Put32(out, 0x000000);  // palette: 0 black, 1 white
    Put32(out, 0xFFFFFF);
    for (int y = FHeight - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < FWidth; ++x) {
            const TRgb c = At(x, y);
            // A channel sum of at least 384 (an average of 128) sets the bit, white by the
            // palette; bit 7 is the leftmost pixel.
            if (c.R + c.G + c.B >= 3 * 128)
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    WriteFile(path, out);
}

TPicture Strip(const std::vector<TPicture>& frames, bool vertical)
{
    // frames.at(0) throws on an empty list. Every frame is placed at a multiple of the first
    // frame's size.
    const int w = frames.at(0).Width(), h = frames.at(0).Height();
    const int n = static_cast<int>(frames.size());
    TPicture strip(vertical ? w : w * n, vertical ? h * n : h);
    for (int k = 0; k < n; ++k)
        strip.Draw(frames[static_cast<std::size_t>(k)], vertical ? 0 : w * k, vertical ? h * k : 0);
    return strip;
}
