// The trace of gts7-import --trace: the calls of the host's log (the kit's
// one text form, hostkit/CallText.h), each indented under the one it came
// during, with its result. A result that comes after nested calls stands
// on a line of its own, at its call's indent:
//
//   plugin.Import(files, target)
//     files.Reset()
//     SetProgress(0)
//   controller.FillPropertyList(list)
//     list.AddComboField(0, true, "Тип прибора", items, 0)
//       items.Reset()
//     -> true
//
// Calls the host makes are named after the plug-in's objects (plugin,
// controller, items, item0); calls the plug-in makes after the host's
// (provider, linear0#1, settings, list, files), the import target's with
// no name. The host's own references on its objects are left out.
#pragma once

#include "hostkit/CallLog.h"

#include <string>
#include <vector>

namespace Host {

std::vector<std::string> TraceLines(const HostKit::CallLog& log);

} // namespace Host
