/*
 * Implements the host side of an import, recording every call the plug-in makes in the call log.
 * FileList hands the plug-in its paths through an enumerator that starts before the first entry,
 * and ImportTarget names each path by its role when BeginFile arrives. ImportTarget gives out one
 * ConverterProvider and adds a reference on each request; the provider hands out converters from
 * fixed pools, each started with one reference. Converters parse text as a plain decimal or, for
 * the DMS angle kind, as dotted degrees.minutes.seconds. CheckAllReleased reports any provider or
 * converter whose count did not return to zero or went below it.
 */
#include "tests/abi/msvc/ImportSide.h"

#include "tests/abi/msvc/CallLog.h"
#include "tests/abi/msvc/Report.h"

// Places shown of a delivered double: more than any field book writes.
static const int ValuePlaces = 6;
// Places shown of a single-precision progress: enough to tell it from the
// double-precision quotient.
static const int ProgressPlaces = 7;

// ---- The file list ----

void FileList::Add(const wchar_t* path, const char* role)
{
    // A full list records a failure and drops the path, so count never exceeds Capacity and every
    // index below count is filled.
    if (count == Capacity) {
        Fail(Text() << "the file list holds " << Capacity << " paths at most");
        return;
    }
    paths[count] = path;
    roles[count] = role;
    ++count;
}

const char* FileList::RoleOf(const wchar_t* path) const
{
    // Matches by content, not by pointer, so a copied path still finds its role; with duplicate
    // paths the first one's role wins.
    for (int i = 0; i < count; ++i)
        if (WideEquals(paths[i], path))
            return roles[i];
    return 0;
}

bool FileList::IsValid()
{
    // Position starts at -1, so a fresh list is invalid until the first MoveNext; past the last
    // path it rests at count, also invalid.
    const bool valid = position >= 0 && position < count;
    Log().Continue() << "files.IsValid() -> " << TrueFalse(valid);
    return valid;
}

void FileList::MoveNext()
{
    Log().Begin() << "files.MoveNext()";
    // Stops at count, so MoveNext past the end keeps the list invalid rather than letting position
    // run on.
    if (position < count)
        ++position;
}

const wchar_t* FileList::GetCurrent()
{
    Text& line = Log().Continue() << "files.GetCurrent()";
    // Off the list, the call is counted as a failure and the first slot is answered instead.
    if (position < 0 || position >= count) {
        line << " off the list";
        Fail(Text() << "files.GetCurrent() called at position " << position << " of " << count);
        return paths[0];
    }
    line << " -> " << roles[position];
    return paths[position];
}

void FileList::Reset()
{
    Log().Begin() << "files.Reset()";
    // Unlike the constructor's -1, Reset stands on the first path, so GetCurrent may follow it
    // directly.
    position = 0;
}

// ---- Converters ----

// A plain decimal number: an optional minus, digits, and an optional point
// followed by digits.
static bool ReadDecimal(const wchar_t* text, double* value)
{
    // Example: "-12.5" sets negative, reads digits 125 with scale 10 and count 3, and gives -12.5.
    // A lone "-", an empty text, "." and "3." are all refused by the checks below.
    const bool negative = *text == L'-';
    if (negative)
        ++text;
    unsigned long long digits = 0;
    unsigned long long scale = 1;
    int count = 0;
    bool point = false;
    for (; *text; ++text) {
        if (*text == L'.' && !point) {
            point = true;
            continue;
        }
        // A second point, any other character or a 19th digit refuses the text; the cap keeps
        // digits below 10^18, so the unsigned accumulator cannot wrap.
        if (*text < L'0' || *text > L'9' || count == 18)
            return false;
        digits = digits * 10 + (unsigned long long)(*text - L'0');
        if (point)
            scale *= 10;
        ++count;
    }
    if (count == 0 || (point && scale == 1))
        return false;
    // Both are exact in a double, so the quotient is the nearest double to
    // the decimal text, the same one the literal in a test would give.
    *value = (double)digits / (double)scale;
    if (negative)
        *value = -*value;
    return true;
}

