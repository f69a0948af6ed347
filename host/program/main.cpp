// gts7-import: a reference host for GTS-7 import plug-ins. It loads the
// DLL, talks to it only through the plug-in interfaces, and prints what
// the plug-in delivered as a listing, as JSON, or as a trace of every call.
#include "host/listing/JsonListing.h"
#include "host/listing/MessageText.h"
#include "host/listing/Report.h"
#include "host/listing/TextListing.h"
#include "host/plan/ImportPlans.h"
#include "host/plan/PartPlanner.h"
#include "host/points/PartPoints.h"
#include "host/points/PointFiles.h"
#include "host/program/Console.h"
#include "host/program/ConsoleObserver.h"
#include "host/program/ImportFlow.h"
#include "host/program/Options.h"
#include "host/program/PathsAndLocale.h"
#include "host/program/PlanFacts.h"
#include "host/program/PluginLibrary.h"
#include "host/program/RunChecks.h"
#include "host/program/SettingsFile.h"
#include "host/session/CallTrace.h"
#include "host/session/MessageCatalog.h"
#include "host/session/Session.h"
#include "host/text/ControlEscapes.h"
#include "host/text/WideText.h"

#include <windows.h>

#include <memory>

namespace {

using namespace Host;

int Fail(int code, const std::string& text)
{
    Write(Stream::Error, "gts7-import: " + text + "\n");
    return code;
}

class ConsoleOutput : public Output {
public:
    void Write(const std::string& utf8) override { Host::Write(Stream::Output, utf8); }
};

// The device type as the plug-in's page shows it: its first choice field.
DeviceInForce DeviceOf(const PageSnapshot& page, Session::SettingsSource source, bool chosen, bool saved)
{
    DeviceInForce device;
    for (const PropertyField& field : page.fields) {
        if (field.kind != PropertyField::Kind::Combo)
            continue;
        device.known = true;
        device.value = field.value;
        device.shown = field.Shown();
        break;
    }
    device.saved = saved;
    if (chosen)
        device.source = DeviceInForce::Source::Option;
    else if (source == Session::SettingsSource::File)
        device.source = DeviceInForce::Source::File;
    else if (source == Session::SettingsSource::Unreadable)
        device.source = DeviceInForce::Source::Unreadable;
    return device;
}

bool FileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Said before anything opens the paths: opening AUX or COM1 waits for
// ever, and NUL reads as an empty book.
int RefuseReservedNames(const Options& options)
{
    const std::vector<std::string> refusals = ReservedNameRefusals(options);
    for (const std::string& refusal : refusals)
        Fail(ExitReservedName, refusal);
    return refusals.empty() ? ExitSuccess : ExitReservedName;
}

// A device type that the settings file set, rather than the plug-in's
// default, changes how every later run reads its books (a Topcon book
// read as Berger swaps the angles of its SD records): said on every run.
void NoteSettingsDevice(const Session& session, const DeviceInForce& device, const std::wstring& settingsPath)
{
    if (device.source != DeviceInForce::Source::File || session.ChangedSettings().empty())
        return;
    std::string changed;
    for (const Session::ChangedSetting& setting : session.ChangedSettings())
        changed += (changed.empty() ? "" : "; ") + Printable(setting.key) + "=" + Printable(setting.value)
            + ", where the plug-in's default is " + Printable(setting.defaultValue);
    const std::string shown = device.known ? "device type " + Printable(device.shown) : std::string("the settings");
    Write(Stream::Error, "gts7-import: " + shown + " read from the settings file " + Printable(settingsPath) + " ("
                             + changed + "); --device chooses another\n");
}

// The books to import: as the plug-in is handed them, and as the user
// named them.
std::vector<BookName> BookNames(const Options& options)
{
    std::vector<BookName> names;
    const std::wstring samples = options.samples.empty() ? std::wstring() : ArgumentPath(options.samples);
    for (const std::string& file : options.files)
        names.push_back(BookName{BookPath(ArgumentPath(file), samples, FileExists), FromUtf8(file)});
    return names;
}

// The thread's locale for the import alone, when --code-page asks for one.
class CodePageScope {
public:
    CodePageScope() : saved(GetThreadLocale()) {}
    ~CodePageScope() { SetThreadLocale(saved); }

private:
    LCID saved;
};

// One run of the host: the plug-in loaded, its settings read and changed,
// the books imported into the listing or trace, the plans drawn, the point
// files written, and the exit code that says how it went.
class HostRun {
public:
    explicit HostRun(const Options& options)
        : options(options), north(options.north == "Y" ? Plan::NorthAxis::Y : Plan::NorthAxis::X),
          output(console), traceOutput(console), traceWriter(traceOutput),
          trace(options.trace ? HostKit::CallLog(traceWriter) : HostKit::CallLog(false))
    {
        limits.ratio = options.grossRatio;
        limits.angleSeconds = options.grossAngle;
        limits.spread.angleSeconds = options.spreadAngle;
        limits.spread.distance = options.spreadDistance;
        limits.height = options.grossHeight;
    }

