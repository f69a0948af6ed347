/*
 * Counts references on host objects and reports on them. Hold and Drop count and log the host's
 * own references, and CountUp and CountDown count and log the plug-in's. The registry deletes its
 * objects only when it goes, and it lists those still held and those off balance.
 */
#include "hostkit/Counted.h"

#include "hostkit/CallText.h"
#include "hostkit/HostCall.h"

#include <stdexcept>

namespace HostKit {

Counted::Counted(Registry& registry, std::string name)
    : log(registry.Log()), options(registry.Behaviour()), name(std::move(name))
{
}

void Counted::Hold()
{
    Counting(+1);
    ++addRefs;
    if (options.logCounting && log.On()) {
        const HostCall::Scope mark;
        log.AddOwn(name + ".AddRef()");
    }
}

void Counted::Drop()
{
    Counting(-1);
    ++releases;
    if (options.logCounting && log.On()) {
        const HostCall::Scope mark;
        log.AddOwn(name + ".Release()");
    }
}

void Counted::CountUp()
{
    Counting(+1);
    ++addRefs;
    if (options.logCounting && log.On()) {
        const HostCall::Scope mark;
        log.Add(name + ".AddRef()");
    }
}

bool Counted::CountDown()
{
    Counting(-1);
    // Read after the decrement, so last is true only when this Release brought the count to
    // exactly zero; a Release too many gives -1 and false.
    const bool last = count == 0;
    ++releases;
    if (options.logCounting && log.On()) {
        const HostCall::Scope mark;
        log.Add(name + ".Release()", Flag(last));
    }
    if (!options.throwOnRelease.empty()) {
        const auto fault = options.throwOnRelease.find(name);
        // With {"angle1", 1}, the first Release turns 1 into 0 without throwing, and the second
        // finds 0, leaves -1 and throws. From -1 none throws again, and the count has already gone
        // down, so the reference is given back.
        if (fault != options.throwOnRelease.end() && fault->second >= 0 && fault->second-- == 0) {
            const HostCall::Scope mark;
            throw std::runtime_error(name + ".Release failure");
        }
    }
    return last;
}

Registry::~Registry()
{
    for (Counted* object : objects)
        delete object;
}

std::vector<Counted*> Registry::Alive() const
{
    std::vector<Counted*> alive;
    // Objects with a zero or negative count are not listed.
    for (Counted* object : objects)
        if (object->Count() > 0)
            alive.push_back(object);
    return alive;
}

std::vector<std::string> Registry::Describe() const
{
    std::vector<std::string> held;
    for (const Counted* object : Alive())
        held.push_back(object->Name() + " (" + std::to_string(object->Count())
                       + (object->Count() == 1 ? " reference)" : " references)"));
    return held;
}

std::string Registry::Unbalanced() const
{
    std::string report;
    for (const Counted* object : objects) {
        // Any nonzero count is reported, negative ones too, as in "provider count 1 (2 AddRef, 1
        // Release)".
        if (object->Count() != 0) {
            if (!report.empty())
                report += "; ";
            report += object->Name() + " count " + std::to_string(object->Count()) + " ("
                      + std::to_string(object->AddRefs()) + " AddRef, " + std::to_string(object->Releases())
                      + " Release)";
        }
        if (object->UsesWithoutReference() != 0) {
            if (!report.empty())
                report += "; ";
            report += object->Name() + " used " + std::to_string(object->UsesWithoutReference())
                      + " times without a reference";
        }
    }
    return report;
}

} // namespace HostKit
