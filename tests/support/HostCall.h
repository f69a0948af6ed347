// HostCall: marks the time a fake host object runs on this thread, so that
// a test which counts the module's own allocations can leave the host's
// out. Every operation of the fakes opens a Scope first thing; scopes nest
// (a fake may call back into the module, and the module into a fake).
#pragma once

namespace HostCall {

// True while an operation of a fake host object runs on this thread.
// Allocates nothing: an allocator may ask it.
bool Running();

class Scope {
public:
    Scope();
    ~Scope();

private:
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

} // namespace HostCall
