// The one text form of a call, in which the tests' call log records it and
// gts7-import --trace shows it:
//
//   BeginStation("A1")               an import target's operation: no object named
//   SetProgress(33.333332)           single precision with 8 significant digits
//   SetInstrumentHeight(1.5)         doubles in the shortest form that reads back
//   provider.GetLinearConverter(0)   any other object's, after its name
//   linear0.Convert("1.500")
//   files.IsValid() -> true          an enumerator's answer is part of its call
//
// A result, where the trace shows one, follows as " -> result".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace HostKit {

// "text" in double quotes, quotes, backslashes and control characters
// escaped so that a call stays on one line; a null pointer is null.
std::string Quote(const wchar_t* text);
std::string Quote(const std::wstring& text);
// The same, appended to `out`.
void AppendQuoted(std::string& out, const wchar_t* text);

// The shortest text that reads back as the same double ("20", "1013.2"),
// with an exponent only where printf's %g would write one.
std::string FormatNumber(double value);
// The same, appended to `out`.
void AppendNumber(std::string& out, double value);

// AppendNumber, remembering the last number it wrote: a traced import
// writes each value it delivers twice running, as a converter's answer
// and in the call that delivers it.
class NumberWriter {
public:
    void Append(std::string& out, double value);
    // The same at `out` (see PutNumber).
    char* Put(char* out, double value);

private:
    std::uint64_t bits = 0;
    std::size_t length = 0; // 0: none remembered
    char text[32];
};

// A single-precision value with 8 significant digits ("33.333332").
std::string FormatFloat(float value);
void AppendFloat(std::string& out, float value);

// An integer in decimal, appended to `out`.
void AppendInteger(std::string& out, long long value);

// The numbers' forms written at `out`, which has room for NumberRoom
// bytes, for a caller that gathers a whole call before it appends it.
// Each answers the end of what it wrote.
const std::size_t NumberRoom = 48;
char* PutNumber(char* out, double value);
char* PutFloat(char* out, float value);
char* PutInteger(char* out, long long value);

// "true" or "false".
const char* Flag(bool value);

} // namespace HostKit
