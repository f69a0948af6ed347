// The parser itself: what it holds, how a line reaches its record handler,
// and the delivery of held-back resection observations.
#include "gts7/Parser.h"

#include "gts7/AngleDmsConverter.h"
#include "gts7/ResectionSets.h"

#include <boost/bind/bind.hpp>

using boost::placeholders::_1;

CParser::CParser(Plugin::IImportTarget* hostTarget, bool dryPass, int device)
    : realTarget(hostTarget),
      target(0),
      recognised(false),
      currentResection(0),
      dryRun(dryPass),
      nullTarget(hostTarget),
      stationOpen(false),
      deviceType(device),
      feetInForce(false),
      gonInForce(false)
{
    // Records this reader understands. Keywords of other records a GTS-7
    // file carries (JOB, INST, SCALE, NAME, OFFSET, NOTE, ...) are left out
    // on purpose: their lines are skipped without a word.
    static const struct {
        const wchar_t* keyword;
        void (CParser::*handler)(const Fields&);
    } table[] = {
        {L"DATE", &CParser::ParseDate},
        {L"UNITS", &CParser::ParseUnits},
        {L"TEMP", &CParser::ParseAtmosphere},
        {L"ATMOS", &CParser::ParseAtmosphere},
        {ResectionSets::StationKeyword, &CParser::ParseStation},
        {L"XYZ", &CParser::ParseCoordinates},
        {L"XYH", &CParser::ParseCoordinates},
        {L"YXZ", &CParser::ParseCoordinates},
        {L"YXH", &CParser::ParseCoordinates},
        {L"BKB", &CParser::ParseBacksight},
        {L"BS", &CParser::ParseTarget},
        {L"FS", &CParser::ParseTarget},
        {L"SS", &CParser::ParseTarget},
        {L"HV", &CParser::ParseAngles},
        {ResectionSets::FillingKeyword, &CParser::ParseSlopeObservation},
        {L"HD", &CParser::ParseHorizontalObservation},
        {ResectionSets::ObservationKeyword, &CParser::ParseResectionObservation},
    };
    for (const auto& row : table)
        handlers.insert(std::make_pair(std::wstring(row.keyword),
                                       Handler(boost::bind(row.handler, this, _1))));

    // The dry pass reads the whole file without the host seeing its data.
    target = dryRun ? static_cast<Plugin::IImportTarget*>(&nullTarget) : realTarget;

    // Both passes get the host's provider: the null target forwards this.
    converterProvider = Plugin::CRefPtr<Plugin::IConverterProvider>::Adopt(target->GetConverterProvider());
    if (converterProvider)
        linearConverter = Plugin::CRefPtr<Plugin::ILinearConverter>::Adopt(
            converterProvider->GetLinearConverter(Plugin::LinearKindDefault));

    InstallAngleNormaliser();
}

void CParser::InstallAngleNormaliser()
{
    // The host's DMS converter is held once, by the normaliser, and the
    // normaliser once, by us. The converter it replaces goes before our
    // temporary reference does. Both are given back here rather than by a
    // destructor, so that a host whose Release throws ends the import as
    // any host exception does.
    Plugin::CRefPtr<Plugin::IAngleConverter> hostAngles;
    if (converterProvider)
        hostAngles = Plugin::CRefPtr<Plugin::IAngleConverter>::Adopt(
            converterProvider->GetAngleConverter(Plugin::AngleKindDms));
    angleConverter = Plugin::MakeCounted<CAngleDMSConverter>(hostAngles.Get());
    hostAngles = Plugin::CRefPtr<Plugin::IAngleConverter>();
}

// Members go in reverse order of declaration: pending observations are
// dropped undelivered (Finish has emptied the list after a whole pass), the
// converters are released before the provider that made them. A host's
// Release that throws here is dropped by its holder, and the others are
// still released: there is no clean way to stop in a destructor.
CParser::~CParser() {}

void CParser::ParseLine(std::wstring_view line)
{
    std::wstring_view keyword;
    if (!splitter.Split(line, keyword, fields))
        return;

    // Keywords are matched whole and case-sensitively; a line whose keyword
    // is not in the table is not ours to read and is skipped on purpose.
    const KeywordTable::const_iterator found = handlers.find(keyword);
    if (found == handlers.end())
        return;

    found->second(fields);
    recognised = true;
}

void CParser::Finish()
{
    FlushResections();
}

bool CParser::IsRecognised() const
{
    return recognised;
}

void CParser::FlushResections()
{
    // Each observation becomes an ordinary target of the station last
    // begun. The height goes last, after the values its SD line carried.
    for (const ResectionObservation& observation : pendingResections) {
        target->BeginTarget(observation.pointName.c_str());
        if (observation.horizontalAngle)
            target->SetHorizontalAngle(*observation.horizontalAngle);
        if (observation.verticalAngle)
            target->SetVerticalAngle(*observation.verticalAngle);
        if (observation.slopeDistance)
            target->SetSlopeDistance(*observation.slopeDistance);
        if (observation.targetHeight)
            target->SetTargetHeight(*observation.targetHeight);
    }
    pendingResections.clear();
    ForgetCurrentResection();
}

void CParser::ForgetCurrentResection()
{
    currentResection = 0;
}

bool CParser::ConvertLength(const std::wstring& text, double& value)
{
    return linearConverter && linearConverter->Convert(text.c_str(), &value);
}

bool CParser::ConvertAngle(const std::wstring& text, double& value)
{
    return angleConverter && angleConverter->Convert(text.c_str(), &value);
}
