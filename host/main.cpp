// gts7-import: a reference host for GTS-7 import plug-ins. It loads the
// DLL, talks to it only through the plug-in interfaces, and prints what
// the plug-in delivered as a listing, as JSON, or as a trace of every call.
#include "host/Console.h"
#include "host/ConsoleObserver.h"
#include "host/Options.h"
#include "host/PluginLibrary.h"
#include "host/Report.h"
#include "host/Session.h"
#include "host/SettingsFile.h"
#include "host/Text.h"

#include "host/plan/ReportPlans.h"

namespace {

using namespace Host;

int Fail(int code, const std::string& text)
{
    Write(Stream::Error, "gts7-import: " + text + "\n");
    return code;
}

void WriteTrace(const CallTrace& trace)
{
    std::string text;
    for (const std::string& line : trace.Lines())
        text += line + "\n";
    Write(Stream::Output, text);
}

// The host's side of one run, up to the listing. Answers the exit code;
// `imported` tells whether there is a listing to show.
int Converse(Session& session, const PluginLibrary& library, const Options& options, const std::wstring& settingsPath,
             SettingsStore& store, Report& report, bool* imported)
{
    std::string error;
    if (!session.Open(&error))
        return Fail(ExitPluginUnusable, ToUtf8(library.FullPath()) + ": " + error);
    library.ReadVersion(&session.Info().version, &session.Info().description);
    report.plugin = session.Info();

    session.LoadSettings(store);
    if (!options.device.empty()) {
        if (!session.Choose(FromUtf8(options.device), store, &error))
            return Fail(ExitUsage, "--device " + options.device + ": " + error);
        if (!WriteSettingsFile(settingsPath, store.Serialise(), &error))
            return Fail(ExitSettingsUnsaved, error);
    }
    report.page = session.ShowPage();
    *imported = true;
    if (options.files.empty())
        return ExitSuccess;

    std::vector<std::wstring> paths;
    for (const std::string& file : options.files)
        paths.push_back(FromUtf8(file));
    ConsoleObserver observer(IsTerminal(Stream::Error));
    const bool completed = session.Import(paths, report.book, observer, &error);
    observer.Finish();
    int exitCode = report.book.MessageCount() > 0 ? ExitMessages : ExitSuccess;
    if (!completed)
        exitCode = Fail(ExitContractBroken, error);
    if (!session.Leaks().empty()) {
        std::string kept;
        for (const std::string& leak : session.Leaks())
            kept += (kept.empty() ? "" : ", ") + leak;
        exitCode = Fail(ExitContractBroken, "the plug-in kept references after Import: " + kept);
    }
    return exitCode;
}

int Run(const Options& options)
{
    const std::wstring settingsPath = options.settings.empty() ? DefaultSettingsPath() : FromUtf8(options.settings);
    SettingsStore store;
    std::string bytes;
    if (ReadSettingsFile(settingsPath, &bytes))
        store.Parse(bytes);

    std::string error;
    PluginLibrary library;
    if (!library.Load(options.plugin.empty() ? PluginLibrary::DefaultPath() : FromUtf8(options.plugin), &error))
        return Fail(ExitPluginUnusable, error);

    CallTrace trace;
    Plugin::IPlugin* created = library.Create();
    trace.Add(std::string("CreatePlugin() -> ") + (created ? "plugin" : "null"));
    if (!created)
        return Fail(ExitPluginUnusable, "CreatePlugin of " + ToUtf8(library.FullPath()) + " made no plug-in");

    Report report;
    bool imported = false;
    int exitCode = ExitSuccess;
    {
        // The session gives back its references before the library goes.
        Session session(created, trace);
        exitCode = Converse(session, library, options, settingsPath, store, report, &imported);
        session.Close();
    }

    if (options.trace)
        WriteTrace(trace);
    else if (imported)
        Write(Stream::Output, options.format == "json" ? JsonListing(report) : TextListing(report));
    if (imported && !options.plan.empty()) {
        Plan::PlanRequest request;
        request.path = FromUtf8(options.plan);
        request.north = options.north == "Y" ? Plan::NorthAxis::Y : Plan::NorthAxis::X;
        request.codes = options.planCodes;
        if (!Plan::WritePlans(report, request, &error)) {
            const int failed = Fail(ExitPlanUnwritten, error);
            // A broken contract or a refused option stays the exit code.
            if (exitCode == ExitSuccess || exitCode == ExitMessages)
                exitCode = failed;
        }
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
