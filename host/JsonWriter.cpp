/*
 * Writes JSON as text into a buffer and hands it to the Output in large pieces. The `empty` stack
 * has one entry per open container and tells Value whether a comma is due. Key sets afterKey, so
 * the value that follows stays on the key's line. Callers must pair each Begin with its End and
 * give a Key before each value inside an object; nothing here checks that order.
 */
#include "host/JsonWriter.h"

#include "host/Format.h"

#include <cmath>
#include <cstdio>

namespace Host {

// The buffer is also flushed once the outermost container has closed, so a finished document is
// written out in full.
void JsonWriter::Pass()
{
    // Handed on in large pieces: a report has a write for every value.
    if (piece.size() >= 32 * 1024 || empty.empty()) {
        out.Write(piece);
        piece.clear();
    }
}

void JsonWriter::Indent()
{
    piece += '\n';
    piece.append(empty.size() * 2, ' ');
}

// In an array receiving 1 then 2, the first value finds its container empty and gets only a line
// break and indent; the second gets ',' first. A value after a key needs neither, and a top-level
// value needs nothing.
void JsonWriter::Value()
{
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (empty.empty())
        return;
    if (!empty.back())
        piece += ',';
    empty.back() = false;
    Indent();
}

void JsonWriter::Open(char bracket)
{
    Value();
    piece += bracket;
    empty.push_back(true);
    Pass();
}

// An empty container closes on its own line, as [] or {}. Otherwise the bracket goes on a new
// line, indented after the pop, so it lines up with its parent.
void JsonWriter::Close(char bracket)
{
    const bool wasEmpty = empty.back();
    empty.pop_back();
    if (!wasEmpty)
        Indent();
    piece += bracket;
    if (empty.empty())
        piece += '\n';
    Pass();
}

// The key is written as given, without escaping, so callers must pass keys that need none.
void JsonWriter::Key(const char* key)
{
    Value();
    piece += '"';
    piece += key;
    piece += "\": ";
    afterKey = true;
    Pass();
}

void JsonWriter::String(const std::string& utf8)
{
    Value();
    piece += '"';
    for (const char c : utf8) {
        switch (c) {
        case '"': piece += "\\\""; break;
        case '\\': piece += "\\\\"; break;
        case '\b': piece += "\\b"; break;
        case '\f': piece += "\\f"; break;
        case '\n': piece += "\\n"; break;
        case '\r': piece += "\\r"; break;
        case '\t': piece += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                piece += escaped;
            } else {
                piece += c;
            }
        }
    }
    piece += '"';
    Pass();
}

void JsonWriter::Number(double value)
{
    Value();
    // JSON has no infinities and no NaN.
    piece += std::isfinite(value) ? FormatNumber(value) : std::string("null");
    Pass();
}

void JsonWriter::Integer(long long value)
{
    Value();
    piece += std::to_string(value);
    Pass();
}

void JsonWriter::Bool(bool value)
{
    Value();
    piece += value ? "true" : "false";
    Pass();
}

void JsonWriter::Null()
{
    Value();
    piece += "null";
    Pass();
}

} // namespace Host
