// The host's reference-counted objects and the registry that keeps them,
// so that a host can tell after an import which references a plug-in
// kept, and a test that every one it took came back exactly once.
//
// A counted object is never deleted before its registry: a Release too
// many shows up as a negative count instead of a crash, and an operation
// called after the last Release as a use without a reference.
#pragma once

#include "hostkit/CallLog.h"
#include "hostkit/Options.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace HostKit {

class Registry;

class Counted {
public:
    virtual ~Counted() {}

    const std::string& Name() const { return name; }
    int Count() const { return count; }
    int AddRefs() const { return addRefs; }
    int Releases() const { return releases; }
    // Operations called while no reference was held.
    int UsesWithoutReference() const { return usesWithoutReference; }

    // A reference the host takes on its own object (to hand it out, or to
    // keep it) and gives back: counted like the plug-in's, logged as the
    // host's own.
    void Hold();
    void Drop();

protected:
    Counted(Registry& registry, std::string name);
    // The plug-in's AddRef and Release.
    void CountUp();
    bool CountDown();
    // Called by every operation but AddRef and Release.
    void Used()
    {
        if (count <= 0)
            ++usesWithoutReference;
    }
    // True while no reference is held or the object asked for care
    // (TakeCare): an operation then goes the careful way. One test of one
    // byte, for the operations every import makes by the thousand.
    bool Careful() const { return care != 0; }
    void TakeCare() { care |= CareAsked; }

    CallLog& log;
    // Not const: a fault that counts down (Options::throwOnRelease) does.
    Options& options;

private:
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    enum : unsigned char { CareAsked = 1, Unheld = 2 };
    void Counting(int change)
    {
        count += change;
        care = static_cast<unsigned char>((care & CareAsked) | (count <= 0 ? Unheld : 0));
    }

    std::string name;
    unsigned char care = Unheld;
    int count = 0;
    int addRefs = 0;
    int releases = 0;
    int usesWithoutReference = 0;
};

class Registry {
public:
    Registry(CallLog& log, Options& options) : log(log), options(options) {}

    // A new counted object T(registry, arguments...), kept until the
    // registry goes; its count starts at 0.
    template <class T, class... Arguments>
    T* Make(Arguments&&... arguments)
    {
        std::unique_ptr<T> object(new T(*this, std::forward<Arguments>(arguments)...));
        objects.push_back(object.get());
        return object.release();
    }
    ~Registry();

    // Every object made so far, in the order they were made.
    const std::vector<Counted*>& Objects() const { return objects; }
    // The objects someone still holds a reference on.
    std::vector<Counted*> Alive() const;
    // "linear0#1 (1 reference)" for each object still held.
    std::vector<std::string> Describe() const;
    // "" when every reference taken has come back exactly once and no
    // object was used without one; otherwise which object is off and how.
    std::string Unbalanced() const;

    CallLog& Log() const { return log; }
    Options& Behaviour() const { return options; }

private:
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    CallLog& log;
    Options& options;
    std::vector<Counted*> objects;
};

} // namespace HostKit
