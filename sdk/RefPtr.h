// CRefPtr: the one owning holder of an intrusively counted object, and
// MakeCounted, the one way to create a counted object.
#pragma once

#include "sdk/RefCounted.h"

// Implementation, not contract: left out of the interfaces alone.
#if !defined(PLUGIN_SDK_INTERFACES_ONLY)

#include <utility>

namespace Plugin {

template <class T>
class CRefPtr {
public:
    CRefPtr() : object(0) {}
    // A destructor has no way to pass an exception on: one out of a host's
    // Release is dropped here, the reference counts as given back, and the
    // holders destroyed after this one still give back theirs.
    ~CRefPtr()
    {
        if (object) {
            try {
                object->Release();
            } catch (...) {
            }
        }
    }

    // Takes over the reference a factory returned. Calling AddRef here would
    // leave one reference that nobody ever releases.
    static CRefPtr Adopt(T* fresh) { return CRefPtr(fresh); }

    // Takes a reference of its own on an object somebody else keeps.
    static CRefPtr Share(T* shared)
    {
        if (shared)
            shared->AddRef();
        return CRefPtr(shared);
    }

    // A move hands the reference over without counting, also to a holder of
    // one of the object's interfaces.
    CRefPtr(CRefPtr&& other) noexcept : object(other.Detach()) {}
    template <class U>
    CRefPtr(CRefPtr<U>&& other) noexcept : object(other.Detach())
    {
    }

    // The holder's object is replaced by `other`'s: the new one is stored
    // before the old one is released, so a Release that calls back into us
    // sees a valid holder. `holder = CRefPtr::Adopt(factory())` is how a
    // holder takes a new reference in place of its old one, and
    // `holder = CRefPtr()` gives its reference back. Not noexcept: a host's
    // Release may throw, and the exception goes on to the caller with the
    // new object already held.
    CRefPtr& operator=(CRefPtr&& other)
    {
        if (this != &other)
            Store(other.Detach());
        return *this;
    }
    template <class U>
    CRefPtr& operator=(CRefPtr<U>&& other)
    {
        Store(other.Detach());
        return *this;
    }

    // Gives up the reference without releasing it: the caller owns it now.
    T* Detach()
    {
        T* held = object;
        object = 0;
        return held;
    }

    T* Get() const { return object; }
    T* operator->() const { return object; }
    explicit operator bool() const { return object != 0; }

private:
    explicit CRefPtr(T* fresh) : object(fresh) {}
    CRefPtr(const CRefPtr&) = delete;
    CRefPtr& operator=(const CRefPtr&) = delete;

    void Store(T* fresh)
    {
        T* old = object;
        object = fresh;
        if (old)
            old->Release();
    }

    T* object;
};

// Creates a counted object, whose count starts at 0, takes its first
// reference and hands it back adopted: `new` and AddRef in one step, so
// neither half can be forgotten.
template <class T, class... Arguments>
CRefPtr<T> MakeCounted(Arguments&&... arguments)
{
    T* object = new T(std::forward<Arguments>(arguments)...);
    object->AddRef();
    return CRefPtr<T>::Adopt(object);
}

} // namespace Plugin

#endif // !PLUGIN_SDK_INTERFACES_ONLY
