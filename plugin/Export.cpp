// The module's only export.
#include "sdk/Export.h"

#include "plugin/BoundaryGuard.h"
#include "plugin/ImportPlugin.h"

Plugin::IPlugin* CreatePlugin()
{
    // No memory means no object: the host receives null.
    return Guarded([]() -> Plugin::IPlugin* {
        CImportPluginImpl* plugin = new CImportPluginImpl();
        plugin->AddRef();
        return plugin;
    });
}
