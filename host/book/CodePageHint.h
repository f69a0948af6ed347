// Whether a book's names read like Cyrillic text decoded in the wrong code
// page. Code page 1251 writes the Cyrillic letters А to я as the bytes C0
// to FF; code page 1252 reads those bytes as À to ÿ (with × and ÷ among
// them), so a Russian instrument's "РЕПЕР" arrives as "ÐÅÏÅÐ". French or
// German text puts such letters one at a time among ASCII letters
// ("Müller", "Sèvres", "Straße"); Cyrillic read so gives runs of them that
// no ASCII letter touches.
#pragma once

#include <string>
#include <string_view>

namespace Host {

// The code page a book is read in, and the one its names suggest.
const int WesternCodePage = 1252;
const int CyrillicCodePage = 1251;

// True when `text` holds two or more characters of À to ÿ (U+00C0 to
// U+00FF) in a row, with no ASCII letter just before or just after that
// run: "ÏÑ1" (ПС1) and "RP-ÐÅÏÅÐ" do; "Müller", "Ò1" (a single letter) and
// "ÏÑA" do not.
bool ReadsLikeCyrillicIn1252(std::wstring_view text);

// A book read in one code page whose names look written in another.
struct CodePageHint {
    int inForce = WesternCodePage;
    int suggested = CyrillicCodePage;
    std::wstring example; // the first name or code that looks so, as it was read
};

} // namespace Host
