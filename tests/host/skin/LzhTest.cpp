// The LZH decoder against hand-built streams, the literal oracle decoder, and our encoder.
#include "LiteralLzh.h"
#include "skin/core/Lzh.h"
#include "skin/core/LzhEncoder.h"
#include "SkinTestData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using TBytes = std::vector<std::uint8_t>;

// Decodes with TLZH through callbacks that count how they were used.
struct TDecodeRun {
    // Every byte the writer was given, including any beyond the declared length.
    TBytes Output;
    // Bytes handed out by the reader, counted from the end of the 4-byte header.
    std::size_t BytesRead = 0;
    std::uint64_t BytesUsed = 0;  // what Decode says the bit stream took
    bool Truncated = false;       // Decode refused: the input ran out
};

// readerChunk caps each reader call, so a chunk of 1 makes the decoder refill one byte at a time.
TDecodeRun DecodeFast(const TBytes& stream, std::int32_t readerChunk = 1 << 30)
{
    TDecodeRun run;
    std::size_t pos = 4;
    const TLzhReader reader = [&](std::uint8_t* buffer, std::int32_t count) {
        // Returns fewer bytes than asked, down to 0 at the end of the stream, which is how Decode
        // sees that the input ran out.
        const std::size_t n = std::min<std::size_t>({static_cast<std::size_t>(count),
                                                     static_cast<std::size_t>(readerChunk), stream.size() - pos});
        std::memcpy(buffer, stream.data() + pos, n);
        pos += n;
        run.BytesRead += n;
        return static_cast<std::int32_t>(n);
    };
    const TLzhWriter writer = [&](const std::uint8_t* buffer, std::int32_t count) {
        run.Output.insert(run.Output.end(), buffer, buffer + count);
        return count;
    };
    try {
        // The declared length comes from the stream's first 4 bytes, which the reader never
        // returns, since pos starts at 4.
        run.BytesUsed = TLZH().Decode(LzhDeclaredLength(stream.data(), stream.size()), writer, reader);
    } catch (const ElzhTruncated&) {
        run.Truncated = true;
    }
    return run;
}

// bitsTaken, when given, receives the count of bits the literal decoder consumed, including zeros
// read past the end.
TBytes DecodeLiteral(const TBytes& stream, std::uint64_t* bitsTaken = nullptr)
{
    TBytes out;
    std::size_t pos = 4;
    const std::uint64_t bits = LiteralLzhDecode(
        LzhDeclaredLength(stream.data(), stream.size()),
        [&](const std::uint8_t* buffer, int count) {
            out.insert(out.end(), buffer, buffer + count);
            return count;
        },
        [&](std::uint8_t* buffer, int count) {
            // Returns 0 at the end, which the literal decoder reads as a zero byte.
            const int n = pos < stream.size() ? std::min(count, static_cast<int>(stream.size() - pos)) : 0;
            std::memcpy(buffer, stream.data() + pos, static_cast<std::size_t>(n));
            pos += static_cast<std::size_t>(n);
            return n;
        });
    if (bitsTaken)
        *bitsTaken = bits;
    return out;
}

TBytes Repeat(std::uint8_t b, std::size_t n)
{
    return TBytes(n, b);
}

}  // namespace

TEST(Lzh, LengthZeroProducesNothingAndReadsNothingAfterTheHeader)
{
    // The header declares length 0, and the bytes after it would decode as symbols if anything
    // read them.
    const TBytes stream = {0, 0, 0, 0, 0xFF, 0x12, 0x34};
    const TDecodeRun run = DecodeFast(stream);
    EXPECT_TRUE(run.Output.empty());
    EXPECT_EQ(run.BytesRead, 0u);
}

TEST(Lzh, HandBuiltSymbolStreams)
{
    struct TCase {
        const char* Name;
        void (*Build)(TLzhEncoder&);
        TBytes Expected;
    };
    // Each case builds its symbols with the encoder, which then gets the expected size as the
    // declared length.
    const TCase cases[] = {
        // The last byte repeated by a match that reads what it writes.
        {"overlap distance 1 length 60", [](TLzhEncoder& e) { e.PutLiteral('Q'); e.PutMatch(1, 60); },
         Repeat('Q', 61)},
        // Before any output the window holds blanks, and a match may point into them.
        {"match into the initial blanks", [](TLzhEncoder& e) { e.PutMatch(100, 7); }, Repeat(' ', 7)},
        {"literal then a match reaching past it into the blanks",
         [](TLzhEncoder& e) { e.PutLiteral('a'); e.PutMatch(3, 4); },
         TBytes{'a', ' ', ' ', 'a', ' '}},
        {"longest distance back into the blanks", [](TLzhEncoder& e) { e.PutLiteral('z'); e.PutMatch(4037, 3); },
         TBytes{'z', ' ', ' ', ' '}},
    };
    for (const TCase& c : cases) {
        TLzhEncoder encoder;
        c.Build(encoder);
        const TBytes stream = encoder.Finish(static_cast<std::uint32_t>(c.Expected.size()));
        EXPECT_EQ(DecodeFast(stream).Output, c.Expected) << c.Name;
        EXPECT_EQ(DecodeLiteral(stream), c.Expected) << c.Name;
    }
}

