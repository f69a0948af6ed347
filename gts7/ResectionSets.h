// How a field book's resection observations go through the parser. A
// RES_OBS record holds an observation back: the book writes it before the
// STN line of the station it belongs to. The first SD record after it fills
// it with two angles and a slope distance, as long as it is still held
// back. Everything held back is delivered, as targets of the station last
// begun, when the next station begins, when a RES_OBS record after a
// station begins the next set, and at the end of the pass.
//
// The parser's handlers decide by these functions; a host that follows a
// pass line by line asks them the same questions. `fields` are a record's
// fields as CRecordSplitter gives them (at least one).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ResectionSets {

// The keywords, as the parser's keyword table has them.
constexpr wchar_t ObservationKeyword[] = L"RES_OBS";
constexpr wchar_t FillingKeyword[] = L"SD";
constexpr wchar_t StationKeyword[] = L"STN";

typedef std::vector<std::wstring> Fields;

// A record that holds a resection observation back, with the name and
// target height of its fields (an empty name too).
inline bool HoldsBack(std::wstring_view keyword)
{
    return keyword == ObservationKeyword;
}

// A record whose values fill the observation held back last, when that one
// still waits for them (see FillAwaitedAfter); otherwise they go to the
// target as usual.
inline bool Fills(std::wstring_view keyword)
{
    return keyword == FillingKeyword;
}

// A record that begins a station: STN with a station name. One without a
// name is dropped, and does nothing here either.
inline bool BeginsStation(std::wstring_view keyword, const Fields& fields)
{
    return keyword == StationKeyword && !fields.empty() && !fields[0].empty();
}

// A record that delivers everything held back before it does its own work:
// one that begins a station or holds a new observation back, while a
// station is open (`stationOpen`, see StationOpenAfter). The end of the
// pass delivers what is left, station or not.
inline bool Delivers(std::wstring_view keyword, const Fields& fields, bool stationOpen)
{
    return stationOpen && (BeginsStation(keyword, fields) || HoldsBack(keyword));
}

// Whether a station is open after the record: a station begun opens one,
// an observation held back closes it. A pass starts with none.
inline bool StationOpenAfter(std::wstring_view keyword, const Fields& fields, bool stationOpen)
{
    if (BeginsStation(keyword, fields))
        return true;
    if (HoldsBack(keyword))
        return false;
    return stationOpen;
}

// Whether the observation held back last still waits for the record that
// fills it, after the record (`fillAwaited`: before it). An observation
// held back waits; the first filling record after it ends the wait, and so
// does a delivery. A pass starts with none.
inline bool FillAwaitedAfter(std::wstring_view keyword, const Fields& fields, bool stationOpen, bool fillAwaited)
{
    if (HoldsBack(keyword))
        return true;
    if (Fills(keyword) || Delivers(keyword, fields, stationOpen))
        return false;
    return fillAwaited;
}

} // namespace ResectionSets
