// AddComboProperty: offers one combo field to the host's property list.
#pragma once

#include "sdk/PropertyList.h"

#include <string>
#include <utility>
#include <vector>

// One choice of a combo field: the value the field takes, the text shown.
typedef std::pair<int, std::wstring> ComboChoice;

// Offers `choices`, in order, as field `fieldId` with `currentValue`
// selected, and answers what AddComboField answered. The items live on only
// where the host took a reference of its own during the call.
bool AddComboProperty(Plugin::IPropertyList* list, int fieldId, bool flag, const wchar_t* label,
                      const std::vector<ComboChoice>& choices, int currentValue);
