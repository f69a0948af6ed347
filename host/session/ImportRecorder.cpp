/*
 * Receives every call the plug-in makes on the import target and on the host's converters, and
 * fans each one out. The call log gets it first, then the delivery audit, which checks deliveries
 * against the book's lines, then the field-book builder, which records the data, and then the
 * observer, which shows progress and messages. Files are bracketed: BeginFile closes the audit's
 * report on the previous file and opens the next, NeedFile opens an unnamed file when data comes
 * before any BeginFile, and Finish closes the last one. currentLine, currentPath and currentShown
 * carry the file and line over to later calls such as error reports.
 */
#include "host/session/ImportRecorder.h"

#include "host/session/ConverterKinds.h"

#include <filesystem>
#include <system_error>

namespace Host {

namespace {

// The text of a call, copied: the plug-in's is valid only during it.
std::wstring TextOf(const wchar_t* text)
{
    // A null text is read as empty.
    return text ? std::wstring(text) : std::wstring();
}

bool IsFolder(const std::wstring& path)
{
    std::error_code failed;
    // The error_code overload keeps a missing or unreadable path from throwing; such a path reads
    // as not a folder.
    return !path.empty() && std::filesystem::is_directory(std::filesystem::path(path), failed);
}

} // namespace

ImportRecorder::ImportRecorder(FieldBook& book, DeliveryAudit& audit, HostKit::CallLog& trace,
                               ImportObserver& observer, const ImportSetup& setup)
    : setup(setup), builder(book, setup.book), audit(audit), trace(trace), observer(observer)
{
}

void ImportRecorder::Called(const HostKit::TargetCall& call)
{
    // The call is logged before dispatch, so the trace holds every call, including those that file
    // nothing.
    trace.Called(call);
    using HostKit::Slot;
    switch (call.slot) {
    case Slot::BeginFile: BeginFile(call.text); return;
    case Slot::SetCurrentLine:
        currentLine = call.integer;
        audit.SetCurrentLine(call.integer);
        // The builder learns whether the audit delivers held-back values on this line.
        builder.SetCurrentLine(call.integer, audit.DeliversHeldBack(call.integer));
        return;
    case Slot::ReportWarning: // warnings are messages the user must see as well
    case Slot::ReportError: Report(call.text); return;
    case Slot::SetProgress:
        audit.SetProgress(static_cast<float>(call.number));
        builder.SetProgress(static_cast<float>(call.number));
        observer.Progress(static_cast<float>(call.number));
        return;
    case Slot::DeclareResectionPoint:
        NeedFile();
        builder.DeclareResectionPoint(TextOf(call.text));
        return;
    default: break;
    }
    // Slots that deliver no data give an empty set; only data slots go past this point.
    const CallSet delivered = DeliveredBy(call.slot);
    if (delivered == 0)
        return; // the provider, the answers and the reserved slots file nothing
    NeedFile();
    switch (call.slot) {
    case Slot::BeginStation:
        audit.StationBegun();
        builder.BeginStation(TextOf(call.text));
        return;
    case Slot::BeginTarget:
        // HeldBack is read before BeginTarget runs, so the audit sees the builder's state from
        // before the new target.
        audit.TargetBegun(builder.HeldBack());
        builder.BeginTarget(TextOf(call.text));
        return;
    default: break;
    }
    // Station and target openings have already returned above, so only the value setters are
    // counted as delivered.
    audit.Delivered(delivered);
    switch (call.slot) {
    case Slot::SetCoordinateX: builder.SetCoordinateX(call.number); break;
    case Slot::SetCoordinateY: builder.SetCoordinateY(call.number); break;
    case Slot::SetCoordinateZ: builder.SetCoordinateZ(call.number); break;
    case Slot::MarkStationBP: builder.MarkStationBP(); break;
    case Slot::SetPointCode: builder.SetPointCode(TextOf(call.text)); break;
    case Slot::SetBacksightPoint: builder.SetBacksightPoint(TextOf(call.text)); break;
    case Slot::SetBacksightAngle: builder.SetBacksightAngle(call.number); break;
    case Slot::SetDate: builder.SetDate(TextOf(call.text)); break;
    case Slot::SetInstrumentHeight: builder.SetInstrumentHeight(call.number); break;
    case Slot::SetPressure: builder.SetPressure(call.number); break;
    case Slot::SetTemperature: builder.SetTemperature(call.number); break;
    case Slot::SetVerticalAngle: builder.SetVerticalAngle(call.number); break;
    case Slot::SetHorizontalAngle: builder.SetHorizontalAngle(call.number); break;
    case Slot::SetTargetHeight: builder.SetTargetHeight(call.number); break;
    case Slot::SetSlopeDistance: builder.SetSlopeDistance(call.number); break;
    case Slot::SetHorizontalDistance: builder.SetHorizontalDistance(call.number); break;
    case Slot::SetHeightDifference: builder.SetHeightDifference(call.number); break;
    default: break;
    }
}

std::wstring ImportRecorder::Shown(const std::wstring& path)
{
    // The plug-in names the books in the order it was handed them; one
    // that names another path is looked for among them all.
    const std::size_t index = filesBegun++;
    // filesBegun advances on every call, matched or not. If the books were handed as a.txt, b.txt
    // and the plug-in begins b.txt first, index 0 names a.txt, so the search over all names finds
    // b.txt.
    if (index < setup.names.size() && setup.names[index].path == path)
        return setup.names[index].shown;
    for (const BookName& name : setup.names)
        if (name.path == path)
            return name.shown;
    // A path the host never handed out is shown as it came.
    return path;
}

void ImportRecorder::BeginFile(const wchar_t* path)
{
    currentPath = TextOf(path);
    currentShown = Shown(currentPath);
    // The line stays -1 until the plug-in sets a line in this file.
    currentLine = -1;
    // The file before is done once the audit has its report.
    audit.FileDone();
    builder.BeginFile(currentPath, currentShown);
    // The host's one read of the book, before the plug-in reads it: its
    // lines tell the audit what did not arrive, its encoding the model
    // which code page the names were read in.
    BookCopy copy = setup.read ? setup.read(currentPath) : BookCopy();
    // The thread's code page applies only to a narrow thread-ANSI book; any other encoding, or an
    // empty copy when setup.read is unset, gives 0.
    builder.SetCodePage(copy.Encoding() == LineEncoding::ThreadAnsi && !copy.Wide() ? setup.codePage : 0);
    audit.BeginFile(BookLines(std::move(copy)));
    fileOpen = true;
    observer.FileBegun(currentShown);
}

void ImportRecorder::NeedFile()
{
    if (fileOpen)
        return;
    // This is the same closing step as in BeginFile, followed by a file with no path and no lines.
    audit.FileDone();
    builder.BeginFile(std::wstring());
    audit.BeginFile(BookLines());
    fileOpen = true;
}

void ImportRecorder::Report(const wchar_t* text)
{
    NeedFile();
    MessageCatalog none;
    // Without a catalog, messages are described from an empty one.
    const MessageCatalog& catalog = setup.catalog ? *setup.catalog : none;
    // Whether the current path is a folder is passed on; the empty path of an unnamed file never
    // is one.
    const Message message = catalog.Describe(currentLine, TextOf(text), IsFolder(currentPath));
    builder.ReportError(message);
    observer.Message(currentShown, message);
}

void ImportRecorder::HandedOut(HostKit::ConverterKind which, bool given)
{
    // Every hand-out is noted, angle or length, given or refused; only a given length kind that
    // the host knows changes the builder's unit.
    audit.UnitsSwitched();
    if (which.quantity != HostKit::Quantity::Length || !given)
        return;
    if (const std::optional<LinearUnit> unit = ConverterKinds::UnitOf(which.kind))
        builder.SetLinearUnit(*unit);
}

void ImportRecorder::Rejected(HostKit::Quantity quantity, const wchar_t* text)
{
    NeedFile();
    // Any quantity other than angle is filed as a length.
    audit.Rejected(quantity == HostKit::Quantity::Angle ? ValueKind::Angle : ValueKind::Length, TextOf(text));
}

void ImportRecorder::Finish()
{
    audit.FileDone();
    builder.Finish();
    // A data call after this opens a new unnamed file through NeedFile.
    fileOpen = false;
}

} // namespace Host
