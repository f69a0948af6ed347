// Runs the built gts7-import.exe as a user would from a shell: arguments,
// a working folder, standard output and error captured byte for byte.
#pragma once

#include <string>
#include <vector>

struct HostRun {
    int exitCode = -1;
    std::string out; // bytes as written
    std::string err;
};

// Starts gts7-import.exe (beside the test program) in `folder` with
// `arguments` and waits for it to end.
HostRun RunHost(const std::vector<std::wstring>& arguments, const std::wstring& folder);

// The expected output `name` from tests/host/golden compared with `actual`.
// With GTS7_UPDATE_GOLDEN=1 in the environment the file is written
// instead (an empty text removes it), for a reviewed regeneration.
void ExpectGolden(const std::string& name, const std::string& actual);

// The path of gts7-import.exe, beside the test program.
std::wstring HostProgramPath();

// The bundled samples folder and tests/host/fixtures, as the program sees them.
std::wstring SamplesFolder();
std::wstring HostFixturesFolder();
