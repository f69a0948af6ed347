// Guarded: the one way an exported operation meets an exception.
//
// No C++ exception may leave the module: a host built with another
// compiler cannot catch it and would terminate. So every operation a host
// calls that can fail (the export CreatePlugin, Import, LoadSettings,
// SaveSettings and the five operations of the property page) runs its body
// through Guarded, which catches everything and then answers what its
// result type says about an operation that did not happen:
//
//   void       nothing
//   bool       false
//   a pointer  null
//
// An operation that must tell the host about the failure passes a recovery
// action as well. It runs after the exception has been caught, and it is
// guarded in turn: what it throws is swallowed too, so a recovery that
// makes several host calls guards each one that must happen regardless.
// State the body had not yet written stays as it was.
//
// What the host sees when an operation fails, by a host exception or for
// want of memory (docs/hardening.md has the allocation sweep that checks
// each):
//
//   CreatePlugin        null; no object exists
//   LoadSettings        nothing; the device type is the one the object had
//   SaveSettings        nothing; the store has what WriteInt did with it
//   FillPropertyList    nothing; the host's list keeps what it had received,
//                       every combo item the page made is released, the
//                       device type is unchanged, and the list is kept for
//                       the read-back
//   ApplyPropertyList   nothing; the device type is the one it was
//   CanChangeValue,
//   CanApply            false (neither can fail)
//   Import              SetCurrentLine(-1) and message 103 after the calls
//                       made so far; no later file is read
//
// The texts a host asks for (GetName, GetFormatName, GetFileFilter, a combo
// item's GetText) cannot throw: without memory for the system string they
// answer null, as SysAllocString does.
#pragma once

namespace BoundaryGuardDetail {

template <class Result>
struct FailedAnswer;

template <>
struct FailedAnswer<void> {
    static void Value() {}
};

template <>
struct FailedAnswer<bool> {
    static bool Value() { return false; }
};

template <class Pointee>
struct FailedAnswer<Pointee*> {
    static Pointee* Value() { return nullptr; }
};

struct NoRecovery {
    void operator()() const {}
};

} // namespace BoundaryGuardDetail

template <class Body, class Recovery = BoundaryGuardDetail::NoRecovery>
auto Guarded(Body body, Recovery recovery = Recovery()) noexcept -> decltype(body())
{
    try {
        return body();
    } catch (...) {
    }
    try {
        recovery();
    } catch (...) {
    }
    return BoundaryGuardDetail::FailedAnswer<decltype(body())>::Value();
}
