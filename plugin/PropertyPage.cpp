// The device-type property page: the controller side of the plug-in object.
#include "plugin/ImportPlugin.h"

#include "plugin/BoundaryGuard.h"
#include "plugin/ComboProperty.h"

#include "gts7/DeviceType.h"

namespace {

const wchar_t* const PageTitle = L"Выбор типа прибора";
const wchar_t* const DeviceTypeLabel = L"Тип прибора";
const int DeviceTypeField = 0;

} // namespace

void PLUGIN_CALL CImportPluginImpl::FillPropertyList(Plugin::IPropertyList* list)
{
    // A list the host could not fill stays as it is; the list is kept for
    // the read-back all the same.
    Guarded([&] {
        propertyList = list;
        list->SetTitle(PageTitle);
        std::vector<ComboChoice> choices;
        choices.push_back(ComboChoice(DeviceTypeTopcon, L"Topcon"));
        choices.push_back(ComboChoice(DeviceTypeBerger, L"Berger"));
        // The device type goes out unchanged, also a value other than these
        // two read from the settings; the host decides how to show it.
        AddComboProperty(list, DeviceTypeField, true, DeviceTypeLabel, choices, deviceType);
    });
}

bool PLUGIN_CALL CImportPluginImpl::CanChangeValue(int, int)
{
    return Guarded([] { return true; });
}

bool PLUGIN_CALL CImportPluginImpl::CanApply()
{
    return Guarded([] { return true; });
}

void PLUGIN_CALL CImportPluginImpl::ApplyPropertyList()
{
    // A read-back the host's list breaks off keeps the device type it had.
    Guarded([&] {
        // Without a fill there is no list to read.
        if (!propertyList)
            return;
        // A host that writes nothing leaves Topcon.
        int value = DeviceTypeTopcon;
        propertyList->GetFieldValue(DeviceTypeField, &value);
        deviceType = value;
    });
}

void PLUGIN_CALL CImportPluginImpl::Dismiss()
{
    Guarded([] {});
}
