// The one UTF-8 codec of the module's native platform layer and of the
// host. Wide text is UTF-16 where wchar_t has 16 bits (Windows) and UTF-32
// where it has 32 (the native builds); a character beyond U+FFFF is a
// surrogate pair in the one and a single unit in the other.
#pragma once

#include <cstddef>
#include <string>

namespace Text {

// Wide text from UTF-8; never fails. Each maximal ill-formed piece becomes
// one U+FFFD and decoding goes on at the first byte that cannot belong to
// it: a byte UTF-8 never uses, a stray continuation byte, a sequence cut
// short, an overlong form, an encoded surrogate, a value past U+10FFFF.
// So "\xE0\x80\x80" (an overlong NUL) gives three U+FFFD and "\xF0\x9F\x98"
// (a sequence cut short) one. NUL bytes are characters like any other.
std::wstring FromUtf8(const char* bytes, std::size_t length);
std::wstring FromUtf8(const std::string& bytes);

// UTF-8 from wide text; never fails. A surrogate without its partner, and
// a value past U+10FFFF, becomes U+FFFD. The pointer form reads up to the
// terminating NUL; a null pointer gives an empty text.
std::string ToUtf8(const wchar_t* text, std::size_t length);
std::string ToUtf8(const std::wstring& text);
std::string ToUtf8(const wchar_t* text);
// The same, appended to `bytes`.
void AppendUtf8(std::string& bytes, const wchar_t* text, std::size_t length);

} // namespace Text
