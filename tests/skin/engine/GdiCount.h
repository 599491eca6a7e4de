// Counting real GDI objects in the skin tests: the process's live objects read from its GDI
// handle table (the engine's own tally counts only its holders: a leaked brush or font, or
// a delete that failed, would pass it), and the holders' failed deletes.
#pragma once

#include "framework/Handles.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <winternl.h>

#include <cstddef>
#include <cstdint>

// The process's live GDI objects, counted in the GDI handle table that the process
// environment block points to (Wine 8 keeps one table per process, 24-byte entries, the
// object's type at offset 14, 0 for a free entry): GetGuiResources answers 0 under Wine.
// -1 when there is no table to read.
inline long LiveGdiObjects()
{
    constexpr std::size_t kTableOffset = 0xF8, kEntrySize = 24, kTypeOffset = 14, kEntries = 0x10000;
// (The compiler takes the segment read inside NtCurrentTeb for an array access.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
    const auto* peb = reinterpret_cast<const std::uint8_t*>(NtCurrentTeb()->ProcessEnvironmentBlock);
#pragma GCC diagnostic pop
    const auto* table = *reinterpret_cast<const std::uint8_t* const*>(peb + kTableOffset);
    if (!table)
        return -1;
    long live = 0;
    for (std::size_t i = 0; i < kEntries; ++i)
        if (table[i * kEntrySize + kTypeOffset] != 0)
            ++live;
    return live;
}

// The process's GDI objects and the holders' failed deletes, before a loop of the same
// actions; Check after it. The platform makes a few objects once (fonts, brushes it
// caches), hence the slack; a leak per round exceeds it many times over.
class TGdiCount {
public:
    TGdiCount() : FObjects(LiveGdiObjects()), FFailedDeletes(FailedGdiDeletes()) {}

    testing::AssertionResult Check(long slack = 20) const
    {
        const long now = LiveGdiObjects();
        if (FObjects < 0 || now < 0)
            return testing::AssertionFailure() << "the process's GDI objects cannot be counted";
        if (now > FObjects + slack)
            return testing::AssertionFailure() << "GDI objects grew from " << FObjects << " to " << now;
        if (FailedGdiDeletes() != FFailedDeletes)
            return testing::AssertionFailure() << FailedGdiDeletes() - FFailedDeletes << " DeleteObject calls failed";
        return testing::AssertionSuccess();
    }

private:
    long FObjects;
    long FFailedDeletes;
};
