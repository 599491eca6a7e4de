/*
 * Decodes an LZH stream of adaptive-Huffman coded symbols and window copies in the plainest way,
 * so tests have a second decoder to check against. LiteralLzhDecode builds one TLiteral around the
 * reader and writer and runs Decode, which calls StartHuff before the first DecodeChar. A symbol
 * below 256 is a literal byte. A higher symbol is a match length, followed by a position read
 * through the PositionCode and PositionLength tables. Every decoded symbol changes the shared
 * Freq, Son and Parent arrays, so each code depends on all the symbols before it, and the call
 * returns the count of bits consumed.
 */
#include "LiteralLzh.h"

#include <vector>

namespace {

// The window holds N bytes, and Decode wraps indices with N - 1, so N must stay a power of two. F
// is the longest match, and THRESHOLD means the shortest coded match is 3 bytes.
constexpr int N = 4096, F = 60, THRESHOLD = 2;
// N_CHAR = 256 - 2 + 60 = 314 symbols: 256 literals plus 58 match lengths from 3 to 60. The tree
// has T = 627 nodes, and R = 626 is its root.
constexpr int N_CHAR = 256 - THRESHOLD + F, T = N_CHAR * 2 - 1, R = T - 1;
// Once the root's frequency reaches this value, Update calls Reconst to halve the counts before
// they can overflow 16 bits.
constexpr unsigned MAX_FREQ = 0x8000;

struct TLiteral {
    const TLiteralByteReader& Reader;
    const TLiteralByteWriter& Writer;
    // Unread bits sit left-aligned in BitBuffer, and BitCount says how many of them are valid.
    // BitsTaken counts only consumed bits, not the bytes Refill has read ahead.
    std::uint16_t BitBuffer = 0;
    std::uint8_t BitCount = 0;
    std::uint64_t BitsTaken = 0;
    std::vector<std::uint8_t> TextBuffer = std::vector<std::uint8_t>(N + F - 1, 0);
    std::vector<std::uint16_t> Freq = std::vector<std::uint16_t>(T + 1);
    // Internal nodes keep their parent at their own index, and leaves keep it at T + symbol, hence
    // T + N_CHAR entries.
    std::vector<std::int16_t> Parent = std::vector<std::int16_t>(T + N_CHAR);
    // Each internal node keeps its left child here, with the right child at that index + 1. A leaf
    // keeps T + symbol, so any value of T or more marks a leaf.
    std::vector<std::int16_t> Son = std::vector<std::int16_t>(T);
    // Indexed by the first byte of a position: the code gives the position's upper 6 bits, and the
    // length gives how many bits the whole position takes.
    std::uint8_t PositionCode[256];
    std::uint8_t PositionLength[256];

    TLiteral(const TLiteralByteReader& r, const TLiteralByteWriter& w) : Reader(r), Writer(w)
    {
        int b = 0;
        // Writes perCode consecutive entries for each code. The six calls cover 32 + 48 + 64 + 48
        // + 48 + 16 = 256 entries, so every byte value gets one.
        auto fill = [&](int codes, int perCode, int length, int firstCode) {
            for (int c = 0; c < codes; ++c)
                for (int k = 0; k < perCode; ++k, ++b) {
                    PositionCode[b] = static_cast<std::uint8_t>(firstCode + c);
                    PositionLength[b] = static_cast<std::uint8_t>(length);
                }
        };
        fill(1, 32, 3, 0);
        fill(3, 16, 4, 1);
        fill(8, 8, 5, 4);
        fill(12, 4, 6, 12);
        fill(24, 2, 7, 24);
        fill(16, 1, 8, 48);
    }

    void Refill()
    {
        // Keeps at least 9 bits buffered, enough for GetByte. From empty, two bytes are read: the
        // first goes to bits 15..8, the second to bits 7..0, and BitCount becomes 16. After one
        // GetBit, BitCount is 15 and nothing is read.
        while (BitCount <= 8) {
            std::uint8_t b = 0;
            // Past the end of the input, or on a failed read, the byte counts as zero, so decoding
            // never stops for lack of input.
            if (Reader(&b, 1) != 1)
                b = 0;
            BitBuffer = static_cast<std::uint16_t>(BitBuffer | (b << (8 - BitCount)));
            BitCount = static_cast<std::uint8_t>(BitCount + 8);
        }
    }
    int GetBit()
    {
        Refill();
        // Bits are taken most significant first.
        const int bit = (BitBuffer >> 15) & 1;
        BitBuffer = static_cast<std::uint16_t>(BitBuffer << 1);
        --BitCount;
        ++BitsTaken;
        return bit;
    }
    int GetByte()
    {
        Refill();
        const int b = BitBuffer >> 8;
        BitBuffer = static_cast<std::uint16_t>(BitBuffer << 8);
        BitCount = static_cast<std::uint8_t>(BitCount - 8);
        BitsTaken += 8;
        return b;
    }

    void StartHuff()
    {
        // Every symbol starts with frequency 1 and its own leaf, with leaves at nodes 0..313.
        for (int i = 0; i < N_CHAR; ++i) {
            Freq[i] = 1;
            Son[i] = static_cast<std::int16_t>(i + T);
            Parent[i + T] = static_cast<std::int16_t>(i);
        }
        int i = 0, j = N_CHAR;
        // Pairs nodes i and i + 1 under each new node j, so after the loop the root R covers all
        // 314 leaves and the frequencies rise with the index.
        while (j <= R) {
            Freq[j] = static_cast<std::uint16_t>(Freq[i] + Freq[i + 1]);
            Son[j] = static_cast<std::int16_t>(i);
            Parent[i] = Parent[i + 1] = static_cast<std::int16_t>(j);
            i += 2;
            j += 1;
        }
        // This sentinel above every real frequency stops the search in Update at T - 1.
        Freq[T] = 0xFFFF;
        // Giving the root parent 0 is what ends the climb in Update.
        Parent[R] = 0;
    }

