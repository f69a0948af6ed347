// ObservedCounting<Counted>: a counted class of the module with its
// destruction counted, for tests of when and how often an object dies.
#pragma once

#include <utility>

// The virtual destructor that CRefCountedImpl declares reaches this one
// first. `*destroyed` goes up by one each time it runs.
template <class Counted>
class ObservedCounting : public Counted {
public:
    template <class... Arguments>
    explicit ObservedCounting(int* destroyed, Arguments&&... arguments)
        : Counted(std::forward<Arguments>(arguments)...), destroyed(destroyed)
    {
    }
    ~ObservedCounting() override { ++*destroyed; }

private:
    int* destroyed;
};
