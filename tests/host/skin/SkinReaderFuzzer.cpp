// Arbitrary skin archives: the reader rejects or indexes them, every lookup stays in
// bounds, every member either fails the bitmap check or is a picture whose rows lie within
// it, and parsing the element records of whatever loads (INI text, BMP headers) stays in
// bounds too. The first byte chooses between a packed stream as given and an unpacked archive
// that the fuzzer packs first (which reaches the archive checks far more often). Packing
// codes plain literals: cheaper than match finding, and the reader sees the same bytes.
#include "skin/core/BmpHeader.h"
#include "skin/core/LzhEncoder.h"
#include "skin/core/SkinPictureInfo.h"
#include "skin/core/SkinReader.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What an accepted picture promises the engine: bounded, and its rows inside the member.
void CheckPictureMember(const std::vector<std::uint8_t>& member)
{
    TBmpHeader header;
    if (CheckSkinBitmap(member.data(), member.size(), header) != bpNone)
        return;
    const std::uint64_t stride = (static_cast<std::uint64_t>(header.Width) * header.BitsPerPixel + 31) / 32 * 4;
    const std::uint64_t offset = member[10] | (member[11] << 8) | (member[12] << 16) |
                                 (static_cast<std::uint64_t>(member[13]) << 24);
    if (header.Width <= 0 || header.Height <= 0 || header.Width > kSkinPictureMaxSide ||
        header.Height > kSkinPictureMaxSide || offset + stride * static_cast<std::uint64_t>(header.Height) > member.size())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    TSkinReader reader;
    reader.OnMessage = [](const std::string&) {};
    const bool packAsArchive = data[0] & 1;
    bool loaded = false;
    if (packAsArchive) {
        TLzhEncoder encoder;
        for (std::size_t i = 1; i < size; ++i)
            encoder.PutLiteral(data[i]);
        loaded = reader.Load(encoder.Finish(static_cast<std::uint32_t>(size - 1)));
    } else {
        loaded = reader.Load(data + 1, size - 1);
    }
    if (!loaded)
        return 0;

    std::vector<std::uint8_t> member;
    std::string found;
    for (int i = 0; i < reader.MemberCount(); ++i) {
        reader.CopyMember(static_cast<std::size_t>(i), member);
        CheckPictureMember(member);
        reader.ExtractMember(reader.Names()[static_cast<std::size_t>(i)], member);
    }
    reader.FindMember(".ini", member, found);
    reader.FindMember("", member, found);
    TSkinInfoElements elements;
    ParseSkinInfo(reader, elements);
    return 0;
}
