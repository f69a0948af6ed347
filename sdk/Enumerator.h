// IEnumerator<T>: a plain cursor over a sequence, not reference counted.
// The side that creates it owns it; the receiver uses it only during the
// call that hands it over.
#pragma once

#include "sdk/Platform.h"

namespace Plugin {

template <class T>
class IEnumerator {
public:
    // Slot 0: true while the cursor stands on an element.
    virtual bool PLUGIN_CALL IsValid() = 0;
    // Slot 1: moves to the next element; at the end it stays there.
    virtual void PLUGIN_CALL MoveNext() = 0;
    // Slot 2: the current element, no reference added; only while IsValid.
    virtual T PLUGIN_CALL GetCurrent() = 0;
    // Slot 3: back to the first element.
    virtual void PLUGIN_CALL Reset() = 0;
};

} // namespace Plugin
