// A second LZH decoder, written straight from the format description with none of the fast
// decoder's shortcuts: 16-bit bit buffer, one reader call per input byte, one writer call
// per output byte, one bit at a time. Tests use it as an independent oracle; the benchmark
// uses it as the baseline.
#pragma once

#include <cstdint>
#include <functional>

using TLiteralByteReader = std::function<int(std::uint8_t* buffer, int count)>;
using TLiteralByteWriter = std::function<int(const std::uint8_t* buffer, int count)>;

// Past the end of the input the bits read as zeros; returns how many bits decoding took.
std::uint64_t LiteralLzhDecode(std::uint32_t length, const TLiteralByteWriter& writer,
                               const TLiteralByteReader& reader);
