/*
 * Turns the command line of gts7-import into an Options value and checks the paths in it.
 * ParseOptions builds a CLI11 app whose options write straight into the Options fields, with
 * validators that word their own refusals. It then applies the rules between options that it
 * checks itself, after the --default-file substitution, and answers -1 to go on or an exit code
 * with CLI11's text. ReservedNameRefusals and BookPath work on the parsed Options afterwards, and
 * MoreSerious merges the exit codes of several failures into one.
 */
#include "host/program/Options.h"

#include "host/points/PointFiles.h"
#include "host/program/ReservedFileNames.h"
#include "host/text/ControlEscapes.h"

#include "text/Utf8.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <sstream>

namespace Host {

int MoreSerious(int a, int b)
{
    static const int order[] = {ExitUsage,         ExitReservedName, ExitPluginUnusable, ExitContractBroken,
                                ExitSettingsUnsaved, ExitPlanUnwritten, ExitNotImported, ExitGross,
                                ExitMessages,      ExitSuccess};
    // Scans from most to least serious and answers the first code either argument equals:
    // MoreSerious(1, 7) gives 7, MoreSerious(0, 9) gives 9; when neither is listed, a comes back.
    for (const int code : order)
        if (a == code || b == code)
            return code;
    return a;
}

// The one list that both the --code-page validator and its refusal text read, so the pages
// accepted and the pages a refusal names are the same.
const std::vector<int>& OfferedCodePages()
{
    // The ANSI code pages of Windows locales. 866, the DOS Cyrillic page,
    // is no locale's ANSI code page, so the thread locale cannot select it.
    static const std::vector<int> pages = {874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};
    return pages;
}

namespace {

// CLI11's own refusals of these say "--code-page: abc", or give a range
// up to 1.8e308 written out in full: a refusal should say what is wanted.
std::string OfferedText()
{
    std::string text;
    // Only the first page goes without a separator: "874, 932, 936, ...".
    for (const int page : OfferedCodePages())
        text += (text.empty() ? "" : ", ") + std::to_string(page);
    return text;
}

CLI::Validator CodePageCheck()
{
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int page = 0;
            const char* end = text.data() + text.size();
            // from_chars takes no '+' or leading space and must consume the whole text: "1251x" is
            // refused as no number, while "-5" parses and is then refused as not offered.
            const std::from_chars_result read = std::from_chars(text.data(), end, page);
            if (text.empty() || read.ec != std::errc() || read.ptr != end)
                return "'" + text + "' is no code page number; it takes one of " + OfferedText();
            for (const int offered : OfferedCodePages())
                if (offered == page)
                    return std::string();
            return text + " is no Windows locale's ANSI code page; it takes one of " + OfferedText();
        },
        "");
}

CLI::Validator PositiveCheck()
{
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double number = 0;
            const char* end = text.data() + text.size();
            const std::from_chars_result read = std::from_chars(text.data(), end, number);
            // from_chars also reads "inf" and "nan", which isfinite turns away; "1e3" passes as
            // 1000, while "0" and "-2" fail the next test.
            if (text.empty() || read.ec != std::errc() || read.ptr != end || !std::isfinite(number))
                return "'" + text + "' is no number";
            if (number <= 0)
                return text + " is not above 0";
            return std::string();
        },
        "POSITIVE");
}

CLI::Validator PointFileCheck()
{
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (Points::PointFormatOf(text))
                return std::string();
            return "'" + text + "' names no point file format; the extension chooses one: .csv or .dxf";
        },
        "");
}

// The exit code of a refused command line, with CLI11's text for it.
int Refuse(const CLI::App& app, const CLI::ParseError& failure, std::string* output, std::string* error)
{
    std::ostringstream out;
    std::ostringstream err;
    // app.exit prints CLI11's message into the two streams and answers its exit code, 0 for
    // --help; every other refusal, the RequiresError built after parsing included, becomes
    // ExitUsage.
    const int code = app.exit(failure, out, err);
    *output = out.str();
    *error = err.str();
    return code == 0 ? ExitSuccess : ExitUsage;
}

} // namespace

