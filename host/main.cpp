// gts7-import: a reference host for GTS-7 import plug-ins. It loads the
// DLL, talks to it only through the plug-in interfaces, and prints what
// the plug-in delivered as a listing, as JSON, or as a trace of every call.
#include "host/CallTrace.h"
#include "host/Console.h"
#include "host/ConsoleObserver.h"
#include "host/JsonListing.h"
#include "host/MessageCatalog.h"
#include "host/Options.h"
#include "host/PathsAndLocale.h"
#include "host/PluginLibrary.h"
#include "host/Printable.h"
#include "host/Report.h"
#include "host/Session.h"
#include "host/SettingsFile.h"
#include "host/TextListing.h"
#include "host/TextForms.h"

#include "host/plan/PlanSections.h"
#include "host/plan/ReportPlans.h"

#include <windows.h>

#include <algorithm>
#include <map>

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

// A file as the user named it.
std::wstring Named(const std::map<std::wstring, std::wstring>& named, const std::wstring& path)
{
    const auto found = named.find(path);
    return found == named.end() ? path : found->second;
}

// With --strict: each file whose plan has a traverse with a gross
// misclosure is named, and the run fails with 8.
int CheckGross(const Report& report, const std::vector<Plan::FilePlan>& plans,
               const std::map<std::wstring, std::wstring>& named)
{
    int exitCode = ExitSuccess;
    for (std::size_t i = 0; i < plans.size() && i < report.book.files.size(); ++i) {
        std::size_t gross = 0;
        for (const Plan::SectionPlan& part : plans[i])
            for (const Plan::Traverse& traverse : part.plan.traverses)
                gross += traverse.Gross() ? 1 : 0;
        if (gross > 0)
            exitCode = Fail(ExitGross, Printable(Named(named, report.book.files[i].path)) + ": " + std::to_string(gross)
                                           + (gross == 1 ? " traverse has" : " traverses have")
                                           + " a gross misclosure (--strict)");
    }
    return exitCode;
}

