// The device-type property page: the controller side of the plug-in object.
#include "ImportPlugin.h"

void PLUGIN_CALL CImportPluginImpl::FillPropertyList(Plugin::IPropertyList* list)
{
    propertyList = list;
}

bool PLUGIN_CALL CImportPluginImpl::CanChangeValue(int, int)
{
    return true;
}

bool PLUGIN_CALL CImportPluginImpl::CanApply()
{
    return true;
}

void PLUGIN_CALL CImportPluginImpl::ApplyPropertyList() {}

void PLUGIN_CALL CImportPluginImpl::Dismiss() {}
