// HostCall: marks the time an object of the kit runs on this thread, so
// that a test which counts the module's own allocations can leave the
// host's out. Scopes nest (the host may call back into the module, and
// the module into the host). Marking is asked for (Options::markHostCalls):
// a host that does not count allocations pays nothing for it.
#pragma once

namespace HostKit {
namespace HostCall {

// True while an operation of the kit runs on this thread with marking on.
// Allocates nothing: an allocator may ask it.
bool Running();

class Scope {
public:
    explicit Scope(bool mark = true) : mark(mark)
    {
        if (mark)
            Enter();
    }
    ~Scope()
    {
        if (mark)
            Leave();
    }

private:
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    static void Enter();
    static void Leave();
    bool mark;
};

} // namespace HostCall
} // namespace HostKit
