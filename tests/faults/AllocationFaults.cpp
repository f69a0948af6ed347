/*
 * Routes the program's allocations through one counter so that a test can fail exactly one of them
 * on the current thread. Every form of operator new, and malloc, calloc and realloc wrapped by the
 * linker, calls FailsNow. It counts only between Start and Stop, and only while no HostCall is
 * running. The failAt-th counted call answers null, or std::bad_alloc for the throwing forms. Stop
 * ends counting and returns the count and whether that call was reached. Every operator delete
 * uses std::free, since new takes its blocks from __real_malloc or posix_memalign.
 */
#include "tests/faults/AllocationFaults.h"

#include "hostkit/HostCall.h"

#include <sanitizer/allocator_interface.h>

#include <cstdlib>
#include <new>

// The allocator behind -Wl,--wrap: these names reach the C library's (here
// the sanitizer's) malloc, calloc and realloc.
extern "C" {
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* block, std::size_t size);
}

namespace {

// Per thread, so that nothing another thread allocates meanwhile is
// counted or failed.
thread_local bool counting = false;
thread_local std::size_t counted = 0;
// Start(0) makes no allocation fail, because counted is already at least 1 when it is compared.
thread_local std::size_t failAt = 0;
thread_local bool failed = false;

// Counts one allocation; true when it is the one to fail.
bool FailsNow()
{
    // Allocations made while a fake host object runs are neither counted nor failed, so the count
    // covers only the module's own work.
    if (!counting || HostKit::HostCall::Running())
        return false;
    // With Start(3), the first two counted calls succeed, the third returns null and sets failed,
    // and the fourth and later pass again.
    ++counted;
    if (counted != failAt)
        return false;
    failed = true;
    return true;
}

void* Allocate(std::size_t size)
{
    // A zero size becomes 1, so that new of zero bytes still gets a distinct non-null block.
    return FailsNow() ? nullptr : __real_malloc(size != 0 ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (FailsNow())
        return nullptr;
    // posix_memalign needs a multiple of sizeof(void*), so an alignment of 4 is raised to 8 on a
    // 64-bit target.
    std::size_t bound = static_cast<std::size_t>(alignment);
    if (bound < sizeof(void*))
        bound = sizeof(void*);
    void* block = nullptr;
    // A real failure here also answers null, but it leaves failed false.
    return posix_memalign(&block, bound, size != 0 ? size : 1) == 0 ? block : nullptr;
}

void* AllocateOrThrow(std::size_t size)
{
    void* block = Allocate(size);
    // The throwing forms turn null into bad_alloc; the nothrow forms call Allocate directly and
    // pass the null on.
    if (!block)
        throw std::bad_alloc();
    return block;
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment)
{
    void* block = AllocateAligned(size, alignment);
    if (!block)
        throw std::bad_alloc();
    return block;
}

} // namespace

namespace AllocationFaults {

void Start(std::size_t failingAllocation)
{
    counted = 0;
    failAt = failingAllocation;
    failed = false;
    // counting is turned on last, after the state it reads has been reset.
    counting = true;
}

Tally Stop()
{
    // counted and failed stay as they are until the next Start.
    counting = false;
    return Tally{counted, failed};
}

std::size_t BytesInUse()
{
    // The sanitizer's total for the whole process, every thread included.
    return __sanitizer_get_current_allocated_bytes();
}

} // namespace AllocationFaults

extern "C" void* __wrap_malloc(std::size_t size)
{
    // Unlike operator new, malloc passes a zero size through unchanged.
    return FailsNow() ? nullptr : __real_malloc(size);
}

extern "C" void* __wrap_calloc(std::size_t count, std::size_t size)
{
    return FailsNow() ? nullptr : __real_calloc(count, size);
}

// A failed realloc leaves the block as it was, as the C library's does.
extern "C" void* __wrap_realloc(void* block, std::size_t size)
{
    return FailsNow() ? nullptr : __real_realloc(block, size);
}

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateAlignedOrThrow(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateAlignedOrThrow(size, alignment);
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateAligned(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateAligned(size, alignment);
}

// Every form gives its block back to the C library, which made it.
void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

// free finds the block's size and alignment itself, so the extra arguments of these forms go
// unused.
void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(block);
}
