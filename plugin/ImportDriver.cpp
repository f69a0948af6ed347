// The body of Import: walks the host's file list and runs the two passes
// over each file.
#include "ImportPlugin.h"

void PLUGIN_CALL CImportPluginImpl::Import(Plugin::IEnumerator<const wchar_t*>* /*files*/,
                                           Plugin::IImportTarget* /*target*/)
{
    // The driver arrives with the record reader.
}

void CImportPluginImpl::ImportFile(const std::wstring& /*path*/, Plugin::IImportTarget* /*target*/) {}

void CImportPluginImpl::RunPass(Plugin::IImportTarget* /*target*/, bool /*dryRun*/,
                                const std::vector<std::wstring>& /*lines*/)
{
}
