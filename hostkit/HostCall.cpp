#include "hostkit/HostCall.h"

namespace HostKit {
namespace HostCall {

namespace {

// Per thread: a host may run plug-in objects on several threads at once.
thread_local int depth = 0;

} // namespace

bool Running()
{
    return depth != 0;
}

Scope::Scope() : depth(&HostCall::depth)
{
    ++*depth;
}

Scope::~Scope()
{
    --*depth;
}

} // namespace HostCall
} // namespace HostKit
