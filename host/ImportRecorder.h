// The host's sink for the kit's import target: files what the plug-in
// delivers into a FieldBook, logs every call into the trace, and passes
// files, progress and messages on for display.
#pragma once

#include "host/FieldBook.h"
#include "host/MessageCatalog.h"

#include "hostkit/CallLog.h"
#include "hostkit/Converters.h"
#include "hostkit/TargetCall.h"

#include <string>

namespace Host {

// What the host shows while an import runs.
class ImportObserver {
public:
    virtual ~ImportObserver() {}
    virtual void FileBegun(const std::wstring& path) = 0;
    virtual void Progress(float percent) = 0;
    virtual void Message(const std::wstring& path, const Host::Message& message) = 0;
};

// What an import is told besides its files.
struct ImportSetup {
    const MessageCatalog* catalog = 0; // null: messages without numbers
    BookObserver* listing = 0;         // told of each station and file when done
    bool keepStations = true;          // false: stations go once the listing has them
    bool scanBooks = true;             // read each book's lines for the import report
};

class ImportRecorder : public HostKit::TargetSink, public HostKit::ConverterWatch {
public:
    ImportRecorder(FieldBook& book, HostKit::CallLog& trace, ImportObserver& observer,
                   const ImportSetup& setup = ImportSetup());

    void Called(const HostKit::TargetCall& call) override;

    // A converter asked for within a line switched the units (UNITS).
    void HandedOut() override { builder.UnitsSwitched(); }
    void Rejected(HostKit::Quantity quantity, const wchar_t* text) override;

    // The import is over: the last file is done.
    void Finish() { builder.Finish(); }

private:
    void BeginFile(const wchar_t* path);
    void Report(const wchar_t* text);

    ImportSetup setup;
    FieldBookBuilder builder;
    HostKit::CallLog& trace;
    ImportObserver& observer;
    std::wstring currentPath;
    int currentLine = -1;
};

} // namespace Host
