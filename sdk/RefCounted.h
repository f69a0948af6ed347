// IRefCounted and the reference-counting templates every counted class of
// the module derives from.
#pragma once

#include "sdk/Platform.h"

#if !defined(PLUGIN_SDK_INTERFACES_ONLY)
#include <atomic>
#include <cstdint>
#endif

namespace Plugin {

// Slots 0 and 1 of every counted interface.
class IRefCounted {
public:
    // Adds one reference. Any thread for atomically counted objects.
    virtual void PLUGIN_CALL AddRef() = 0;
    // Drops one reference; true when this call destroyed the object.
    virtual bool PLUGIN_CALL Release() = 0;
};

// What follows is how the module counts, not the contract: a host that
// takes the interfaces alone (PLUGIN_SDK_INTERFACES_ONLY) goes without it.
#if !defined(PLUGIN_SDK_INTERFACES_ONLY)

// The two kinds of count, the N of CRefCountedImpl<Interface, N>.
const int PlainCount = 0;  // plain arithmetic: the object stays on one thread
const int AtomicCount = 1; // interlocked: AddRef and Release from any thread

namespace Detail {

// The count itself.
template <int N>
class CRefCountedBase;

template <>
class CRefCountedBase<AtomicCount> {
protected:
    CRefCountedBase() : refCount(0) {}
    // Both return the value after the change, as the interlocked calls do.
    std::int32_t IncrementCount() { return refCount.fetch_add(1) + 1; }
    std::int32_t DecrementCount() { return refCount.fetch_sub(1) - 1; }

    std::atomic<std::int32_t> refCount;
};

template <>
class CRefCountedBase<PlainCount> {
protected:
    CRefCountedBase() : refCount(0) {}
    std::int32_t IncrementCount() { return ++refCount; }
    std::int32_t DecrementCount() { return --refCount; }

    std::int32_t refCount;
};

} // namespace Detail

// AddRef and Release for Interface; the virtual destructor takes the slot
// right after Interface's last one. Interface comes first so the object's
// address is its interface pointer.
template <class Interface, int N>
class CRefCountedImpl : public Interface, public Detail::CRefCountedBase<N> {
public:
    void PLUGIN_CALL AddRef() override { this->IncrementCount(); }

    bool PLUGIN_CALL Release() override
    {
        // Decide on the value the decrement itself produced: a second read
        // of the count could see another thread's change and delete twice.
        if (this->DecrementCount() != 0)
            return false;
        delete this;
        return true;
    }

    virtual ~CRefCountedImpl() {}

protected:
    CRefCountedImpl() {}

private:
    CRefCountedImpl(const CRefCountedImpl&);
    CRefCountedImpl& operator=(const CRefCountedImpl&);
};

// Plug-in objects are handed to the host, which may count from any thread.
template <class Interface>
class CPluginImpl : public CRefCountedImpl<Interface, AtomicCount> {
protected:
    CPluginImpl() {}
};

#endif // !PLUGIN_SDK_INTERFACES_ONLY

} // namespace Plugin
