// The host's sink for the kit's import target: every call goes into the
// trace, the book model (host/book/FieldBookBuilder.h) files what the
// plug-in delivered, the audit (host/audit/DeliveryAudit.h) notes what
// arrived for which line, and files, progress and messages are passed on
// for display.
#pragma once

#include "host/audit/DeliveryAudit.h"
#include "host/book/BookObserver.h"
#include "host/book/FieldBookBuilder.h"
#include "host/session/ImportObserver.h"
#include "host/session/MessageCatalog.h"

#include "hostkit/CallLog.h"
#include "hostkit/Converters.h"
#include "hostkit/TargetCall.h"

#include <functional>
#include <string>
#include <vector>

namespace Host {

// A book the plug-in is handed, and how the user named it.
struct BookName {
    std::wstring path;  // as the plug-in is handed it
    std::wstring shown; // as the user typed it
};

// What an import is told besides its files.
struct ImportSetup {
    const MessageCatalog* catalog = 0; // null: messages without numbers
    BookObserver* book = 0;            // told of each station, part and file when done
    std::vector<BookName> names;       // the books in the order they are handed over
    // The thread's ANSI code page during the import, in which the plug-in
    // reads every book without a UTF-8 byte-order mark; 0: not known.
    int codePage = 0;
    // Whether the host reads each book for the audit; a trace alone shows
    // nothing the audit finds.
    bool audit = true;
    // The host's one read of a book, as the plug-in begins it; a test may
    // hand over bytes of its own.
    std::function<BookCopy(const std::wstring& path)> read = &BookCopy::Read;
};

class ImportRecorder final : public HostKit::TargetSink, public HostKit::ConverterWatch {
public:
    ImportRecorder(FieldBook& book, DeliveryAudit& audit, HostKit::CallLog& trace, ImportObserver& observer,
                   const ImportSetup& setup = ImportSetup());

    void Called(const HostKit::TargetCall& call) override;

    // A converter asked for within a line switched the units (UNITS); the
    // lengths that follow are read in the unit of the linear one.
    void HandedOut(HostKit::ConverterKind which, bool given) override;
    void Rejected(HostKit::Quantity quantity, const wchar_t* text) override;

    // The import is over: the last file is done.
    void Finish();

private:
    void BeginFile(const wchar_t* path);
    // Data before any file: an unnamed one takes it, in the model and the
    // audit alike.
    void NeedFile();
    void Report(const wchar_t* text);
    // The name the user gave the file the plug-in names `path`.
    std::wstring Shown(const std::wstring& path);

    ImportSetup setup;
    FieldBookBuilder builder;
    DeliveryAudit& audit;
    HostKit::CallLog& trace;
    ImportObserver& observer;
    bool fileOpen = false;
    std::size_t filesBegun = 0;
    std::wstring currentPath;
    std::wstring currentShown;
    int currentLine = -1;
};

} // namespace Host