// "88.53.32" read as 88.5332: degrees, then minutes and seconds packed
// after the point, as GTS-7 writes them.
static bool ReadDottedDms(const wchar_t* text, double* value)
{
    wchar_t packed[32];
    int length = 0;
    int points = 0;
    // The first point is copied and every later one dropped, so "88.53.32" packs to "88.5332" with
    // points ending at 2.
    for (; *text; ++text) {
        // Leaves room for the terminator in the 32-character buffer; a longer text is refused.
        if (length == 31)
            return false;
        if (*text == L'.' && ++points > 1)
            continue;
        packed[length++] = *text;
    }
    packed[length] = 0;
    // Exactly two points are required, so "88.5" or a four-part text is refused before the packed
    // text is read as a decimal.
    return points == 2 && ReadDecimal(packed, value);
}

template <class Interface>
bool HostConverter<Interface>::Release()
{
    // A release at zero or below is flagged and still decrements, so the check can report both the
    // over-release and the negative count.
    if (count <= 0)
        overReleased = true;
    --count;
    // True only on the release that brings the count exactly to zero.
    return count == 0;
}

template <class Interface>
bool HostConverter<Interface>::Convert(const wchar_t* text, double* value)
{
    Text& line = Log().Continue() << name << kind << "(" << text << ")";
    double read = 0;
    const bool accepted = readsDottedDms ? ReadDottedDms(text, &read) : ReadDecimal(text, &read);
    // On refusal *value is left untouched and the log line gains " refused"; an accepted text adds
    // nothing to the line.
    if (!accepted) {
        line << " refused";
        return false;
    }
    *value = read;
    return true;
}

// Explicit instantiations for both families, since the member definitions are in this file, not
// the header.
template class HostConverter<Plugin::ILinearConverter>;
template class HostConverter<Plugin::IAngleConverter>;

void ConverterProvider::AddRef()
{
    ++count;
}

bool ConverterProvider::Release()
{
    if (count <= 0)
        overReleased = true;
    --count;
    return count == 0;
}

Plugin::IAngleConverter* ConverterProvider::GetAngleConverter(int kind)
{
    Log().Continue() << "GetAngleConverter(" << kind << ")";
    // A full pool records a failure and hands back the last converter again without restarting it,
    // so its count is not reset.
    if (angleCount == Capacity) {
        Fail(Text() << "more than " << Capacity << " angle converters asked for");
        return &angle[Capacity - 1];
    }
    // Only the DMS kind reads dotted text; each request takes a fresh slot, even for a kind
    // already handed out.
    angle[angleCount].Start("angle", kind, kind == Plugin::AngleKindDms);
    return &angle[angleCount++];
}

Plugin::ILinearConverter* ConverterProvider::GetLinearConverter(int kind)
{
    Log().Continue() << "GetLinearConverter(" << kind << ")";
    if (linearCount == Capacity) {
        Fail(Text() << "more than " << Capacity << " linear converters asked for");
        return &linear[Capacity - 1];
    }
    linear[linearCount].Start("linear", kind, false);
    return &linear[linearCount++];
}

template <class Converter>
static void CheckReleased(const char* when, const Converter& converter, int index)
{
    if (converter.count != 0 || converter.overReleased)
        Fail(Text() << when << ": converter " << converter.name << converter.kind << " (the " << index + 1
                    << ". of its family handed out) holds " << converter.count << " references"
                    << (converter.overReleased ? ", and was released once too often" : ""));
}

void ConverterProvider::CheckAllReleased(const char* when) const
{
    if (count != 0 || overReleased)
        Fail(Text() << when << ": the converter provider holds " << count << " references"
                    << (overReleased ? ", and was released once too often" : ""));
    // Only handed-out slots are checked; the index is the order within its family, shown 1-based
    // in the message.
    for (int i = 0; i < linearCount; ++i)
        CheckReleased(when, linear[i], i);
    for (int i = 0; i < angleCount; ++i)
        CheckReleased(when, angle[i], i);
}

// ---- The import target ----

void ImportTarget::LogText(const char* operation, const wchar_t* text)
{
    Log().Continue() << operation << "(" << text << ")";
}

void ImportTarget::LogValue(const char* operation, double value)
{
    (Log().Continue() << operation << "(").Number(value, ValuePlaces) << ")";
}

void ImportTarget::LogCall(const char* operation)
{
    Log().Continue() << operation << "()";
}

Plugin::IConverterProvider* ImportTarget::GetConverterProvider()
{
    Log().Begin() << "GetConverterProvider()";
    // Each request adds a reference the plug-in must give back for CheckAllReleased to find the
    // provider at zero.
    provider.AddRef();
    return &provider;
}

