// CRefPtr: the one owning holder of an intrusively counted object.
#pragma once

#include "sdk/RefCounted.h"

namespace Plugin {

template <class T>
class CRefPtr {
public:
    CRefPtr() : object(0) {}
    ~CRefPtr() { Reset(0); }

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

    CRefPtr(CRefPtr&& other) noexcept : object(other.object) { other.object = 0; }
    CRefPtr& operator=(CRefPtr&& other) noexcept
    {
        if (this != &other)
            Reset(other.Detach());
        return *this;
    }

    // Adopts `fresh`: the new object is stored before the old one is
    // released, so a Release that calls back into us sees a valid holder.
    void Reset(T* fresh)
    {
        T* old = object;
        object = fresh;
        if (old)
            old->Release();
    }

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

    T* object;
};

} // namespace Plugin