// With --strict: each file that lost a field, was cut short by an
// end-of-file mark or is in an encoding the plug-in does not read is
// named, and the run fails with 7.
int CheckLosses(const FieldBook& book, const std::map<std::wstring, std::wstring>& named)
{
    int exitCode = ExitSuccess;
    for (const FileRecord& file : book.files) {
        const LineReport& report = file.report;
        std::string lost;
        auto add = [&lost](const std::string& part) { lost += (lost.empty() ? "" : ", ") + part; };
        if (report.encoding)
            add("the file is " + report.encoding->name + ", which the plug-in does not read");
        if (report.inputEnd)
            add("the input ended at byte " + std::to_string(report.inputEnd->offset) + ", before the end of the file");
        const std::size_t lostFields = std::max(report.fields.size(), report.rejected.size());
        if (lostFields > 0)
            add(std::to_string(lostFields) + (lostFields == 1 ? " field" : " fields") + " not imported");
        if (!lost.empty())
            exitCode = Fail(ExitNotImported, ToUtf8(Named(named, file.path)) + ": " + lost + " (--strict)");
    }
    return exitCode;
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

// The books to import, as the plug-in is handed them.
std::vector<std::wstring> BookPaths(const Options& options)
{
    std::vector<std::wstring> paths;
    const std::wstring samples = options.samples.empty() ? std::wstring() : ArgumentPath(options.samples);
    for (const std::string& file : options.files)
        paths.push_back(BookPath(ArgumentPath(file), samples, FileExists));
    return paths;
}

// The thread's locale for the import alone, when --code-page asks for one.
class CodePageScope {
public:
    CodePageScope() : saved(GetThreadLocale()) {}
    ~CodePageScope() { SetThreadLocale(saved); }

private:
    LCID saved;
};

// The host's side of one run. Answers the exit code; `listed` tells
// whether the listing was begun.
int Converse(Session& session, const PluginLibrary& library, const Options& options, const std::wstring& settingsPath,
             SettingsStore& store, Report& report, ListingWriter* listing, bool* listed)
{
    std::string error;
    if (!session.Open(&error))
        return Fail(ExitPluginUnusable, Printable(library.FullPath()) + ": " + error);
    library.ReadVersion(&session.Info().version, &session.Info().description);
    report.plugin = session.Info();

    const Session::SettingsSource source = session.LoadSettings(store);
    int exitCode = ExitSuccess;
    bool saved = true;
    if (options.device) {
        if (!session.Choose(FromUtf8(*options.device), store, &error))
            return Fail(ExitUsage, "--device '" + *options.device + "': " + error);
        // The choice holds for this run whether or not it could be kept.
        if (!WriteSettingsFile(settingsPath, store.Serialise(), &error)) {
            exitCode = Fail(ExitSettingsUnsaved, error);
            saved = false;
        }
    }
    report.page = session.ShowPage();
    report.device = DeviceOf(report.page, source, options.device.has_value(), saved);
    NoteSettingsDevice(session, report.device, settingsPath);
    report.codePage = options.codePage;
    *listed = true;
    if (listing)
        listing->Begin(report);
    if (options.files.empty())
        return exitCode;

    const std::vector<std::wstring> paths = BookPaths(options);
    MessageCatalog catalog;
    for (int id = MessageCatalog::First; id <= MessageCatalog::Last; ++id)
        catalog.Add(id, library.LoadText(static_cast<unsigned>(id)));
    ImportSetup setup;
    setup.catalog = &catalog;
    setup.listing = listing;
    // The plan needs every station; a listing alone takes each as it comes.
    setup.keepStations = !options.plan.empty();
    setup.scanBooks = !options.trace;

    bool completed = false;
    {
        CodePageScope locale;
        if (options.codePage != 0 && !UseCodePage(options.codePage, &error))
            return MoreSerious(exitCode, Fail(ExitUsage, error));
        // A trace goes out as the calls come: on the same console, a
        // progress bar drawn among its lines would garble them.
        const bool traceOnConsole = options.trace && IsTerminal(Stream::Output);
        ConsoleObserver observer(IsTerminal(Stream::Error) && !traceOnConsole);
        completed = session.Import(paths, report.book, observer, setup, &error);
        observer.Finish();
    }
    if (report.book.MessageCount() > 0)
        exitCode = MoreSerious(exitCode, ExitMessages);
    if (options.strict) {
        std::map<std::wstring, std::wstring> named;
        for (std::size_t i = 0; i < paths.size(); ++i)
            named.emplace(paths[i], FromUtf8(options.files[i]));
        exitCode = MoreSerious(exitCode, CheckLosses(report.book, named));
    }
    if (!completed)
        exitCode = MoreSerious(exitCode, Fail(ExitContractBroken, error));
    if (!session.Leaks().empty()) {
        std::string kept;
        for (const std::string& leak : session.Leaks())
            kept += (kept.empty() ? "" : ", ") + leak;
        exitCode = MoreSerious(exitCode, Fail(ExitContractBroken, "the plug-in kept references after Import: " + kept));
    }
    return exitCode;
}

int Run(const Options& options)
{
    if (const int refused = RefuseReservedNames(options))
        return refused;

    const std::wstring settingsPath = options.settings.empty() ? DefaultSettingsPath() : ArgumentPath(options.settings);
    SettingsStore store;
    std::string bytes;
    if (ReadSettingsFile(settingsPath, &bytes))
        store.Parse(bytes);

    std::string error;
    PluginLibrary library;
    if (!library.Load(options.plugin.empty() ? PluginLibrary::DefaultPath() : ArgumentPath(options.plugin), &error))
        return Fail(ExitPluginUnusable, error);

    ConsoleOutput console;
    BufferedOutput output(console);
    // The trace goes out as the calls come, and is kept nowhere.
    TraceOutput traceOutput(output);
    HostKit::TraceWriter traceWriter(traceOutput);
    HostKit::CallLog trace = options.trace ? HostKit::CallLog(traceWriter) : HostKit::CallLog(false);
    Plugin::IPlugin* created = library.Create();
    trace.Add(std::string("CreatePlugin() -> ") + (created ? "plugin" : "null"));
    if (!created)
        return Fail(ExitPluginUnusable, "CreatePlugin of " + Printable(library.FullPath()) + " made no plug-in");

    const Plan::NorthAxis north = options.north == "Y" ? Plan::NorthAxis::Y : Plan::NorthAxis::X;
    Plan::GrossLimits limits;
    limits.ratio = options.grossRatio;
    limits.angleSeconds = options.grossAngle;
    // With --plan the listing checks the traverses too, and keeps the plans
    // to draw. Only then: on a long book the plan costs about as much as
    // the rest of the host's work.
    Plan::PlanSections sections(north, limits, true);
    FileSections* planned = options.plan.empty() ? 0 : &sections;
    std::unique_ptr<ListingWriter> listing;
    if (!options.trace)
        listing = options.format == "json" ? MakeJsonListing(output, planned) : MakeTextListing(output, planned);

    Report report;
    bool listed = false;
    int exitCode = ExitSuccess;
    {
        // The session gives back its references before the library goes.
        Session session(created, trace);
        exitCode = Converse(session, library, options, settingsPath, store, report, listing.get(), &listed);
        session.Close();
    }

    if (options.trace)
        traceWriter.Finish();
    else if (listed)
        listing->End(report);
    output.Flush();
    if (listed && !options.plan.empty()) {
        // The trace keeps every station and computes the plans only now.
        std::vector<Plan::FilePlan> computed;
        if (options.trace)
            for (const FileRecord& file : report.book.files)
                computed.push_back(Plan::ComputeFilePlan(file, north, limits));
        const std::vector<Plan::FilePlan>& plans = options.trace ? computed : sections.Plans();
        Plan::PlanRequest request;
        request.path = ArgumentPath(options.plan);
        request.north = north;
        request.codes = options.planCodes;
        const std::vector<std::wstring> books = BookPaths(options);
        for (std::size_t i = 0; i < books.size(); ++i)
            request.named.emplace(books[i], FromUtf8(options.files[i]));
        if (options.strict)
            exitCode = MoreSerious(exitCode, CheckGross(report, plans, request.named));
        if (!Plan::WritePlans(report, plans, request, &error))
            exitCode = MoreSerious(exitCode, Fail(ExitPlanUnwritten, error));
    }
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
    return Run(options);
}
