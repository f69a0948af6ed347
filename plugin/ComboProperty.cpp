#include "plugin/ComboProperty.h"

#include "plugin/ComboItem.h"
#include "plugin/EnumeratorImpl.h"

#include "sdk/RefPtr.h"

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
        // Reserved above: the push cannot throw and leak the item.
        held.items.push_back(Plugin::MakeCounted<Plugin::Detail::CComboItem>(choice.first, choice.second).Detach());
    }

    Plugin::CEnumeratorImpl<std::vector<Plugin::IComboItem*> > enumerator(held.items);
    return list->AddComboField(fieldId, flag, label, &enumerator, currentValue);
}