    void Reconst()
    {
        int j = 0;
        // Moves the leaves to the front in their current order, halving each frequency and
        // rounding up, so no count drops to 0.
        for (int i = 0; i < T; ++i)
            if (Son[i] >= T) {
                Freq[j] = static_cast<std::uint16_t>((Freq[i] + 1) / 2);
                Son[j] = Son[i];
                ++j;
            }
        // Rebuilds the internal nodes, inserting each pair sum so that Freq stays non-decreasing
        // by index.
        for (int i = 0, jj = N_CHAR; jj < T; i += 2, ++jj) {
            const unsigned f = Freq[i] + Freq[i + 1];
            int k = jj - 1;
            while (f < Freq[k])
                --k;
            ++k;
            for (int m = jj; m > k; --m) {
                Freq[m] = Freq[m - 1];
                Son[m] = Son[m - 1];
            }
            Freq[k] = static_cast<std::uint16_t>(f);
            Son[k] = static_cast<std::int16_t>(i);
        }
        // Reconnects the parent links from the new Son array: one entry for a leaf, two for an
        // internal node's children.
        for (int i = 0; i < T; ++i) {
            const int k = Son[i];
            if (k >= T)
                Parent[k] = static_cast<std::int16_t>(i);
            else
                Parent[k] = Parent[k + 1] = static_cast<std::int16_t>(i);
        }
    }

    void Update(int c)
    {
        if (Freq[R] == MAX_FREQ)
            Reconst();
        // Starts at the leaf of symbol c and climbs to the root, adding 1 at each node.
        c = Parent[c + T];
        do {
            const unsigned k = ++Freq[c];
            // If the new count exceeds the next node's, l becomes the last node still below k.
            // Node c then swaps places with node l, which keeps the frequencies ordered by index.
            if (k > Freq[c + 1]) {
                int l = c + 1;
                while (k > Freq[l + 1])
                    ++l;
                Freq[c] = Freq[l];
                Freq[l] = static_cast<std::uint16_t>(k);
                const int i = Son[c];
                // Both subtrees move, so the children of each must point to their new parent: two
                // children for an internal node, one entry for a leaf.
                Parent[i] = static_cast<std::int16_t>(l);
                if (i < T)
                    Parent[i + 1] = static_cast<std::int16_t>(l);
                const int j = Son[l];
                Son[l] = static_cast<std::int16_t>(i);
                Parent[j] = static_cast<std::int16_t>(c);
                if (j < T)
                    Parent[j + 1] = static_cast<std::int16_t>(c);
                Son[c] = static_cast<std::int16_t>(j);
                c = l;
            }
            c = Parent[c];
        } while (c != 0);
    }

    // Walks from the root, taking the left child on a 0 bit and the right on a 1, until it reaches
    // a leaf. The model is updated only after the symbol is known.
    int DecodeChar()
    {
        int c = Son[R];
        while (c < T)
            c = Son[c + GetBit()];
        c -= T;
        Update(c);
        return c;
    }

    int DecodePosition()
    {
        // Example: a first byte of 37 falls in the range 32..47, so code 1 and length 4. That
        // gives high = 64, and two more bits make b 148..151. The low 6 bits are then 20..23, and
        // the position is 84..87.
        int b = GetByte();
        const int high = PositionCode[b] * 64;
        for (int n = PositionLength[b] - 2; n > 0; --n)
            b = b * 2 + GetBit();
        return high | (b & 63);
    }

    void Put(std::uint8_t b) { Writer(&b, 1); }

    void Decode(std::uint32_t length)
    {
        // Only the first N - F entries are blanked; the rest keep the zeros they got at
        // construction.
        for (int i = 0; i < N - F; ++i)
            TextBuffer[i] = 0x20;
        int r = N - F;
        std::uint32_t count = 0;
        StartHuff();
        while (count < length) {
            const int c = DecodeChar();
            if (c < 256) {
                Put(static_cast<std::uint8_t>(c));
                TextBuffer[r] = static_cast<std::uint8_t>(c);
                r = (r + 1) & (N - 1);
                ++count;
            } else {
                // Position d points d + 1 bytes back from the write index r, wrapping around the
                // window.
                const int i = (r - DecodePosition() - 1) & (N - 1);
                // Symbol 256 is a match of 3 bytes, and symbol 313 a match of 60.
                const int j = c - 255 + THRESHOLD;
                // Copies one byte at a time, so a match may read bytes it has just written; at
                // distance 1 this repeats the last byte. The copy is not cut at length, so output
                // can run past it.
                for (int k = 0; k < j; ++k) {
                    const std::uint8_t b = TextBuffer[(i + k) & (N - 1)];
                    Put(b);
                    TextBuffer[r] = b;
                    r = (r + 1) & (N - 1);
                    ++count;
                }
            }
        }
    }
};

}  // namespace

// Callers compare the returned bit count with 8 times the payload size to tell whether zeros past
// the end were used.
std::uint64_t LiteralLzhDecode(std::uint32_t length, const TLiteralByteWriter& writer, const TLiteralByteReader& reader)
{
    TLiteral literal(reader, writer);
    literal.Decode(length);
    return literal.BitsTaken;
}
