// AllocationFaults: counts the allocations the module makes and fails
// exactly one of them, for a test that makes every allocation of an
// operation fail in turn.
//
// A program that links AllocationFaults.cpp replaces every form of the
// global operator new and delete (plain, array, nothrow, aligned), which
// catches the module's own `new` and what the standard library and Boost
// allocate through it on the module's behalf, also inside the standard
// library's shared object. Linked with -Wl,--wrap=malloc, --wrap=calloc
// and --wrap=realloc, the calls of malloc, calloc and realloc in the
// program's own objects and static libraries (the module's among them) come
// here too. Not counted: what the C library allocates inside itself (a
// FILE's buffer, for one), and whatever runs while a fake host object runs
// (hostkit/HostCall.h).
#pragma once

#include <cstddef>

namespace AllocationFaults {

// Starts counting this thread's allocations; the `failAt`-th one counted
// fails (`new` throws std::bad_alloc, the nothrow forms and malloc answer
// null), and every other one succeeds. 0: none fails.
void Start(std::size_t failAt);

struct Tally {
    std::size_t counted; // allocations counted since Start
    bool failed;         // whether the one to fail was reached
};

// Stops counting.
Tally Stop();

// Bytes the program holds in all, for a check that an operation gave back
// everything it took.
std::size_t BytesInUse();

} // namespace AllocationFaults
