#include "plugin/ComboProperty.h"

#include "plugin/ComboItem.h"
#include "plugin/EnumeratorImpl.h"

namespace {

// The page's own reference on each item, given back in order once the host
// has seen them, also when the host's list throws.
class CItemReferences {
public:
    ~CItemReferences()
    {
        for (Plugin::IComboItem* item : items)
            item->Release();
    }

    std::vector<Plugin::IComboItem*> items;
};

} // namespace

bool AddComboProperty(Plugin::IPropertyList* list, int fieldId, bool flag, const wchar_t* label,
                      const std::vector<ComboChoice>& choices, int currentValue)
{
    CItemReferences held;
    held.items.reserve(choices.size());
    for (const ComboChoice& choice : choices) {
        Plugin::IComboItem* item = new Plugin::Detail::CComboItem(choice.first, choice.second);
        item->AddRef();
        held.items.push_back(item); // reserved above: cannot throw and leak the item
    }

    Plugin::CEnumeratorImpl<std::vector<Plugin::IComboItem*> > enumerator(held.items);
    return list->AddComboField(fieldId, flag, label, &enumerator, currentValue);
}
