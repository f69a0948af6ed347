#include "bench/BenchHost.h"

namespace {

// One linear and one angle converter, handed out again for every request.
HostKit::Options SharedConverters()
{
    HostKit::Options options;
    options.oneConverterOfEachInterface = true;
    return options;
}

} // namespace

CBenchHost::CBenchHost()
    : options(SharedConverters()), provider(registry.Make<HostKit::ConverterProvider>(notation)),
      target(*this, provider, options,
             HostKit::SlotsOf({HostKit::Slot::SetCurrentLine, HostKit::Slot::BeginStation, HostKit::Slot::ReportError}))
{
}

void CBenchHost::Called(const HostKit::TargetCall& call)
{
    // The line comes twice in every line of the book.
    if (call.slot == HostKit::Slot::SetCurrentLine) {
        if (call.integer >= 0)
            ++linesSeen;
    } else if (call.slot == HostKit::Slot::BeginStation) {
        ++stations;
    } else if (call.slot == HostKit::Slot::ReportError) {
        ++errors;
    }
}
