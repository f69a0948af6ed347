// Plugin::Detail::CComboItem: one entry of a combo field handed to the host.
#pragma once

#include "sdk/PropertyList.h"

#include <string>

namespace Plugin {
namespace Detail {

// Counted plainly: the host uses the items of a page on its one thread.
// Value and text are fixed at construction.
class CComboItem : public CRefCountedImpl<IComboItem, PlainCount> {
public:
    CComboItem(int value, const std::wstring& text);

    int PLUGIN_CALL GetValue() override;
    // A new system string on every call; the caller frees it.
    BSTR PLUGIN_CALL GetText() override;

private:
    int value;
    std::wstring text;
};

} // namespace Detail
} // namespace Plugin
