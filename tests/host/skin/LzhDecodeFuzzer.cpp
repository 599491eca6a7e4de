// Arbitrary LZH streams: unpacking stays in bounds, agrees with the literal decoder, and
// refuses exactly the streams whose bits run out before their declared length; a stream
// that unpacks no longer does once its last used byte is cut.
#include "LiteralLzh.h"
#include "skin/core/Lzh.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> unpacked;
    TLzhUnpackReport report;
    const bool accepted = LzhUnpack(data, size, unpacked, &report);
    if (!accepted && report.Failure != lfTruncated)
        return 0;

    std::vector<std::uint8_t> expected;
    std::size_t pos = 4;
    const std::uint64_t bits = LiteralLzhDecode(
        LzhDeclaredLength(data, size),
        [&](const std::uint8_t* buffer, int count) {
            expected.insert(expected.end(), buffer, buffer + count);
            return count;
        },
        [&](std::uint8_t* buffer, int count) {
            const int n = pos < size ? 1 : 0;
            if (n > 0 && count > 0)
                *buffer = data[pos++];
            return n;
        });
    const bool outOfBits = bits > 8 * static_cast<std::uint64_t>(size - 4);
    if (accepted == outOfBits)
        std::abort();
    if (!accepted)
        return 0;
    expected.resize(unpacked.size());
    if (expected != unpacked || report.TrailingBytes != size - 4 - (bits + 7) / 8)
        std::abort();
    if (!unpacked.empty()) {
        std::vector<std::uint8_t> cut;
        if (LzhUnpack(data, size - report.TrailingBytes - 1, cut))
            std::abort();
    }
    return 0;
}
