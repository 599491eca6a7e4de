/*
 * Replaces the program's global new and delete with a malloc-based allocator that puts a header
 * before each block, counts live blocks and bytes, and can fail allocations of one chosen size.
 * Release marks a block freed, fills its body with kPattern and appends it to a ring of held
 * blocks. The oldest held block is checked and given back to malloc only when the ring's block or
 * byte budget would overflow. TakeReport checks every held block and clears the tally. The ring
 * and report share a spin lock, while the counters and failure settings are atomics.
 */
#include "FreedMemory.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr unsigned char kPattern = 0xDB;
constexpr std::uint32_t kLiveMark = 0x4C495645, kFreedMark = 0x46524545;
// Freed blocks are held back until this many bytes or blocks are held, oldest out first:
// enough for everything a window test frees between two checks.
constexpr std::size_t kHeldBytes = 48u << 20, kHeldBlocks = 1u << 18;

// alignas(16) pads the header to a multiple of 16 bytes, so the body sits 16-aligned past the
// malloc pointer.
struct alignas(16) THeader {
    std::size_t Size;
    std::uint32_t Mark;
    // Set once a block's changes are counted, so later checks skip it and each block is reported
    // once.
    std::uint32_t Reported;
};

struct TQuarantine {
    // A ring buffer: Count entries starting at First, with indices wrapping modulo kHeldBlocks.
    THeader* Blocks[kHeldBlocks];
    std::size_t First = 0, Count = 0, Bytes = 0;
    freedmemory::TReport Report;
};

// A global because the array holds 262144 pointers.
TQuarantine gHeld;
std::atomic_flag gLock = ATOMIC_FLAG_INIT;

struct TLock {
    TLock()
    {
        // Spins, yielding the thread with Sleep(0), until the flag is won; the destructor releases
        // it at scope end.
        while (gLock.test_and_set(std::memory_order_acquire))
            Sleep(0);
    }
    ~TLock() { gLock.clear(std::memory_order_release); }
};

unsigned char* Body(THeader* header)
{
    return reinterpret_cast<unsigned char*>(header + 1);
}

std::size_t ChangedBytes(THeader* header)
{
    std::size_t changed = 0;
    const unsigned char* body = Body(header);
    for (std::size_t i = 0; i < header->Size; ++i)
        if (body[i] != kPattern)
            ++changed;
    return changed;
}

// Called with the lock held.
void Check(THeader* header)
{
    if (header->Reported)
        return;
    if (const std::size_t changed = ChangedBytes(header)) {
        header->Reported = 1;
        // Only the first faulty block's size and changed-byte count are kept; later ones just
        // raise Blocks.
        if (gHeld.Report.Blocks++ == 0) {
            gHeld.Report.FirstSize = header->Size;
            gHeld.Report.FirstChanged = changed;
        }
    }
}

std::atomic<std::size_t> gLiveBlocks{0}, gLiveBytes{0};
std::atomic<std::size_t> gFailSize{0};
std::atomic<int> gFailCount{0};

void* Allocate(std::size_t size)
{
    if (size == gFailSize.load() && gFailCount.fetch_sub(1) > 0)
        return nullptr;
    // A zero-byte request still gets one body byte, but Size stays 0, so nothing is filled or
    // checked.
    auto* header = static_cast<THeader*>(std::malloc(sizeof(THeader) + (size ? size : 1)));
    if (!header)
        return nullptr;
    header->Size = size;
    header->Mark = kLiveMark;
    header->Reported = 0;
    ++gLiveBlocks;
    gLiveBytes += size;
    return Body(header);
}

void Release(void* p)
{
    if (!p)
        return;
    THeader* header = reinterpret_cast<THeader*>(p) - 1;
    if (header->Mark != kLiveMark) {
        // Freed twice (or not ours): counted as a fault, never freed again.
        TLock lock;
        ++gHeld.Report.Blocks;
        return;
    }
    header->Mark = kFreedMark;
    --gLiveBlocks;
    gLiveBytes -= header->Size;
    std::memset(p, kPattern, header->Size);
    THeader* out = nullptr;
    {
        TLock lock;
        // Example: with 48 MiB already held, freeing any non-empty block first evicts and checks
        // the oldest block.
        if (gHeld.Count == kHeldBlocks || gHeld.Bytes + header->Size > kHeldBytes) {
            if (gHeld.Count > 0) {
                out = gHeld.Blocks[gHeld.First];
                gHeld.First = (gHeld.First + 1) % kHeldBlocks;
                --gHeld.Count;
                gHeld.Bytes -= out->Size;
                Check(out);
            }
        }
        gHeld.Blocks[(gHeld.First + gHeld.Count) % kHeldBlocks] = header;
        ++gHeld.Count;
        gHeld.Bytes += header->Size;
    }
    // The evicted block is freed after the lock is dropped; free(nullptr) does nothing when
    // nothing was evicted.
    std::free(out);
}

}  // namespace

namespace freedmemory {

TReport TakeReport()
{
    TLock lock;
    // Evicted blocks were already checked on the way out, so only blocks still held need checking
    // here.
    for (std::size_t i = 0; i < gHeld.Count; ++i)
        Check(gHeld.Blocks[(gHeld.First + i) % kHeldBlocks]);
    const TReport report = gHeld.Report;
    gHeld.Report = {};
    return report;
}

std::size_t LiveBlocks()
{
    return gLiveBlocks.load();
}

std::size_t LiveBytes()
{
    return gLiveBytes.load();
}

int FailAllocations(std::size_t size, int count)
{
    const int unused = gFailCount.exchange(count);
    // A count of 0 or less also clears the size, so no allocation matches.
    gFailSize = count > 0 ? size : 0;
    return unused > 0 ? unused : 0;
}

}  // namespace freedmemory

// The program's global allocation functions. The aligned forms keep the library's own.
void* operator new(std::size_t size)
{
    if (void* p = Allocate(size))
        return p;
    // The nothrow forms below return the null instead of throwing.
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void operator delete(void* p) noexcept
{
    Release(p);
}
void operator delete[](void* p) noexcept
{
    Release(p);
}
// The header records the size, so the sized forms ignore theirs.
void operator delete(void* p, std::size_t) noexcept
{
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    Release(p);
}
