// JSON written as it goes, indented by two spaces a level, so that a large
// report never has to be held as a tree.
#pragma once

#include "host/Output.h"

#include <string>
#include <vector>

namespace Host {

class JsonWriter {
public:
    explicit JsonWriter(Output& out) : out(out) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The key of the next value in the object begun last.
    void Key(const char* key);

    void String(const std::string& utf8);
    void Number(double value); // shortest text that reads back the same
    void Integer(long long value);
    void Bool(bool value);
    void Null();

private:
    void Value(); // what goes before a value: a comma, a line break, the indent
    void Open(char bracket);
    void Close(char bracket);
    void Indent();
    void Pass();

    Output& out;
    std::vector<bool> empty; // per open container: nothing in it yet
    bool afterKey = false;
    std::string piece; // written, not yet handed on
};

} // namespace Host
