/*
 * Keeps one combo choice's value and text fixed, handing the text out as a new host string each
 * call.
 */
#include "plugin/ComboItem.h"

#include "plugin/HostText.h"

namespace Plugin {
namespace Detail {

CComboItem::CComboItem(int value, const std::wstring& text) : value(value), text(text) {}

int PLUGIN_CALL CComboItem::GetValue()
{
    return value;
}

BSTR PLUGIN_CALL CComboItem::GetText()
{
    return AllocateHostText(text.c_str());
}

} // namespace Detail
} // namespace Plugin
