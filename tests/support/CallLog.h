// CallLog: every call a fake host object received, one readable line each,
// in the order they came. A test reads as a field book in, a call list out.
//
// Entry forms:
//   BeginStation("A1")              a target operation (no prefix)
//   SetProgress(33.333332)          floats with 8 significant digits
//   provider.GetLinearConverter(0)  provider calls
//   linear0.Convert("1.500")        converter calls: kind and text received
//   angle1.Release()                counting calls on host objects
#pragma once

#include <string>
#include <vector>

class CallLog {
public:
    void Add(const std::string& entry) { entries.push_back(entry); }
    void Clear() { entries.clear(); }

    const std::vector<std::string>& All() const { return entries; }

    // Only the target operations: no provider or converter entries.
    std::vector<std::string> TargetCalls() const;

    // Entries that begin with `prefix` (e.g. "linear", "angle1.Convert").
    std::vector<std::string> StartingWith(const std::string& prefix) const;

private:
    std::vector<std::string> entries;
};

// Formatting shared by the fakes.
std::string Utf8(const wchar_t* text);
std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& utf8);
std::string Quoted(const wchar_t* text);          // "text", or null
std::string FormatDouble(double value);           // shortest exact form
std::string FormatFloat(float value);             // %.8g
