/*
 * Writes a file's points as CSV text: a byte-order mark and a header, then one CRLF-ended row per
 * point of each part. Numbers pass through Millimetres and text through CsvField, and every row
 * ends with the part's unit and number.
 */
#include "host/points/PointsCsv.h"

#include "host/text/WideText.h"

#include <charconv>
#include <cmath>

namespace Host {
namespace Points {

std::string Millimetres(double value)
{
    // What rounds to zero is written without its sign.
    if (std::fabs(value) < 0.0005)
        value = 0;
    // Example: -0.0004 was set to 0 above and gives "0.000"; 1234.5678 gives "1234.568", with a
    // point in every locale, since to_chars does not use the locale.
    char digits[64];
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 3);
    return std::string(digits, written.ptr);
}

std::string CsvField(const std::string& utf8)
{
    // Example: a"b is written as "a""b", with outer quotes added and the inner quote doubled; a
    // name with no comma, quote, line break or edge space is returned unchanged.
    const bool quoted = utf8.find_first_of(",\"\r\n") != std::string::npos
        || (!utf8.empty() && (utf8.front() == ' ' || utf8.back() == ' '));
    if (!quoted)
        return utf8;
    std::string field = "\"";
    for (const char c : utf8) {
        if (c == '"')
            field += '"';
        field += c;
    }
    return field + "\"";
}

namespace {

std::string Optional(const std::optional<double>& value)
{
    return value ? Millimetres(*value) : std::string();
}

} // namespace

std::string PointsCsv(const FilePoints& parts)
{
    std::string csv = "\xEF\xBB\xBF" "name,north,east,height,code,fixed,unit,part\r\n";
    for (const PartPoints& part : parts) {
        // The unit and part number are the same for every row of a part, so the row tail is built
        // once per part.
        const std::string tail = std::string(",") + UnitName(part.unit) + "," + std::to_string(part.part) + "\r\n";
        for (const PointRow& row : part.points) {
            csv += CsvField(ToUtf8(row.name));
            csv += ',';
            // A point without a position leaves north and east empty rather than writing zeros.
            csv += row.position ? Millimetres(row.position->north) : std::string();
            csv += ',';
            csv += row.position ? Millimetres(row.position->east) : std::string();
            csv += ',';
            csv += Optional(row.height);
            csv += ',';
            csv += CsvField(ToUtf8(row.code));
            csv += ',';
            csv += CsvField(FixedWords(row.fixed, row.station));
            csv += tail;
        }
    }
    return csv;
}

} // namespace Points
} // namespace Host