void ImportTarget::BeginFile(const wchar_t* path)
{
    // The lookup is by content, so the log shows the role however the plug-in passes the path; an
    // unknown path is logged in full.
    const char* role = files.RoleOf(path);
    Text& line = Log().Begin() << "BeginFile(";
    if (role)
        line << role << ")";
    else
        line << "a path not on the list: " << path << ")";
}

void ImportTarget::SetCurrentLine(int line)
{
    Log().Begin() << "SetCurrentLine(" << line << ")";
}

bool ImportTarget::IsCancelled()
{
    // Answers false every time, so the host never asks the plug-in to stop.
    LogCall("IsCancelled");
    return false;
}

bool ImportTarget::ReportWarning(const wchar_t* text)
{
    LogText("ReportWarning", text);
    return true;
}

void ImportTarget::ReportError(const wchar_t* text)
{
    LogText("ReportError", text);
}

// The float widens exactly to double before Number rounds it to seven places.
void ImportTarget::SetProgress(float percent)
{
    (Log().Continue() << "SetProgress(").Number(percent, ProgressPlaces) << ")";
}

int ImportTarget::GetOption(const wchar_t* name, int defaultValue)
{
    Log().Continue() << "GetOption(" << name << ", " << defaultValue << ")";
    // Every option answers the plug-in's own default.
    return defaultValue;
}

// From here on, each position only logs its name and argument, doubles at six places, so the log
// shows which slot each call reached.
void ImportTarget::DeclareResectionPoint(const wchar_t* name) { LogText("DeclareResectionPoint", name); }
void ImportTarget::SetCoordinateX(double value) { LogValue("SetCoordinateX", value); }
void ImportTarget::SetCoordinateY(double value) { LogValue("SetCoordinateY", value); }
void ImportTarget::SetCoordinateZ(double value) { LogValue("SetCoordinateZ", value); }
void ImportTarget::MarkStationBP() { LogCall("MarkStationBP"); }
void ImportTarget::Reserved13() { LogCall("Reserved13"); }
void ImportTarget::Reserved14() { LogCall("Reserved14"); }
void ImportTarget::Reserved15() { LogCall("Reserved15"); }
void ImportTarget::SetPointCode(const wchar_t* code) { LogText("SetPointCode", code); }
void ImportTarget::BeginStation(const wchar_t* name) { LogText("BeginStation", name); }
void ImportTarget::SetBacksightPoint(const wchar_t* name) { LogText("SetBacksightPoint", name); }
void ImportTarget::SetBacksightAngle(double value) { LogValue("SetBacksightAngle", value); }
void ImportTarget::SetDate(const wchar_t* date) { LogText("SetDate", date); }
void ImportTarget::SetInstrumentHeight(double value) { LogValue("SetInstrumentHeight", value); }
void ImportTarget::Reserved22() { LogCall("Reserved22"); }
void ImportTarget::Reserved23() { LogCall("Reserved23"); }
void ImportTarget::BeginTarget(const wchar_t* name) { LogText("BeginTarget", name); }
void ImportTarget::SetPressure(double value) { LogValue("SetPressure", value); }
void ImportTarget::SetTemperature(double value) { LogValue("SetTemperature", value); }
void ImportTarget::Reserved27() { LogCall("Reserved27"); }
void ImportTarget::SetVerticalAngle(double value) { LogValue("SetVerticalAngle", value); }
void ImportTarget::SetHorizontalAngle(double value) { LogValue("SetHorizontalAngle", value); }
void ImportTarget::SetTargetHeight(double value) { LogValue("SetTargetHeight", value); }
void ImportTarget::SetSlopeDistance(double value) { LogValue("SetSlopeDistance", value); }
void ImportTarget::Reserved32() { LogCall("Reserved32"); }
void ImportTarget::Reserved33() { LogCall("Reserved33"); }
void ImportTarget::Reserved34() { LogCall("Reserved34"); }
void ImportTarget::SetHorizontalDistance(double value) { LogValue("SetHorizontalDistance", value); }
void ImportTarget::SetHeightDifference(double value) { LogValue("SetHeightDifference", value); }
void ImportTarget::Reserved37() { LogCall("Reserved37"); }