int ParseOptions(const std::vector<std::string>& arguments, Options* options, std::string* output, std::string* error)
{
    CLI::App app("Imports GTS-7 field books through the plug-in gts7import.dll, as a host application "
                 "does, and shows what the plug-in delivered.",
                 "gts7-import");
    // Paths a POSIX shell hands over begin with '/': they are no options.
    app.allow_windows_style_options(false);
    app.add_option("files", options->files, "GTS-7 field books to import, in this order");
    app.add_option("-p,--plugin", options->plugin, "the plug-in DLL (default: gts7import.dll beside gts7-import.exe)");
    std::string device;
    // Read into a local string first, so that a given empty value can be told apart from no -d at
    // all.
    CLI::Option* deviceOption = app.add_option("-d,--device", device,
                   "device type to choose on the plug-in's property page and keep for later runs "
                   "(topcon or berger, as the page offers them)");
    // The check runs only on a given value; without --code-page, codePage keeps 0.
    app.add_option("--code-page", options->codePage,
                   "ANSI code page the plug-in reads the books in, through the thread locale "
                   "(1250 to 1258, 874, 932, 936, 949, 950; default: the system's)")
        ->check(CodePageCheck());
    app.add_flag("--strict", options->strict,
                 "exit with 7 when a value was not imported, with 8 when a traverse of the plan has a gross "
                 "misclosure or repeated measurements disagree");
    // Case-sensitive, unlike --north: "JSON" is refused.
    CLI::Option* format = app.add_option("-f,--format", options->format, "output form: text (a listing) or json")
                              ->check(CLI::IsMember({"text", "json"}));
    // -t together with -f, in either order, is refused by CLI11 and so ends in ExitUsage.
    app.add_flag("-t,--trace", options->trace,
                 "print every call between host and plug-in, in order, instead of the listing")
        ->excludes(format);
    // A wrapper may name a settings file of its own, and its caller one
    // after it.
    app.add_option("-s,--settings", options->settings,
                   "settings file; given again, the last counts (default: %APPDATA%\\gts7-import\\settings.ini)")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    CLI::Option* plan = app.add_option("--plan", options->plan,
                                       "also draw each imported file as an SVG plan to PATH; with several files "
                                       "PATH gets each file's base name as a suffix (plan.svg: plan-NAME.svg); "
                                       "needs files")
                            ->type_name("PATH");
    CLI::Option* points =
        app.add_option("--points", options->points,
                       "also write the coordinates of every point of each imported file to PATH, as CSV or DXF "
                       "as its extension says (.csv, .dxf); may be given again; with several files PATH gets each "
                       "file's base name as a suffix, as with --plan; needs files")
            ->type_name("PATH")
            // One path a time: the books may follow it.
            ->allow_extra_args(false)
            ->check(PointFileCheck());
    // These shape the plan's reduction, which both --plan and --points
    // compute: each needs one of them.
    const std::vector<CLI::Option*> reduction = {
        app.add_option("--north", options->north,
                       "the delivered coordinate that points north on the plan and in the point files (default X); "
                       "with --plan or --points")
            ->transform(CLI::IsMember({"X", "Y"}, CLI::ignore_case)),
        app.add_flag("--plan-codes", options->planCodes,
                     "label the plan's points, and those of DXF point files, with their codes too; with --plan or "
                     "--points"),
        app.add_option("--gross-ratio", options->grossRatio,
                       "a traverse's linear misclosure worse than 1 : N is gross (default 1000); with --plan or "
                       "--points")
            ->type_name("N")
            ->check(PositiveCheck()),
        app.add_option("--gross-angle", options->grossAngle,
                       "an angular misclosure over SECONDS times the angles it gathers is gross (default 300, 5'); "
                       "with --plan or --points")
            ->type_name("SECONDS")
            ->check(PositiveCheck()),
        app.add_option("--spread-angle", options->spreadAngle,
                       "repeated sightings of a point from one station whose horizontal angles lie more than SECONDS "
                       "apart disagree: a blunder (default 60); with --plan or --points")
            ->type_name("SECONDS")
            ->check(PositiveCheck()),
        app.add_option("--spread-distance", options->spreadDistance,
                       "the same for their horizontal distances and mark heights, and for a traverse leg measured "
                       "from both ends, more than METRES apart (default 0.05); with --plan or --points")
            ->type_name("METRES")
            ->check(PositiveCheck()),
        app.add_option("--gross-height", options->grossHeight,
                       "a traverse's height misclosure over METRES is not shared along its legs, and is gross "
                       "(default 0.10); with --plan or --points")
            ->type_name("METRES")
            ->check(PositiveCheck()),
    };
    // For a wrapper that offers bundled books by name (scripts/run-sample.sh).
    std::string defaultFile;
    app.add_option("--default-file", defaultFile, "the field book to import when no files are given")
        ->type_name("FILE");
    app.add_option("--samples", options->samples,
                   "folder of bundled field books: a file given by a bare name that is no file here is read from DIR")
        ->type_name("DIR");
    app.footer("Messages of the plug-in also go to standard error, as\n"
               "  gts7-import: FILE:LINE: [ID] TEXT (GLOSS)\n"
               "without :LINE for a message about the whole file. A device type read from the\n"
               "settings file that is not the plug-in's default is named there too, and so is a\n"
               "book read in code page 1252 whose names look like Cyrillic (try --code-page 1251).\n"
               "Exit codes: 0 imported without messages, 1 a file reported a message, 2 bad options,\n"
               "3 the plug-in cannot be loaded, 4 the plug-in broke its contract, 5 settings not saved,\n"
               "6 a plan or point file not written, 7 (--strict) a value not imported, 8 (--strict,\n"
               "--plan or --points) a gross misclosure or repeated measurements that disagree, 9 a path\n"
               "names a DOS device (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with any extension). When\n"
               "several apply, the first in the order 2, 9, 3, 4, 5, 6, 7, 8, 1 is the exit code.");

    // CLI11's vector overload consumes its arguments from the back, so the list is reversed to be
    // read in the user's order.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& failure) {
        return Refuse(app, failure, output, error);
    }
    // Only when no book was named: "--default-file a.txt b.txt" imports b.txt alone. So "--plan
    // p.svg --default-file a.txt" passes the test below, while "--plan p.svg" alone is refused.
    if (options->files.empty() && !defaultFile.empty())
        options->files.push_back(defaultFile);
    // Checked here, after the default file stood in: a plan needs a book.
    if (plan->count() > 0 && options->files.empty())
        return Refuse(app, CLI::RequiresError("--plan", "files"), output, error);
    if (points->count() > 0 && options->files.empty())
        return Refuse(app, CLI::RequiresError("--points", "files"), output, error);
    // "--north Y" alone is refused as needing --plan or --points; "--north Y --points p.dxf book"
    // passes.
    for (const CLI::Option* option : reduction)
        if (option->count() > 0 && plan->count() == 0 && points->count() == 0)
            return Refuse(app, CLI::RequiresError(option->get_name(), "--plan or --points"), output, error);
    // An empty choice is a choice too: the page then refuses it.
    if (deviceOption->count() > 0)
        options->device = device;
    // -1 is no exit code, so it tells the caller to go on, with every parsed value and the
    // defaults of the rest in options.
    return -1;
}

