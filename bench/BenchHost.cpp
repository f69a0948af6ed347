#include "bench/BenchHost.h"

namespace {

bool AcceptNonEmpty(const wchar_t* text, double* value)
{
    *value = 0.0;
    return text[0] != L'\0';
}

} // namespace

bool PLUGIN_CALL CBenchLinearConverter::Convert(const wchar_t* text, double* value)
{
    return AcceptNonEmpty(text, value);
}

bool PLUGIN_CALL CBenchAngleConverter::Convert(const wchar_t* text, double* value)
{
    return AcceptNonEmpty(text, value);
}

Plugin::IAngleConverter* PLUGIN_CALL CBenchConverterProvider::GetAngleConverter(int)
{
    angle.AddRef();
    return &angle;
}

Plugin::ILinearConverter* PLUGIN_CALL CBenchConverterProvider::GetLinearConverter(int)
{
    linear.AddRef();
    return &linear;
}

Plugin::IConverterProvider* PLUGIN_CALL CBenchTarget::GetConverterProvider()
{
    provider.AddRef();
    return &provider;
}
