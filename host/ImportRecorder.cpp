/*
 * Turns each call the plug-in makes on the kit's import target into a step on the
 * FieldBookBuilder, after logging it to the trace. Text arguments are copied before they are
 * handed on. BeginFile and SetCurrentLine keep the current path and line, and every reported
 * message is numbered against the last ones announced. Progress and messages also go to the
 * observer for display. Unit switches and rejected values arrive through the converter watch and
 * go to the builder as well. Finish closes the last file once no more calls come.
 */
#include "host/ImportRecorder.h"

#include "host/LineScan.h"

#include <filesystem>
#include <system_error>

namespace Host {

namespace {

// The text of a call, copied: the plug-in's is valid only during it.
std::wstring TextOf(const wchar_t* text)
{
    // A null pointer gives an empty string rather than being used to build one.
    return text ? std::wstring(text) : std::wstring();
}

// The error_code overload makes a missing or unreadable path report false instead of throwing; an
// empty path is false without asking the filesystem.
bool IsFolder(const std::wstring& path)
{
    std::error_code failed;
    return !path.empty() && std::filesystem::is_directory(std::filesystem::path(path), failed);
}

} // namespace

// The builder fills `book` and is given the setup's listing and keepStations choice.
ImportRecorder::ImportRecorder(FieldBook& book, HostKit::CallLog& trace, ImportObserver& observer,
                               const ImportSetup& setup)
    : setup(setup), builder(book, setup.listing, setup.keepStations), trace(trace), observer(observer)
{
}

void ImportRecorder::Called(const HostKit::TargetCall& call)
{
    // Logging comes before the dispatch, so the trace holds every call in the order received,
    // including those from slots that file nothing.
    trace.Called(call);
    using HostKit::Slot;
    switch (call.slot) {
    case Slot::BeginFile: BeginFile(call.text); break;
    case Slot::SetCurrentLine:
        // Kept here as well as in the builder, because Report numbers messages with it.
        currentLine = call.integer;
        builder.SetCurrentLine(call.integer);
        break;
    // Falls through: a warning takes the same path as an error and is filed through ReportError.
    case Slot::ReportWarning: // warnings are messages the user must see as well
    case Slot::ReportError: Report(call.text); break;
    case Slot::SetProgress:
        // The double is narrowed to float for both the builder and the observer.
        builder.SetProgress(static_cast<float>(call.number));
        observer.Progress(static_cast<float>(call.number));
        break;
    case Slot::DeclareResectionPoint: builder.DeclareResectionPoint(TextOf(call.text)); break;
    case Slot::SetCoordinateX: builder.SetCoordinateX(call.number); break;
    case Slot::SetCoordinateY: builder.SetCoordinateY(call.number); break;
    case Slot::SetCoordinateZ: builder.SetCoordinateZ(call.number); break;
    case Slot::MarkStationBP: builder.MarkStationBP(); break;
    case Slot::SetPointCode: builder.SetPointCode(TextOf(call.text)); break;
    case Slot::BeginStation: builder.BeginStation(TextOf(call.text)); break;
    case Slot::SetBacksightPoint: builder.SetBacksightPoint(TextOf(call.text)); break;
    case Slot::SetBacksightAngle: builder.SetBacksightAngle(call.number); break;
    case Slot::SetDate: builder.SetDate(TextOf(call.text)); break;
    case Slot::SetInstrumentHeight: builder.SetInstrumentHeight(call.number); break;
    case Slot::BeginTarget: builder.BeginTarget(TextOf(call.text)); break;
    case Slot::SetPressure: builder.SetPressure(call.number); break;
    case Slot::SetTemperature: builder.SetTemperature(call.number); break;
    case Slot::SetVerticalAngle: builder.SetVerticalAngle(call.number); break;
    case Slot::SetHorizontalAngle: builder.SetHorizontalAngle(call.number); break;
    case Slot::SetTargetHeight: builder.SetTargetHeight(call.number); break;
    case Slot::SetSlopeDistance: builder.SetSlopeDistance(call.number); break;
    case Slot::SetHorizontalDistance: builder.SetHorizontalDistance(call.number); break;
    case Slot::SetHeightDifference: builder.SetHeightDifference(call.number); break;
    default: break; // the provider, the answers and the reserved slots file nothing
    }
}

void ImportRecorder::BeginFile(const wchar_t* path)
{
    currentPath = TextOf(path);
    // Reset so that a message before the first SetCurrentLine carries line -1, which the JSON
    // listing writes as null.
    currentLine = -1;
    // The host reads the book too, with the module's reader, before the
    // plug-in does: its lines tell the report what did not arrive.
    builder.BeginFile(currentPath, setup.scanBooks ? ScanBook(currentPath) : LineScan());
    observer.FileBegun(currentPath);
}

// Without a catalog, a default-constructed one describes the message; the catalog is also told
// whether the current path is a folder.
void ImportRecorder::Report(const wchar_t* text)
{
    MessageCatalog none;
    const MessageCatalog& catalog = setup.catalog ? *setup.catalog : none;
    const Message message = catalog.Describe(currentLine, TextOf(text), IsFolder(currentPath));
    builder.ReportError(message);
    observer.Message(currentPath, message);
}

void ImportRecorder::Rejected(HostKit::Quantity quantity, const wchar_t* text)
{
    // Any quantity other than Angle is filed as a length.
    builder.Rejected(quantity == HostKit::Quantity::Angle ? ValueKind::Angle : ValueKind::Length, TextOf(text));
}

} // namespace Host
