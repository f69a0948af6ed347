// JSON written as it goes, indented by two spaces a level, so that a large
// report never has to be held as a tree. A container begun on one line
// keeps all it holds on that line: a record of a few values (a sighting, a
// set of coordinates) reads as one line in a diff, and a long book's JSON
// is not mostly indentation.
#pragma once

#include "host/text/Output.h"

#include <cstring>
#include <string>
#include <vector>

namespace Host {

class JsonWriter {
public:
    explicit JsonWriter(Output& out) : out(out) { piece.reserve(PieceBytes + 4096); }

    enum Layout { Lines, OneLine };

    void BeginObject(Layout layout = Lines) { Open('{', layout); }
    void EndObject() { Close('}'); }
    void BeginArray(Layout layout = Lines) { Open('[', layout); }
    void EndArray() { Close(']'); }
    // The key of the next value in the object begun last. Inline, so that
    // a literal's length is known where it is written.
    void Key(const char* key) { KeyOfLength(key, std::strlen(key)); }

    void String(const std::string& utf8);
    void Number(double value); // shortest text that reads back the same
    void Integer(long long value);
    void Bool(bool value);
    void Null();

private:
    void Value(); // what goes before a value: a comma, a line break, the indent
    void Open(char bracket, Layout layout);
    void Close(char bracket);
    void Indent();
    void Pass();
    void KeyOfLength(const char* key, std::size_t length);

    // What is handed on at a time: a report has a write for every value,
    // and a piece goes to the output as it is, unbuffered.
    static const std::size_t PieceBytes = 64 * 1024;

    Output& out;
    struct Container {
        bool empty;   // nothing in it yet
        bool oneLine; // it, and all it holds, on one line
    };
    std::vector<Container> open;
    bool afterKey = false;
    std::string piece; // written, not yet handed on
};

} // namespace Host