    int Execute();

private:
    // The plug-in from `created` up to the end of the import; false when
    // the run cannot go on. The listing's head is written once the plug-in
    // has been asked what it holds.
    bool Converse(Session& session);
    bool ChangeSettings(Session& session);
    void ImportBooks(Session& session);
    void CheckGross();
    void WritePlans();
    void WritePoints();
    void Exit(int code) { exitCode = MoreSerious(exitCode, code); }

    const Options& options;
    const Plan::NorthAxis north;
    Plan::GrossLimits limits;
    std::wstring settingsPath;
    SettingsStore store;
    PluginLibrary library;
    ConsoleOutput console;
    BufferedOutput output;
    // The trace goes out as the calls come, and is kept nowhere; its
    // writer hands on pieces of a size of its own: no further buffering.
    TraceOutput traceOutput;
    HostKit::TraceWriter traceWriter;
    HostKit::CallLog trace;
    std::unique_ptr<ListingWriter> listing;
    std::unique_ptr<Plan::PartPlanner> planner;
    std::unique_ptr<Points::PartPointMaker> points;
    std::unique_ptr<ImportFlow> flow;
    Report report;
    bool listed = false; // the listing was begun
    int exitCode = ExitSuccess;
};

bool HostRun::ChangeSettings(Session& session)
{
    const Session::SettingsSource source = session.LoadSettings(store);
    bool saved = true;
    std::string error;
    if (options.device) {
        if (!session.Choose(FromUtf8(*options.device), store, &error)) {
            Exit(Fail(ExitUsage, "--device '" + *options.device + "': " + error));
            return false;
        }
        // The choice holds for this run whether or not it could be kept.
        if (!WriteSettingsFile(settingsPath, store.Serialise(), &error)) {
            Exit(Fail(ExitSettingsUnsaved, error));
            saved = false;
        }
    }
    report.page = session.ShowPage();
    report.device = DeviceOf(report.page, source, options.device.has_value(), saved);
    // The file as the user named it; the default as the system has it.
    NoteSettingsDevice(session, report.device, options.settings.empty() ? settingsPath : FromUtf8(options.settings));
    return true;
}

void HostRun::ImportBooks(Session& session)
{
    MessageCatalog catalog;
    for (int id = MessageCatalog::First; id <= MessageCatalog::Last; ++id)
        catalog.Add(id, library.LoadText(static_cast<unsigned>(id)));
    ImportSetup setup;
    setup.catalog = &catalog;
    setup.book = flow.get();
    setup.names = BookNames(options);
    // A trace shows no report; a plan shows what the report found.
    setup.audit = !options.trace || !options.plan.empty();

    std::string error;
    bool completed = false;
    {
        CodePageScope locale;
        if (options.codePage != 0 && !UseCodePage(options.codePage, &error)) {
            Exit(Fail(ExitUsage, error));
            return;
        }
        // The plug-in reads the books in the thread's code page, whether
        // --code-page chose it or it is the system's.
        setup.codePage = ThreadCodePage();
        // A trace goes out as the calls come: on the same console, a
        // progress bar drawn among its lines would garble them.
        const bool traceOnConsole = options.trace && IsTerminal(Stream::Output);
        ConsoleObserver observer(IsTerminal(Stream::Error) && !traceOnConsole);
        // The calls so far go out before the plug-in reads a byte of the
        // books: a reader of the trace sees it begin at once, not after the
        // first 64 KiB of the import's own calls.
        if (options.trace)
            traceWriter.Flush();
        completed = session.Import(report.book, report.audit, observer, setup, &error);
        observer.Finish();
    }
    // A hint, never a change: the code page stays the one in force.
    for (const FileRecord& file : report.book.files)
        if (file.codePageHint)
            Write(Stream::Error,
                  "gts7-import: " + Printable(file.shown) + ": " + DescribeCodePageHint(*file.codePageHint) + "\n");
    if (report.book.MessageCount() > 0)
        Exit(ExitMessages);
    if (options.strict)
        for (const std::string& loss : LossRefusals(report.book, report.audit.Reports()))
            Exit(Fail(ExitNotImported, loss));
    if (!completed)
        Exit(Fail(ExitContractBroken, error));
    if (!session.Leaks().empty()) {
        std::string kept;
        for (const std::string& leak : session.Leaks())
            kept += (kept.empty() ? "" : ", ") + leak;
        Exit(Fail(ExitContractBroken, "the plug-in kept references after Import: " + kept));
    }
}

bool HostRun::Converse(Session& session)
{
    std::string error;
    if (!session.Open(&error)) {
        Exit(Fail(ExitPluginUnusable, Printable(library.FullPath()) + ": " + error));
        return false;
    }
    library.ReadVersion(&session.Info().version, &session.Info().description);
    report.plugin = session.Info();
    if (!ChangeSettings(session))
        return false;
    report.codePage = options.codePage;
    listed = true;
    if (listing)
        listing->Begin(report);
    if (!options.files.empty())
        ImportBooks(session);
    return true;
}

void HostRun::CheckGross()
{
    if (options.strict)
        for (const std::string& gross : GrossRefusals(report.book, flow->Plans(), flow->FilesPoints()))
            Exit(Fail(ExitGross, gross));
}

void HostRun::WritePlans()
{
    Plan::PlanRequest request;
    request.path = ArgumentPath(options.plan);
    request.shown = FromUtf8(options.plan);
    request.north = north;
    request.codes = options.planCodes;
    request.device = report.device.known ? ToUtf8(report.device.shown) : std::string();
    std::string error;
    if (!Plan::WritePlans(report.book.files, flow->Plans(), PlanFactsOf(report.audit.Reports()), request, &error))
        Exit(Fail(ExitPlanUnwritten, error));
}

void HostRun::WritePoints()
{
    Points::PointRequest request;
    // The texts of a DXF in the code page the books were read in.
    request.dxf.codePage = options.codePage != 0 ? options.codePage : ThreadCodePage();
    const int codePage = request.dxf.codePage;
    request.dxf.encode = [codePage](const std::wstring& character, std::string* bytes) {
        return EncodeInCodePage(codePage, character, bytes);
    };
    request.dxf.codes = options.planCodes;
    for (const std::string& path : options.points) {
        request.path = ArgumentPath(path);
        request.shown = FromUtf8(path);
        std::string error;
        if (!Points::WritePointFiles(report.book.files, flow->FilesPoints(), request, &error))
            Exit(Fail(ExitPlanUnwritten, error));
    }
}

int HostRun::Execute()
{
    if (const int refused = RefuseReservedNames(options))
        return refused;

    settingsPath = options.settings.empty() ? DefaultSettingsPath() : ArgumentPath(options.settings);
    std::string bytes;
    if (ReadSettingsFile(settingsPath, &bytes))
        store.Parse(bytes);

    std::string error;
    if (!library.Load(options.plugin.empty() ? PluginLibrary::DefaultPath() : ArgumentPath(options.plugin), &error))
        return Fail(ExitPluginUnusable, error);

    Plugin::IPlugin* created = library.Create();
    trace.Add(std::string("CreatePlugin() -> ") + (created ? "plugin" : "null"));
    if (!created)
        return Fail(ExitPluginUnusable, "CreatePlugin of " + Printable(library.FullPath()) + " made no plug-in");

    // The plan costs about as much as the rest of the host's work on a
    // long book: it is computed only when it is drawn or its points are
    // written, and the listing shows the traverses only with the drawing.
    if (!options.plan.empty() || !options.points.empty())
        planner.reset(new Plan::PartPlanner(north, limits));
    if (!options.points.empty())
        points.reset(new Points::PartPointMaker(north));
    if (!options.trace)
        // The JSON writer hands on pieces of its own size: they need no
        // further buffering.
        listing = options.format == "json" ? MakeJsonListing(console, north, limits) : MakeTextListing(output, north);
    flow.reset(new ImportFlow(report.book, report.audit, listing.get(), planner.get(), !options.plan.empty(),
                              points.get()));
    {
        // The session gives back its references before the library goes.
        Session session(created, trace);
        Converse(session);
        session.Close();
    }

    if (options.trace)
        traceWriter.Finish();
    else if (listed)
        listing->End(report);
    output.Flush();
    if (listed && planner)
        CheckGross();
    if (listed && !options.plan.empty())
        WritePlans();
    if (listed && points)
        WritePoints();
    return exitCode;
}

} // namespace

// The wide entry point (-municode); arguments are read from the wide
// command line by Arguments().
extern "C" int wmain(int, wchar_t**)
{
    Options options;
    std::string output;
    std::string error;
    const int parsed = ParseOptions(Arguments(), &options, &output, &error);
    if (parsed >= 0) {
        Write(Stream::Output, output);
        Write(Stream::Error, error);
        return parsed;
    }
    return HostRun(options).Execute();
}