TEST(Lzh, OneLiteralRepeatedPastTreeRebuilds)
{
    // 100 000 equal literals push the root frequency to 0x8000 three times over.
    TLzhEncoder encoder;
    // Only one leaf's frequency grows, so the root keeps hitting the rebuild threshold.
    for (int i = 0; i < 100000; ++i)
        encoder.PutLiteral('x');
    const TBytes stream = encoder.Finish(100000);
    EXPECT_EQ(DecodeFast(stream).Output, Repeat('x', 100000));
    EXPECT_EQ(DecodeLiteral(stream), Repeat('x', 100000));
}

TEST(Lzh, LastMatchMayRunPastTheLengthButUnpackCutsIt)
{
    TLzhEncoder encoder;
    encoder.PutLiteral('k');
    encoder.PutMatch(1, 60);
    // 1 literal plus a 60-byte match gives 61 bytes, which is more than the 10 declared.
    const TBytes stream = encoder.Finish(10);  // declares fewer bytes than the match gives
    // Decode writes the whole final match, and LzhUnpack then trims the output to the declared
    // length.
    EXPECT_EQ(DecodeFast(stream).Output.size(), 61u);
    TBytes unpacked;
    ASSERT_TRUE(LzhUnpack(stream.data(), stream.size(), unpacked));
    EXPECT_EQ(unpacked, Repeat('k', 10));
}

TEST(Lzh, AgreesWithTheLiteralDecoderOnArbitraryBits)
{
    // Random bit streams, many far shorter than their length: where the one-bit-at-a-time
    // decoder (which reads zeros past the end) needs more bits than the stream has, the
    // fast one refuses; otherwise both give the same bytes, and the fast one says how many
    // input bytes the bits took.
    std::mt19937 rng(20000);
    int refused = 0, decoded = 0;
    for (int round = 0; round < 200; ++round) {
        const std::size_t bytes = rng() % 400;
        // Lengths below 20000 in the first 100 rounds and below 200 afterwards, so both refused
        // and decoded streams come up often.
        const std::uint32_t length = rng() % (round < 100 ? 20000 : 200);
        TBytes stream(4 + bytes);
        for (int i = 0; i < 4; ++i)
            stream[i] = static_cast<std::uint8_t>(length >> (8 * i));
        for (std::size_t i = 4; i < stream.size(); ++i)
            stream[i] = static_cast<std::uint8_t>(rng());
        std::uint64_t bits = 0;
        const TBytes expected = DecodeLiteral(stream, &bits);
        // Using more than 8 bits per payload byte means the literal decoder read zeros past the
        // end.
        const bool outOfBits = bits > 8 * bytes;
        // The same stream is read once in one large chunk and once a byte at a time, and both runs
        // must agree.
        for (std::int32_t chunk : {1 << 30, 1}) {
            const TDecodeRun run = DecodeFast(stream, chunk);
            ASSERT_EQ(run.Truncated, outOfBits) << "round " << round << ", chunk " << chunk;
            if (!outOfBits) {
                ASSERT_EQ(run.Output, expected) << "round " << round << ", chunk " << chunk;
                // Bits round up to whole bytes: 17 bits, for example, mean 3 bytes.
                ASSERT_EQ(run.BytesUsed, (bits + 7) / 8) << "round " << round;
            }
        }
        ++(outOfBits ? refused : decoded);
    }
    // Each outcome must occur often enough for the checks above to have been exercised.
    EXPECT_GT(refused, 20);
    EXPECT_GT(decoded, 20);
}

