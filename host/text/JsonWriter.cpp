/*
 * Appends JSON text to `piece` and hands it to the Output once it reaches PieceBytes or no
 * container is open. Every method that writes a value calls Value first, to place the comma, line
 * break and indent, and Pass last. `open` is a stack that holds, for each open container, whether
 * it is still empty and whether it stays on one line. afterKey marks a key just written, so that
 * its value gets no separator. Calls must nest: each End matches a Begin, and each value in an
 * object follows a Key.
 */
#include "host/text/JsonWriter.h"

#include "host/text/ValueText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Host {

void JsonWriter::Pass()
{
    // At top level the piece is flushed at once, so a finished document reaches the output even
    // when it is small.
    if (piece.size() >= PieceBytes || open.empty()) {
        out.Write(piece);
        piece.clear();
    }
}

void JsonWriter::Indent()
{
    // A line break and two spaces a level, cut from one run of them.
    static const std::string breaks = "\n" + std::string(2 * 64, ' ');
    const std::size_t width = open.size() * 2;
    // Depths up to 64 cut their spaces from `breaks`: depth 3 copies 7 characters, the line break
    // and 6 spaces. Deeper levels are built instead.
    if (width < breaks.size()) {
        piece.append(breaks.data(), width + 1);
        return;
    }
    piece += '\n';
    piece.append(width, ' ');
}

void JsonWriter::Value()
{
    // A value after a key follows its ": " directly, since the key already took the comma and
    // indent.
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (open.empty())
        return;
    Container& container = open.back();
    if (!container.empty) {
        if (container.oneLine)
            piece.append(", ", 2);
        else
            piece += ',';
    }
    if (!container.oneLine)
        Indent();
    container.empty = false;
}

void JsonWriter::Open(char bracket, Layout layout)
{
    Value();
    piece += bracket;
    // What a one-line container holds stays on its line.
    const bool oneLine = layout == OneLine || (!open.empty() && open.back().oneLine);
    open.push_back(Container{true, oneLine});
    Pass();
}

void JsonWriter::Close(char bracket)
{
    // Copied before pop_back, which would otherwise leave a reference dangling. The indent is
    // taken after popping, so the bracket sits at the parent's depth; an empty container closes as
    // {} or [].
    const Container closed = open.back();
    open.pop_back();
    if (!closed.empty && !closed.oneLine)
        Indent();
    piece += bracket;
    // A finished top-level value ends with a line break, which Pass then flushes.
    if (open.empty())
        piece += '\n';
    Pass();
}

void JsonWriter::KeyOfLength(const char* key, std::size_t length)
{
    Value();
    piece += '"';
    // The key is copied as given, with no escaping.
    piece.append(key, length);
    piece.append("\": ", 3);
    afterKey = true;
    Pass();
}

void JsonWriter::String(const std::string& utf8)
{
    Value();
    piece += '"';
    // Most texts need no escape: they go in one piece. DEL and the C1
    // controls (C2 80 to C2 9F) need none in JSON, but are escaped too, so
    // that a book's text cannot steer a terminal that shows the JSON.
    bool plain = true;
    // Any 0xC2 byte fails this test, even one that starts a character outside C1 such as U+00B0;
    // such text only goes through the slower loop below.
    for (const char c : utf8)
        plain = plain && c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F
            && static_cast<unsigned char>(c) != 0xC2;
    if (plain) {
        piece += utf8;
        piece += '"';
        Pass();
        return;
    }
    for (std::string::size_type i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        const unsigned char next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
        if (static_cast<unsigned char>(c) == 0xC2 && next >= 0x80 && next <= 0x9F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(next));
            piece += escaped;
            ++i;
            continue;
        }
        switch (c) {
        case '"': piece += "\\\""; break;
        case '\\': piece += "\\\\"; break;
        case '\b': piece += "\\b"; break;
        case '\f': piece += "\\f"; break;
        case '\n': piece += "\\n"; break;
        case '\r': piece += "\\r"; break;
        case '\t': piece += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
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
    if (std::isfinite(value))
        AppendNumber(piece, value);
    else
        piece += "null";
    Pass();
}

void JsonWriter::Integer(long long value)
{
    Value();
    // Holds any long long: at most 19 digits and a sign, with no terminator needed.
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    piece.append(digits, end.ptr);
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
