/*
 * Replaces the global allocation operators so that one pair of atomic counters tracks the bytes
 * held now and their highest value. Every form of new goes through Take and every form of delete
 * through Give; TPeakHeap reads the difference between the peak and its starting level.
 */
#include "tests/avi/PeakHeap.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<std::size_t> heldBytes{0};
std::atomic<std::size_t> peakBytes{0};

// The usable size, not the size asked for, is what a free gives back, so both sides agree.
void* Take(std::size_t size) noexcept
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        return nullptr;
    const std::size_t held = heldBytes += malloc_usable_size(p);
    std::size_t peak = peakBytes.load();
    // A failed exchange reloads peak, so the loop ends once this thread's value is stored or
    // another thread has stored one at least as high.
    while (held > peak && !peakBytes.compare_exchange_weak(peak, held)) {}
    return p;
}

void Give(void* p) noexcept
{
    if (p == nullptr)
        return;
    // The size must be read before the free, while the block is still valid.
    heldBytes -= malloc_usable_size(p);
    std::free(p);
}

void* TakeOrThrow(std::size_t size)
{
    void* p = Take(size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

} // namespace

void* operator new(std::size_t size) { return TakeOrThrow(size); }
void* operator new[](std::size_t size) { return TakeOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Take(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Take(size); }
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }
void operator delete[](void* p, std::size_t) noexcept { Give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Give(p); }

namespace AVI::TEST {

// This restarts the peak shared by the whole process, not a private one.
TPeakHeap::TPeakHeap() : baseline_(heldBytes.load()) { peakBytes = baseline_; }

std::size_t TPeakHeap::Bytes() const { return peakBytes.load() - baseline_; }

} // namespace AVI::TEST
