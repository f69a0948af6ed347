// The module's only export.
#include "sdk/Export.h"

#include "plugin/BoundaryGuard.h"
#include "plugin/ImportPlugin.h"

Plugin::IPlugin* CreatePlugin()
{
    // No memory means no object: the host receives null.
    // The caller's one reference leaves with the object.
    return Guarded([]() -> Plugin::IPlugin* { return Plugin::MakeCounted<CImportPluginImpl>().Detach(); });
}
