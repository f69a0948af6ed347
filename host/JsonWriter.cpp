#include "host/JsonWriter.h"

#include "host/Format.h"

#include <cmath>
#include <cstdio>

namespace Host {

void JsonWriter::Indent()
{
    piece += '\n';
    piece.append(empty.size() * 2, ' ');
}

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
    piece.clear();
    Value();
    piece += bracket;
    empty.push_back(true);
    out.Write(piece);
}

void JsonWriter::Close(char bracket)
{
    piece.clear();
    const bool wasEmpty = empty.back();
    empty.pop_back();
    if (!wasEmpty)
        Indent();
    piece += bracket;
    if (empty.empty())
        piece += '\n';
    out.Write(piece);
}

void JsonWriter::Key(const char* key)
{
    piece.clear();
    Value();
    piece += '"';
    piece += key;
    piece += "\": ";
    afterKey = true;
    out.Write(piece);
}

void JsonWriter::String(const std::string& utf8)
{
    piece.clear();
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
    out.Write(piece);
}

void JsonWriter::Number(double value)
{
    piece.clear();
    Value();
    // JSON has no infinities and no NaN.
    piece += std::isfinite(value) ? FormatNumber(value) : std::string("null");
    out.Write(piece);
}

void JsonWriter::Integer(long long value)
{
    piece.clear();
    Value();
    piece += std::to_string(value);
    out.Write(piece);
}

void JsonWriter::Bool(bool value)
{
    piece.clear();
    Value();
    piece += value ? "true" : "false";
    out.Write(piece);
}

void JsonWriter::Null()
{
    piece.clear();
    Value();
    piece += "null";
    out.Write(piece);
}

} // namespace Host
