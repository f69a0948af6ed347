// HostCall: marks the time the kit allocates on this thread (building a
// log entry, making an object, throwing a fault), so that a test which
// counts the module's own allocations can leave the host's out. Scopes
// nest (the host may call back into the module, and the module into the
// host). The paths every conversion and target call of an ordinary import
// takes allocate nothing and mark nothing.
#pragma once

namespace HostKit {
namespace HostCall {

// True while the kit allocates on this thread.
// Allocates nothing: an allocator may ask it.
bool Running();

class Scope {
public:
    Scope();
    ~Scope();

private:
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    // This thread's count, found once: where thread-local storage is
    // emulated (MinGW), each look-up is a call with a lock, and a traced
    // import makes a scope for every call.
    int* depth;
};

} // namespace HostCall
} // namespace HostKit
