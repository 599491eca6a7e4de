// Writes into freed memory, caught in the test program: its global operator new and
// delete are replaced (FreedMemory.cpp) so that every freed block is filled with a pattern
// and held back from reuse for a while. A write through a pointer to a freed object
// changes the pattern, and the next check reports it. A read of a freed object sees the
// pattern instead of the object's old contents, so it fails too instead of working by luck.
// The same allocator can make allocations of one size fail, to test failure paths.
#pragma once

#include <cstddef>

namespace freedmemory {

struct TReport {
    std::size_t Blocks = 0;        // freed blocks written to since the last report
    std::size_t FirstSize = 0;     // the size of the first of them
    std::size_t FirstChanged = 0;  // and how many of its bytes were changed
};

// Checks every freed block still held back and reports those whose pattern changed since
// the last report (each block once).
TReport TakeReport();

// The blocks allocated through operator new and not yet freed, and their bytes.
std::size_t LiveBlocks();
std::size_t LiveBytes();

// Makes the next `count` allocations of exactly `size` bytes fail (operator new throws
// std::bad_alloc), to make an object of that size fail to be made; 0 disarms. Answers how
// many failures of the previous call were left unused.
int FailAllocations(std::size_t size, int count);

}  // namespace freedmemory
