/*
 * The dry-pass target hands each general operation to the host's target unchanged and returns its
 * answer, so cancellation, progress, warnings and options behave as in the real pass.
 */
#include "gts7/EmptyImportTarget.h"

// The parser asks this for its converters in both passes, so the dry pass converts lengths and
// angles as the real pass does.
Plugin::IConverterProvider* PLUGIN_CALL CEmptyImportTarget::GetConverterProvider()
{
    return wrappedTarget->GetConverterProvider();
}

void PLUGIN_CALL CEmptyImportTarget::BeginFile(const wchar_t* path)
{
    wrappedTarget->BeginFile(path);
}

void PLUGIN_CALL CEmptyImportTarget::SetCurrentLine(int line)
{
    wrappedTarget->SetCurrentLine(line);
}

bool PLUGIN_CALL CEmptyImportTarget::IsCancelled()
{
    return wrappedTarget->IsCancelled();
}

bool PLUGIN_CALL CEmptyImportTarget::ReportWarning(const wchar_t* text)
{
    return wrappedTarget->ReportWarning(text);
}

void PLUGIN_CALL CEmptyImportTarget::ReportError(const wchar_t* text)
{
    wrappedTarget->ReportError(text);
}

void PLUGIN_CALL CEmptyImportTarget::SetProgress(float percent)
{
    wrappedTarget->SetProgress(percent);
}

int PLUGIN_CALL CEmptyImportTarget::GetOption(const wchar_t* name, int defaultValue)
{
    return wrappedTarget->GetOption(name, defaultValue);
}
