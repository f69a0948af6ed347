// Plugin::CEnumeratorImpl: the module's IEnumerator over a container it
// owns, handed to the host for the length of one call.
#pragma once

#include "sdk/Enumerator.h"

namespace Plugin {

// Not counted and with no destructor slot: it lives on the stack of the
// routine that hands it out. The container is not owned and must outlive it.
// The host receives it standing on the first element.
template <class Container>
class CEnumeratorImpl final : public IEnumerator<typename Container::value_type> {
public:
    typedef typename Container::value_type Element;

    explicit CEnumeratorImpl(const Container& container)
        : current(container.begin()), container(&container)
    {
    }

    bool PLUGIN_CALL IsValid() override { return current != container->end(); }

    // At the end the position stays there.
    void PLUGIN_CALL MoveNext() override
    {
        if (current != container->end())
            ++current;
    }

    // No reference is added; called only while IsValid answers true.
    Element PLUGIN_CALL GetCurrent() override { return *current; }

    void PLUGIN_CALL Reset() override { current = container->begin(); }

private:
    typename Container::const_iterator current;
    const Container* container;
};

} // namespace Plugin
