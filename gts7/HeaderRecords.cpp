// Records about the survey as a whole: DATE, UNITS, TEMP and ATMOS.
#include "gts7/Parser.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/lexical_cast.hpp>

#include <locale>

namespace {

// Two-digit years up to this one are of the 2000s, later ones of the 1900s.
const int LastYearOf2000s = 80;
// A year part this large was written with its century.
const int FirstFullYear = 1000;

int YearOf(int written)
{
    if (written >= FirstFullYear)
        return written;
    return written > LastYearOf2000s ? written + 1900 : written + 2000;
}

// No instrument writes a temperature or pressure of more than a few digits.
// The runtime's text-to-number conversion takes time that grows with the
// square of the length of a digit run (minutes for a megabyte under
// Windows), so a longer text is refused before it is read.
const std::wstring::size_type LongestPlainNumber = 1024;

// The whole text must be one decimal number: "20C" is none.
bool ReadPlainNumber(const std::wstring& text, double& value)
{
    if (text.size() > LongestPlainNumber)
        return false;
    try {
        value = boost::lexical_cast<double>(text);
        return true;
    } catch (const boost::bad_lexical_cast&) {
        return false;
    }
}

} // namespace

// DATE 23.10.98
// Day, month and year, separated by any non-digit (".", "/", "-"); a time
// may follow ("DATE 15/03/07,09:44:26"). The host wants year, month, day
// run together: "19981023". Day and month pass as written.
void CParser::ParseDate(const Fields& fields)
{
    if (fields.empty())
        return;
    std::vector<std::wstring> parts;
    boost::algorithm::split(parts, fields[0], !boost::algorithm::is_digit(std::locale()),
                            boost::algorithm::token_compress_off);
    if (parts.size() < 3)
        return;
    int written = 0;
    try {
        written = boost::lexical_cast<int>(parts[2]);
    } catch (const boost::bad_lexical_cast&) {
        return; // no year, or one beyond any calendar
    }
    const std::wstring date = boost::lexical_cast<std::wstring>(YearOf(written)) + parts[1] + parts[0];
    target->SetDate(date.c_str());
}

// UNITS M,D
// Field 1 is the length unit, field 2 the angle unit. Feet ("F") and gon
// ("G") need other converters; metres ("M") and degrees ("D") switch back
// to the defaults when feet or gon are in force, as in a download of two
// jobs written in different units. Other letters leave the converter in
// force. A switch holds to the end of the pass. The converter replaced is
// released at once; should the host's Release throw, the exception ends
// the import as any other host exception does, the new converter held.
void CParser::ParseUnits(const Fields& fields)
{
    if (fields.empty())
        return;
    if (fields[0] == L"F" && converterProvider) {
        linearConverter = Plugin::CRefPtr<Plugin::ILinearConverter>::Adopt(
            converterProvider->GetLinearConverter(Plugin::LinearKindFeet));
        feetInForce = true;
    } else if (fields[0] == L"M" && feetInForce) {
        // Feet come into force only where there is a provider to ask.
        linearConverter = Plugin::CRefPtr<Plugin::ILinearConverter>::Adopt(
            converterProvider->GetLinearConverter(Plugin::LinearKindDefault));
        feetInForce = false;
    }
    if (fields.size() < 2)
        return;
    // Gon are plain decimals: the host's converter reads them without the
    // DMS normaliser, which the replacement releases.
    if (fields[1] == L"G" && converterProvider) {
        angleConverter = Plugin::CRefPtr<Plugin::IAngleConverter>::Adopt(
            converterProvider->GetAngleConverter(Plugin::AngleKindGon));
        gonInForce = true;
    } else if (fields[1] == L"D" && gonInForce) {
        InstallAngleNormaliser();
        gonInForce = false;
    }
}

// TEMP 20.0,1013.3   (ATMOS is the same record)
// Temperature and pressure as written; no host converter is involved. A
// field that is not a plain number ends the record.
void CParser::ParseAtmosphere(const Fields& fields)
{
    double value = 0.0;
    if (fields.empty() || !ReadPlainNumber(fields[0], value))
        return;
    target->SetTemperature(value);
    if (fields.size() < 2 || !ReadPlainNumber(fields[1], value))
        return;
    target->SetPressure(value);
}
