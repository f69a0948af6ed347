// CParser: reads a GTS-7 field book one line at a time and turns each
// record into calls on an import target.
#pragma once

#include "gts7/RecordSplitter.h"
#include "gts7/ResectionObservation.h"

#include "gts7/EmptyImportTarget.h"
#include "sdk/RefPtr.h"
#include "sdk/Sdk.h"

#include <boost/function.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

class CParser {
public:
    // `target` is the host's target; in a dry run records go to a null
    // target around it, and only resection points reach the host.
    // `deviceType` as gts7/DeviceType.h has it.
    CParser(Plugin::IImportTarget* target, bool dryRun, int deviceType);
    ~CParser();

    // One line of the file without its line terminator. The view need
    // only last for the call.
    void ParseLine(std::wstring_view line);
    // End of the pass: delivers whatever is still pending.
    void Finish();
    // True once any line's keyword was found in the keyword table.
    bool IsRecognised() const;

private:
    typedef std::vector<std::wstring> Fields;
    typedef boost::function<void(const Fields&)> Handler;
    // Ordinary string order: UTF-16 code units compared as unsigned
    // numbers, a shorter string before a longer one that it begins.
    // Compared in line, since keywords are shorter than a call to the
    // runtime's wmemcmp, and a line's keyword is looked up as a view into
    // the line, without a copy.
    struct KeywordOrder {
        typedef void is_transparent;
        bool operator()(std::wstring_view left, std::wstring_view right) const
        {
            const std::size_t common = left.size() < right.size() ? left.size() : right.size();
            for (std::size_t i = 0; i < common; ++i) {
                const unsigned long a = static_cast<unsigned long>(left[i]);
                const unsigned long b = static_cast<unsigned long>(right[i]);
                if (a != b)
                    return a < b;
            }
            return left.size() < right.size();
        }
    };
    typedef std::map<std::wstring, Handler, KeywordOrder> KeywordTable;
    typedef void (PLUGIN_CALL Plugin::IImportTarget::*TargetSetter)(double);
    typedef boost::optional<double> ResectionObservation::*ObservationValue;

    CParser(const CParser&) = delete;
    CParser& operator=(const CParser&) = delete;

    // Header records (HeaderRecords.cpp).
    void ParseDate(const Fields& fields);
    void ParseUnits(const Fields& fields);
    void ParseAtmosphere(const Fields& fields);
    // Station records (StationRecords.cpp).
    void ParseStation(const Fields& fields);
    void ParseCoordinates(const Fields& fields);
    void ParseBacksight(const Fields& fields);
    // Observation records (ObservationRecords.cpp).
    void ParseTarget(const Fields& fields);
    void ParseAngles(const Fields& fields);
    void ParseSlopeObservation(const Fields& fields);
    void ParseHorizontalObservation(const Fields& fields);
    // One SD value: into the observation being filled, else to the target.
    void DeliverSlopeValue(ObservationValue field, TargetSetter setter, double value);
    // Resection observations (ResectionRecords.cpp).
    void ParseResectionObservation(const Fields& fields);

    // The host's DMS converter of kind 1 behind a new normaliser, as
    // `angleConverter` holds it: at construction and on a switch back to
    // degrees.
    void InstallAngleNormaliser();

    // Delivers every pending resection observation to `target` and empties
    // the list.
    void FlushResections();
    void ForgetCurrentResection();

    // A converter the host did not hand out rejects every text.
    bool ConvertLength(const std::wstring& text, double& value);
    bool ConvertAngle(const std::wstring& text, double& value);

    // Declaration order is release order in reverse: the converters go
    // before their provider, the provider before the keyword table.
    Plugin::IImportTarget* realTarget;
    Plugin::IImportTarget* target;
    bool recognised;
    KeywordTable handlers;
    Plugin::CRefPtr<Plugin::IConverterProvider> converterProvider;
    Plugin::CRefPtr<Plugin::ILinearConverter> linearConverter;
    Plugin::CRefPtr<Plugin::IAngleConverter> angleConverter;
    std::vector<ResectionObservation> pendingResections;
    // The record the next SD line fills; when set, the last of the list.
    ResectionObservation* currentResection;
    bool dryRun;
    CEmptyImportTarget nullTarget;
    bool stationOpen;
    int deviceType;

    // The units a UNITS record put in force: a switch back to metres or
    // degrees asks for the default converters again only when feet or gon
    // are in force.
    bool feetInForce;
    bool gonInForce;

    // Scratch space of ParseLine, kept from line to line so that splitting
    // a line reuses the storage of the last one instead of allocating anew.
    // Only the line being parsed is in it.
    Fields fields;
    // Splits every line of the pass, with white space as the global locale
    // classified it when the pass began.
    const CRecordSplitter splitter;
};