TEST(Lzh, CutStreamsAreRefusedAndTrailingBytesIgnored)
{
    const TBytes data = SkinTestData::Mixed(30000);
    const TBytes stream = LzhPack(data);
    struct TCase {
        const char* Name;
        std::size_t Size;
        TLzhFailure Failure;
    };
    // 3 bytes cannot hold the 4-byte length. 600 bytes leave 596 payload bytes, and at most 48
    // output bytes per input byte plus 60 allows 48 * 596 + 60 = 28668, which is less than 30000.
    const TCase cases[] = {
        {"no length", 3, lfNoHeader},
        {"too short for its length", 600, lfCannotProduce},
        {"cut in half", stream.size() / 2, lfTruncated},
        {"last byte cut", stream.size() - 1, lfTruncated},
    };
    for (const TCase& c : cases) {
        TBytes unpacked;
        TLzhUnpackReport report;
        EXPECT_FALSE(LzhUnpack(stream.data(), c.Size, unpacked, &report)) << c.Name;
        // A refused stream leaves the output vector empty, not partly filled.
        EXPECT_TRUE(unpacked.empty()) << c.Name;
        EXPECT_EQ(report.Failure, c.Failure) << c.Name;
    }

    TBytes longer = stream;
    // Bytes after the ones the bit stream used are ignored, and they are reported as
    // TrailingBytes.
    longer.insert(longer.end(), {0xDE, 0xAD, 0xBE});
    TBytes unpacked;
    TLzhUnpackReport report;
    ASSERT_TRUE(LzhUnpack(longer.data(), longer.size(), unpacked, &report));
    EXPECT_EQ(unpacked, data);
    EXPECT_EQ(report.TrailingBytes, 3u);
    ASSERT_TRUE(LzhUnpack(stream.data(), stream.size(), unpacked, &report));
    EXPECT_EQ(report.TrailingBytes, 0u);
}

TEST(Lzh, EncoderRoundTrips)
{
    struct TCase {
        const char* Name;
        TBytes Data;
    };
    const TCase cases[] = {
        {"empty", {}},
        {"one byte", {0x42}},
        {"text", SkinTestData::Text(20000)},
        {"random", SkinTestData::Random(50000, 1)},
        {"bitmap", SkinTestData::Bitmap(120, 90)},
        {"blanks", Repeat(' ', 9000)},
        {"mixed, more than 1 MB", SkinTestData::Mixed(1300 * 1024)},
    };
    for (const TCase& c : cases) {
        // Covers an empty input, a single byte, and an input larger than 1 MB, all through LzhPack
        // and LzhUnpack.
        const TBytes stream = LzhPack(c.Data);
        TBytes unpacked;
        ASSERT_TRUE(LzhUnpack(stream.data(), stream.size(), unpacked)) << c.Name;
        EXPECT_EQ(unpacked, c.Data) << c.Name;
        // The literal decoder keeps its own tree: encoder and decoder share ours, so a
        // fault in it would not show in the round trip alone.
        EXPECT_EQ(DecodeLiteral(stream), c.Data) << c.Name << ", literal decoder";
    }
    // Compressible data really shrinks.
    EXPECT_LT(LzhPack(SkinTestData::Text(20000)).size(), 20000u / 3);
}

TEST(Lzh, UnpackRejectsLengthsTheStreamCannotProduce)
{
    // The payload is all 0xA5, and the 4-byte length is written least significant byte first.
    auto withLength = [](std::uint32_t length, std::size_t payload) {
        TBytes s(4 + payload, 0xA5);
        for (int i = 0; i < 4; ++i)
            s[i] = static_cast<std::uint8_t>(length >> (8 * i));
        return s;
    };
    struct TCase {
        const char* Name;
        TBytes Stream;
        TLzhFailure Failure;
    };
    // With 10 payload bytes the bound is 48 * 10 + 60 = 540. Declaring 541 is refused before
    // decoding, while 540 passes the check and then runs out of input.
    const TCase cases[] = {
        {"no header", {1, 0, 0}, lfNoHeader},
        {"4 GiB declared", withLength(0xFFFFFFFFu, 100000), lfTooLong},
        {"above the 64 MiB limit", withLength(kLzhMaxUnpackedLength + 1, 2000000), lfTooLong},
        {"more than 48 bytes per input byte", withLength(48 * 10 + 61, 10), lfCannotProduce},
        // Past the bound, decoding starts; these ten bytes then run out long before.
        {"just what 10 bytes could produce", withLength(48 * 10 + 60, 10), lfTruncated},
    };
    for (const TCase& c : cases) {
        TBytes unpacked;
        TLzhUnpackReport report;
        EXPECT_FALSE(LzhUnpack(c.Stream.data(), c.Stream.size(), unpacked, &report)) << c.Name;
        EXPECT_EQ(report.Failure, c.Failure) << c.Name;
        EXPECT_TRUE(unpacked.empty()) << c.Name;
    }
    // Both callbacks are empty std::function objects, so the ElzhException must come from the
    // length check, before either is called.
    EXPECT_THROW(TLZH().Decode(kLzhMaxUnpackedLength + 1, {}, {}), ElzhException);
}