std::vector<std::string> ReservedNameRefusals(const Options& options)
{
    std::vector<std::string> refusals;
    // The option name carries its trailing space, so a message reads "--plan nul.svg: ..." while a
    // book's starts with its path alone. An unset path is empty, names no device and adds nothing.
    const auto check = [&refusals](const std::string& option, const std::string& path) {
        const std::wstring device = DosDeviceOf(Text::FromUtf8(path));
        if (!device.empty())
            refusals.push_back(ReservedNameRefusal(option + Printable(path), device));
    };
    for (const std::string& file : options.files)
        check("", file);
    check("--plan ", options.plan);
    for (const std::string& path : options.points)
        check("--points ", path);
    check("--settings ", options.settings);
    check("--plugin ", options.plugin);
    return refusals;
}

std::wstring BookPath(const std::wstring& file, const std::wstring& samples,
                      const std::function<bool(const std::wstring&)>& exists)
{
    const bool bare = file.find_first_of(L"\\/:") == std::wstring::npos;
    // The current folder is asked first, so a local file of that name wins over a sample.
    if (!bare || samples.empty() || exists(file))
        return file;
    const wchar_t last = samples.back();
    // A separator is added only when samples lacks one: "D:\s" and "D:\s\" both give "D:\s\a.txt"
    // for "a.txt".
    const std::wstring sample = samples + (last == L'\\' || last == L'/' ? L"" : L"\\") + file;
    // When the sample is missing too, the name comes back as given, so the later error names what
    // the user typed.
    return exists(sample) ? sample : file;
}

} // namespace Host
