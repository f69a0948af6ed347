// The command line of gts7-import.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Host {

enum ExitCode {
    ExitSuccess = 0,
    ExitMessages = 1,        // a file reported a message
    ExitUsage = 2,           // bad options or a choice the plug-in does not offer
    ExitPluginUnusable = 3,  // the DLL cannot be loaded or is no import plug-in
    ExitContractBroken = 4,  // the plug-in kept references or let an exception out
    ExitSettingsUnsaved = 5, // the settings file cannot be written
    ExitPlanUnwritten = 6,   // a plan or point file cannot be written
    ExitNotImported = 7,     // with --strict: a value or field not imported, or the input cut short
    ExitGross = 8,           // with --strict: a traverse's misclosure is gross, or repeated measurements disagree
    ExitReservedName = 9     // a path names a DOS device (CON, AUX, NUL, ...)
};

// The exit code when several apply: the most serious first, in the order
// 2, 9, 3, 4, 5, 6, 7, 8, 1, 0.
int MoreSerious(int a, int b);

struct Options {
    std::vector<std::string> files; // UTF-8, as given; --default-file when none is
    std::string samples;            // empty: bare names are files of the current folder only
    std::string plugin;             // empty: gts7import.dll beside the program
    std::optional<std::string> device; // none: keep the stored device type
    std::string format = "text";    // text or json
    std::string settings;           // empty: the default settings file
    bool trace = false;
    std::string plan;               // empty: no plan drawn
    std::vector<std::string> points; // point files, each a .csv or .dxf; empty: no points
    std::string north = "X";        // the delivered coordinate that points north: X or Y
    bool planCodes = false;         // plan labels, and the DXF point files' texts, carry point codes
    int codePage = 0;               // 0: the thread's own ANSI code page
    bool strict = false;            // a value not imported sets exit code 7, a gross misclosure or a disagreement 8
    double grossRatio = 1000;       // a linear misclosure worse than 1 : this is gross
    double grossAngle = 300;        // an angular one over this many seconds per angle is gross
    double spreadAngle = 60;        // repeated sightings of a point whose Hz spread wider disagree
    double spreadDistance = 0.05;   // metres: the same for distances and heights, and a leg's two ends
    double grossHeight = 0.10;      // metres: a traverse's height misclosure beyond this is not shared out
};

// The ANSI code pages --code-page offers.
const std::vector<int>& OfferedCodePages();

// Reads the arguments (without the program name). Answers -1 when the
// program should go on; otherwise the exit code, with the text to print
// in `output` (help) or `error` (what was wrong).
int ParseOptions(const std::vector<std::string>& arguments, Options* options, std::string* output,
                 std::string* error);

// A refusal for each path whose last component Windows opens as a DOS
// device (host/program/ReservedFileNames.h): every book, --plan, each
// --points, --settings and --plugin, named as the user gave them. Empty
// when there is none.
std::vector<std::string> ReservedNameRefusals(const Options& options);

// Where a field book named on the command line is read from, both paths
// in Windows form: a bare name (no folder) that is no file of the current
// folder but one of `samples` is read from `samples`; any other path is
// left as it is, so that a missing file is reported as it was named.
std::wstring BookPath(const std::wstring& file, const std::wstring& samples,
                      const std::function<bool(const std::wstring&)>& exists);

} // namespace Host
