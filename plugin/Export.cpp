// The module's only export.
#include "sdk/Export.h"

#include "plugin/BoundaryGuard.h"
#include "plugin/ImportPlugin.h"

Plugin::IPlugin* CreatePlugin()
{
    // The caller's one reference leaves with the object. No memory means
    // no object: the host receives null.
    return Guarded([]() -> Plugin::IPlugin* { return Plugin::MakeCounted<CImportPluginImpl>().Detach(); });
}
