// The module's only export.
#include "sdk/Export.h"

#include "plugin/ImportPlugin.h"

#include <new>

Plugin::IPlugin* CreatePlugin()
{
    // Nothing may leave the module as an exception: a host built with
    // another compiler cannot catch it and would terminate. No memory
    // means no object.
    try {
        CImportPluginImpl* plugin = new (std::nothrow) CImportPluginImpl();
        if (!plugin)
            return 0;
        plugin->AddRef();
        return plugin;
    } catch (...) {
        return 0;
    }
}
