// The host kit's property list as the tests use it: it walks a combo
// field's items from where the page's enumerator stands, keeps a reference
// only on the items whose values a test names in keepValues (TakeItems
// hands them over), and answers GetFieldValue only with a value the test
// chose. Every call is logged:
//   list.SetTitle("Выбор типа прибора")
//   list.AddComboField(0, true, "Тип прибора", items, 0)
//   items.IsValid() -> true   items.GetCurrent() -> item0   item0.GetValue() -> 0   ...
//   list.GetFieldValue(0)
#pragma once

#include "tests/support/CallLog.h"

#include "hostkit/PropertyList.h"

class FakePropertyList : public HostKit::PropertyList {
public:
    explicit FakePropertyList(CallLog& log) : PropertyList(log)
    {
        walkFromStart = false;
        keepEvery = false;
        answersShownValues = false;
    }
};
